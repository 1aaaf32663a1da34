#pragma once

// Internal to src/media: the bounded hand-over between two stages of the encoder's pipeline.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>

namespace media {

// A first-in first-out queue of at most `capacity` items. Push waits while it is full, Pop
// while it is empty. Abort wakes both sides for good: every later Push and Pop returns false,
// so a stage that fails can not leave the others waiting.
//
// When a `heavy` test is given, only the items it picks count against `capacity` and the rest
// against the larger `lightCapacity`: a few pictures of megabytes each bound the memory, while
// the small sound frames between them still flow without taking a picture's place.
template <typename T>
class FrameQueue {
public:
    using HeavyTest = bool (*)(const T&);

    explicit FrameQueue(size_t capacity) : FrameQueue(capacity, capacity, nullptr) {}
    FrameQueue(size_t capacity, size_t lightCapacity, HeavyTest heavy)
        : m_capacity(capacity), m_lightCapacity(lightCapacity), m_heavy(heavy) {}

    // Before either side uses the queue: the heavy items it holds from now on.
    void SetCapacity(size_t capacity) {
        std::lock_guard lock(m_mutex);
        m_capacity = capacity;
        m_notFull.notify_all();
    }

    bool Push(T item) {
        const bool heavy = IsHeavy(item);
        std::unique_lock lock(m_mutex);
        m_notFull.wait(lock, [&] {
            return m_aborted || (heavy ? m_heavyCount < m_capacity
                                       : m_items.size() - m_heavyCount < m_lightCapacity);
        });
        if (m_aborted) return false;
        m_items.push_back(std::move(item));
        if (heavy) ++m_heavyCount;
        m_notEmpty.notify_one();
        return true;
    }

    bool Pop(T& item) {
        std::unique_lock lock(m_mutex);
        m_notEmpty.wait(lock, [this] { return m_aborted || !m_items.empty(); });
        if (m_aborted) return false;
        item = std::move(m_items.front());
        m_items.pop_front();
        if (IsHeavy(item)) --m_heavyCount;
        m_notFull.notify_one();
        return true;
    }

    void Abort() {
        std::lock_guard lock(m_mutex);
        m_aborted = true;
        m_items.clear();
        m_heavyCount = 0;
        m_notFull.notify_all();
        m_notEmpty.notify_all();
    }

private:
    // Without a test every item is heavy, and `capacity` bounds them all.
    bool IsHeavy(const T& item) const { return !m_heavy || m_heavy(item); }

    size_t m_capacity;
    const size_t m_lightCapacity;
    const HeavyTest m_heavy;
    std::mutex m_mutex;
    std::condition_variable m_notFull;
    std::condition_variable m_notEmpty;
    std::deque<T> m_items;
    size_t m_heavyCount = 0;
    bool m_aborted = false;
};

}  // namespace media
