#pragma once

// Internal to src/media: the hand-over of packets from the player's demuxer to its decoders.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

#include "media/av_handles.h"

namespace media {

// One packet of a stream, or its end (null packet). `serial` counts the opens and seeks of the
// session: a decoder that meets a new serial empties itself and starts over at `targetUs`
// (negative: at the first picture, as after an open).
struct PlayerPacket {
    PacketPtr packet;
    int serial = 0;
    int64_t targetUs = -1;
    int64_t startUs = 0;  // where the clock was reset for this serial
};

// An unbounded first-in first-out queue; the demuxer keeps it short by looking at Count and
// Bytes. Pop waits while it is empty; Abort wakes the waiter for good.
class PlayerPacketQueue {
public:
    void Push(PlayerPacket item) {
        std::lock_guard lock(m_mutex);
        if (m_aborted) return;
        if (item.packet) m_bytes += item.packet->size;
        m_items.push_back(std::move(item));
        m_notEmpty.notify_one();
    }

    bool Pop(PlayerPacket& item) {
        std::unique_lock lock(m_mutex);
        m_notEmpty.wait(lock, [this] { return m_aborted || !m_items.empty(); });
        if (m_aborted) return false;
        item = std::move(m_items.front());
        m_items.pop_front();
        if (item.packet) m_bytes -= item.packet->size;
        return true;
    }

    void Clear() {
        std::lock_guard lock(m_mutex);
        m_items.clear();
        m_bytes = 0;
    }

    void Abort() {
        std::lock_guard lock(m_mutex);
        m_aborted = true;
        m_items.clear();
        m_notEmpty.notify_all();
    }

    size_t Count() const {
        std::lock_guard lock(m_mutex);
        return m_items.size();
    }
    int64_t Bytes() const {
        std::lock_guard lock(m_mutex);
        return m_bytes;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_notEmpty;
    std::deque<PlayerPacket> m_items;
    int64_t m_bytes = 0;
    bool m_aborted = false;
};

}  // namespace media
