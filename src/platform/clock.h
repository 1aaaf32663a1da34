#pragma once

#include <QDate>
#include <QDateTime>

namespace platform {

// Local date and time, behind an interface so tests can fix "today".
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime Now() const = 0;
    QDate Today() const { return Now().date(); }
};

class SystemClock final : public Clock {
public:
    QDateTime Now() const override { return QDateTime::currentDateTime(); }
};

// A clock that always answers the time it was given.
class FixedClock final : public Clock {
public:
    explicit FixedClock(QDateTime now) : m_now(std::move(now)) {}
    QDateTime Now() const override { return m_now; }
    void Set(QDateTime now) { m_now = std::move(now); }

private:
    QDateTime m_now;
};

}  // namespace platform
