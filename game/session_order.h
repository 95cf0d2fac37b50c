// The game's one pseudo-random generator and the random order in which models are dealt.
#pragma once

#include <cstdint>

namespace vellumio {

// Advances the 32-bit state and yields a value 0..32767.
constexpr int nextRandom(std::uint32_t& state) {
    state = state * 214013u + 2531011u;
    return int((state >> 16) & 0x7FFF);
}

// Fills order[0 .. count-1] with a permutation of 0 .. count-1 drawn from the generator, using
// pool (count + 1 entries) as scratch. count must be 0 .. 50.
void buildSessionOrder(std::uint32_t& state, int count, int* order, int* pool);

}  // namespace vellumio
