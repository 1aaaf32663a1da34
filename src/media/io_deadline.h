#pragma once

#include <chrono>

namespace media {

// A time limit for one call into the libraries. Blocking reads see it through the interrupt
// callback that the input is opened with, and the decode loops check it between packets, so
// a hostile or damaged file can not keep a probe busy for ever.
class IoDeadline {
public:
    using Clock = std::chrono::steady_clock;

    // Every Open, Decode and Seek gets this much time.
    static constexpr std::chrono::seconds kCallBudget{10};

    void Start(Clock::duration budget = kCallBudget) { m_end = Clock::now() + budget; }
    bool Passed() const { return Clock::now() >= m_end; }

    // For AVIOInterruptCB: the opaque pointer is the IoDeadline; non-zero stops the read.
    static int Interrupt(void* opaque);

private:
    Clock::time_point m_end = Clock::time_point::max();
};

}  // namespace media
