#pragma once

#include <cstdint>

namespace effects {

// The random numbers of the frame effects (scratch lines, specks, noise) come from one
// generator, seeded from the clock at start; tests seed it to fix the pictures.
class EffectRandom {
public:
    EffectRandom();
    explicit EffectRandom(uint64_t seed) { Seed(seed); }

    void Seed(uint64_t seed) { m_state = seed; }
    uint64_t Next();
    // Uniform in 0..n - 1 (0 when n <= 0).
    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Scale(Next(), n)); }

    // Maps a 64-bit value uniformly onto 0..n - 1.
    static uint64_t Scale(uint64_t value, uint64_t n) {
        return static_cast<uint64_t>((static_cast<unsigned __int128>(value >> 32) * n) >> 32);
    }

private:
    uint64_t m_state = 0;
};

// A stream of numbers that depends only on a key and its own position, so work shared
// between threads draws the same numbers however it is split: each row or chunk takes the
// stream of its own index under a key drawn once per frame from EffectRandom.
class KeyedRandom {
public:
    KeyedRandom(uint64_t key, uint64_t index) : m_state(key ^ (index * 0xD1B54A32D192ED03ull)) {}
    uint64_t Next();
    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(EffectRandom::Scale(Next(), n)); }

private:
    uint64_t m_state;
};

}  // namespace effects
