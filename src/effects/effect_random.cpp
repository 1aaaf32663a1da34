#include "effects/effect_random.h"

#include <chrono>

namespace effects {

namespace {

// splitmix64: small, fast and well mixed; every step is one add and a few multiplies.
inline uint64_t Mix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

EffectRandom::EffectRandom() {
    Seed(static_cast<uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

uint64_t EffectRandom::Next() {
    return Mix(m_state);
}

uint64_t KeyedRandom::Next() {
    return Mix(m_state);
}

}  // namespace effects
