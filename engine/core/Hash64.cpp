/*
 * Folds input into one running state, a 64-bit word at a time, and keeps the total length for
 * Value, which changes nothing, so more input may follow.
 */
#include "engine/core/Hash64.h"

#include <cstring>

namespace engine {

namespace {
constexpr uint64_t kMul1 = 0x9E3779B97F4A7C15ull;
constexpr uint64_t kMul2 = 0xC2B2AE3D27D4EB4Full;

uint64_t Mix(uint64_t state, uint64_t word) {
    state ^= word * kMul1;
    state = (state << 31) | (state >> 33);
    return state * kMul2;
}
}  // namespace

void Hash64::Add(std::string_view bytes) {
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        state_ = Mix(state_, word);
    }
    uint64_t tail = 0;
    if (i < bytes.size()) std::memcpy(&tail, bytes.data() + i, bytes.size() - i);
    // At most 7 bytes remain, so on a little-endian machine their count fits in the free top byte.
    // It keeps "a" apart from "a" followed by a zero byte, which would otherwise give the same
    // word.
    state_ = Mix(state_, tail ^ (static_cast<uint64_t>(bytes.size() - i) << 56));
    length_ += bytes.size();
}

void Hash64::Add(uint64_t value) {
    state_ = Mix(state_, value);
    length_ += 8;
}

void Hash64::AddPiece(std::string_view bytes) {
    Add(static_cast<uint64_t>(bytes.size()));
    Add(bytes);
}

uint64_t Hash64::Value() const {
    // The finishing steps spread every input bit over the whole digest.
    uint64_t h = state_ ^ length_;
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return h;
}

}  // namespace engine
