#pragma once

#include <algorithm>
#include <memory>
#include <vector>

namespace layers {

// Copies a layer's keys into `copy` (emptied first) and returns the copy's key that stands where
// `lastKey` stands among `keys`; null when `lastKey` is not one of them.
template <typename Record>
Record* CopyKeys(const std::vector<std::unique_ptr<Record>>& keys, const Record* lastKey,
                 std::vector<std::unique_ptr<Record>>& copy) {
    copy.clear();
    copy.reserve(keys.size());
    Record* copiedLast = nullptr;
    for (const std::unique_ptr<Record>& key : keys) {
        copy.push_back(std::make_unique<Record>(*key));
        if (key.get() == lastKey) copiedLast = copy.back().get();
    }
    return copiedLast;
}

// Whether two layers' keys hold the same values in the same order.
template <typename Record>
bool SameKeys(const std::vector<std::unique_ptr<Record>>& a,
              const std::vector<std::unique_ptr<Record>>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const auto& x, const auto& y) { return *x == *y; });
}

}  // namespace layers
