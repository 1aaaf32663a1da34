// Stands in for a running main program: takes its single-instance lock, says "held" and keeps
// the lock until its input ends or it is killed. Copied as "Pictor" into a fake installation,
// it is also that installation's running program.
#include <unistd.h>

#include <QCoreApplication>
#include <cstdio>

#include "platform/single_instance.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    platform::SingleInstance instance;
    if (!instance.TryBecomeFirst()) return 2;
    std::fputs("held\n", stdout);
    std::fflush(stdout);
    char buffer[64];
    while (::read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
    }
    return 0;
}
