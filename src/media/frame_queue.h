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
template <typename T>
class FrameQueue {
public:
    explicit FrameQueue(size_t capacity) : m_capacity(capacity) {}

    bool Push(T item) {
        std::unique_lock lock(m_mutex);
        m_notFull.wait(lock, [this] { return m_aborted || m_items.size() < m_capacity; });
        if (m_aborted) return false;
        m_items.push_back(std::move(item));
        m_notEmpty.notify_one();
        return true;
    }

    bool Pop(T& item) {
        std::unique_lock lock(m_mutex);
        m_notEmpty.wait(lock, [this] { return m_aborted || !m_items.empty(); });
        if (m_aborted) return false;
        item = std::move(m_items.front());
        m_items.pop_front();
        m_notFull.notify_one();
        return true;
    }

    void Abort() {
        std::lock_guard lock(m_mutex);
        m_aborted = true;
        m_items.clear();
        m_notFull.notify_all();
        m_notEmpty.notify_all();
    }

private:
    const size_t m_capacity;
    std::mutex m_mutex;
    std::condition_variable m_notFull;
    std::condition_variable m_notEmpty;
    std::deque<T> m_items;
    bool m_aborted = false;
};

}  // namespace media
