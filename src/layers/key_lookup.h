#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace layers {

// How a draw time relates to a layer's keys.
enum class KeyPhase {
    Live,     // draw from the live settings as they stand (no keys)
    Hidden,   // before the first key: the layer draws nothing
    LastKey,  // at or after the last key: its values apply unchanged
    Between,  // inside the segment from key Index to key Index + 1
};

// Draw time `Time` inside the span from one key (StartTime) to the next (EndTime).
// EndTime never equals StartTime, so interpolating never divides by zero.
struct KeySegment {
    int64_t StartTime = 0;
    int64_t EndTime = 0;
    int64_t Time = 0;
};

struct KeyLookup {
    KeyPhase Phase = KeyPhase::Live;
    // LastKey: the last key; Between: the key that starts the segment.
    std::size_t Index = 0;
    // Time of the first key, 0 without keys; animation and scrolling count from it.
    int64_t StartTime = 0;
    KeySegment Segment;
};

template <typename Record>
concept KeyRecord = requires(const Record& record) {
    { record.KeyTime } -> std::convertible_to<int64_t>;
};

// Finds which keys decide a layer's values at `time`. Keys are meant to be sorted by
// KeyTime; among the segments whose first key is at or before `time`, the last one wins,
// and a segment between two keys of equal time is passed over.
template <KeyRecord Record>
KeyLookup LocateKey(const std::vector<std::unique_ptr<Record>>& keys, int64_t time) {
    KeyLookup lookup;
    if (keys.empty()) return lookup;

    lookup.StartTime = keys.front()->KeyTime;
    if (time >= keys.back()->KeyTime) {
        lookup.Phase = KeyPhase::LastKey;
        lookup.Index = keys.size() - 1;
        return lookup;
    }
    if (time < lookup.StartTime) {
        lookup.Phase = KeyPhase::Hidden;
        return lookup;
    }
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const int64_t start = keys[i]->KeyTime;
        const int64_t end = keys[i + 1]->KeyTime;
        if (start > time || start == end) continue;
        lookup.Phase = KeyPhase::Between;
        lookup.Index = i;
        lookup.Segment = {start, end, time};
    }
    // The first key is at or before `time` and the last after it, so some segment qualifies.
    return lookup;
}

// Evaluates a layer's keys at `time` into its live `settings`: at or after the last key
// `takeLast(settings, lastKey)` copies what that key fixes; inside a segment
// `interpolate(settings, from, to, segment)` moves the keyed values. Without keys the live
// settings stay as they are. False before the first key (the layer is not shown then);
// `startTime` is the first key's time, 0 without keys.
template <KeyRecord Record, typename TakeLast, typename Interpolate>
bool EvaluateKeys(const std::vector<std::unique_ptr<Record>>& keys, int64_t time, Record& settings,
                  int64_t& startTime, TakeLast takeLast, Interpolate interpolate) {
    const KeyLookup lookup = LocateKey(keys, time);
    startTime = lookup.StartTime;
    switch (lookup.Phase) {
        case KeyPhase::Live:
            return true;
        case KeyPhase::Hidden:
            return false;
        case KeyPhase::LastKey:
            takeLast(settings, *keys[lookup.Index]);
            return true;
        case KeyPhase::Between:
            interpolate(settings, *keys[lookup.Index], *keys[lookup.Index + 1], lookup.Segment);
            return true;
    }
    return false;
}

}  // namespace layers
