/*
 * Derives numbers, directions, rotations and UUIDs from one shared Mersenne Twister. Every draw
 * advances the same sequence, so adding or reordering calls changes all later results for a given
 * seed.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <random>

#include "engine/math/Mathf.h"

namespace engine {

namespace {
std::mt19937& Generator() {
    static std::mt19937 gen(5489u);
    return gen;
}
}  // namespace

void Random::InitState(uint64_t seed) {
    // The generator takes a 32-bit seed, so the high half is folded into the low one; seeds 1 and
    // 1 << 32 give the same sequence.
    Generator().seed(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32)));
}

uint32_t Random::NextUInt() {
    return Generator()();
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Scales the draw by the span and keeps the high 32 bits: with span 10, a draw of 0x80000000
    // gives 5. The 64-bit span also holds the full int range.
    return static_cast<int>(min + static_cast<int64_t>((static_cast<uint64_t>(NextUInt()) * span) >> 32));
}

float Random::Value() {
    return static_cast<float>(static_cast<double>(NextUInt()) / 4294967295.0);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

Vector3 Random::OnUnitSphere() {
    // Uniform on the sphere: z uniform in [-1, 1], longitude uniform.
    float z = Range(-1.0f, 1.0f);
    float a = Range(0.0f, 2.0f * Mathf::PI);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

Vector3 Random::InsideUnitSphere() {
    // Volume grows with the cube of the radius, so the cube root keeps points evenly spread: 0.125
    // gives radius 0.5.
    return OnUnitSphere() * std::cbrt(Value());
}

Quaternion Random::Rotation() {
    // Shoemake's method.
    float u1 = Value(), u2 = Range(0.0f, 2.0f * Mathf::PI), u3 = Range(0.0f, 2.0f * Mathf::PI);
    float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return Quaternion{a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)}.Normalized();
}

std::string Random::NewUuid() {
    static const char* hex = "0123456789abcdef";
    unsigned char bytes[16];
    for (int i = 0; i < 16; i += 4) {
        uint32_t r = NextUInt();
        for (int k = 0; k < 4; ++k) bytes[i + k] = static_cast<unsigned char>(r >> (8 * k));
    }
    // Fixes the version digit to 4 and, below, the variant digit to 8, 9, a or b.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
    std::string out;
    out.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
        out.push_back(hex[bytes[i] >> 4]);
        out.push_back(hex[bytes[i] & 0xf]);
    }
    return out;
}

}  // namespace engine
