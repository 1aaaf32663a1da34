#pragma once

#include <QDBusMessage>

namespace platform {

// Restarting or shutting down the computer at the end of a batch. The result is not examined.
class Power {
public:
    virtual ~Power() = default;
    // Closes running programs by force and shuts down, restarting when `restart` is true.
    virtual void SystemShutdown(bool restart) = 0;
};

// The real machine: logind's Reboot / PowerOff over the system D-Bus.
class LogindPower final : public Power {
public:
    // Sends ShutdownMessage(restart) without waiting for the answer.
    void SystemShutdown(bool restart) override;
};

// The call LogindPower sends: org.freedesktop.login1.Manager.Reboot (restart) or PowerOff, with
// interactive false so that no authentication prompt can hold the machine up.
QDBusMessage ShutdownMessage(bool restart);

}  // namespace platform
