#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// A 64-bit digest of bytes fed in pieces, to tell whether inputs changed (a cache key). Not for
// anything an attacker chooses: it is fast, not collision-proof.
class Hash64 {
public:
    void Add(std::string_view bytes);
    void Add(uint64_t value);
    // Keeps the digest of "ab" + "c" apart from "a" + "bc".
    void AddPiece(std::string_view bytes);
    uint64_t Value() const;

private:
    uint64_t state_ = 0x243F6A8885A308D3ull;
    uint64_t length_ = 0;
};

}  // namespace engine
