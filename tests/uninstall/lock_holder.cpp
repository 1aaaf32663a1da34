// Takes the single-instance lock the way the main program does, prints "holding" and runs until
// it is killed; exits with 3 when another copy holds the lock.
#include <QCoreApplication>
#include <cstdio>

#include "platform/single_instance.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    platform::SingleInstance instance;
    if (!instance.TryBecomeFirst()) return 3;
    std::printf("holding\n");
    std::fflush(stdout);
    return app.exec();
}
