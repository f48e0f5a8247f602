#include "platform/Random.h"

#include <chrono>
#include <cstdio>

#if defined(__linux__)
#include <sys/random.h>
#endif

namespace Vostrel {
namespace {

// splitmix64: spreads any seed (0 and 1 included) over the whole 256-bit state so that
// neighbouring seeds give unrelated streams and the state is never all zero.
std::uint64_t SplitMix64(std::uint64_t& x) {
    x += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

// The presentation stream must not follow the gameplay stream draw for draw, or an effect
// would look like a mirror of the board; a fixed offset keeps the two apart.
constexpr std::uint64_t kPresentationSeedOffset = 0xD1B54A32D192ED03ull;

// Value() draws an integer in [0, 2^24] and divides by 2^24: every result is an exact float
// and both 0 and 1 can come out.
constexpr std::uint32_t kUnitSteps = 1u << 24;

}  // namespace

Random::Random(std::uint64_t seed) {
    Seed(seed);
}

void Random::Seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    for (auto& word : state_) {
        word = SplitMix64(x);
    }
}

// xoshiro256** (Blackman and Vigna): small, fast, and the same on every compiler.
std::uint64_t Random::NextU64() {
    const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

std::uint32_t Random::Below(std::uint32_t bound) {
    // Lemire's multiply-and-shift with rejection: unbiased, and at most a few draws.
    std::uint64_t m = (NextU64() >> 32) * bound;
    auto low = static_cast<std::uint32_t>(m);
    if (low < bound) {
        const std::uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            m = (NextU64() >> 32) * bound;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<std::uint32_t>(m >> 32);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // The span fits 32 bits unsigned even for [INT_MIN, INT_MAX).
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) -
                                                 static_cast<std::int64_t>(minInclusive));
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + Below(span));
}

float Random::Value() {
    const std::uint32_t k = Below(kUnitSteps + 1);
    return static_cast<float>(k) / static_cast<float>(kUnitSteps);
}

float Random::Range(float minInclusive, float maxInclusive) {
    const std::uint32_t k = Below(kUnitSteps + 1);
    if (k == kUnitSteps) {
        // min + (max - min) * 1 can miss max by a rounding step; the top draw is max itself.
        return maxInclusive;
    }
    const float t = static_cast<float>(k) / static_cast<float>(kUnitSteps);
    return minInclusive + (maxInclusive - minInclusive) * t;
}

Random& GameRandom() {
    static Random stream(EntropySeed());
    return stream;
}

Random& PresentationRandom() {
    static Random stream(EntropySeed());
    return stream;
}

void SeedRandomStreams(std::uint64_t seed) {
    GameRandom().Seed(seed);
    PresentationRandom().Seed(seed ^ kPresentationSeedOffset);
}

std::uint64_t EntropySeed() {
    std::uint64_t seed = 0;
#if defined(__linux__)
    if (getrandom(&seed, sizeof seed, 0) == static_cast<ssize_t>(sizeof seed)) {
        return seed;
    }
#endif
    if (std::FILE* f = std::fopen("/dev/urandom", "rb")) {
        const std::size_t got = std::fread(&seed, 1, sizeof seed, f);
        std::fclose(f);
        if (got == sizeof seed) {
            return seed;
        }
    }
    // No entropy source at all: the clock and an address still differ from start to start.
    std::uint64_t x = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    x ^= static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&seed));
    return SplitMix64(x);
}

}  // namespace Vostrel
