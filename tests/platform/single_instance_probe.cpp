// Starts like the main program does: the first copy prints "first" and then one line per
// later start ("raised" or "ignored <path>"); a later copy hands over and exits with 3, or
// with 4 when no running copy answered.
#include <QCoreApplication>
#include <cstdio>

#include "platform/single_instance.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    platform::SingleInstance instance;
    if (!instance.TryBecomeFirst()) return instance.HandOverToRunningCopy() ? 3 : 4;

    QObject::connect(&instance, &platform::SingleInstance::RaiseRequested, [] {
        std::printf("raised\n");
        std::fflush(stdout);
    });
    QObject::connect(&instance, &platform::SingleInstance::HandOverIgnored,
                     [](const QString& path) {
                         std::printf("ignored %s\n", path.toUtf8().constData());
                         std::fflush(stdout);
                     });
    std::printf("first\n");
    std::fflush(stdout);
    return app.exec();
}
