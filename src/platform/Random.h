#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace Vostrel {

// The game's own pseudo-random generator. Every draw that can change a run comes from
// GameRandom(); effects that only look different (damage-number pushes, icon scatter) draw
// from PresentationRandom() so changing an effect never changes a replay. Ranges and shuffles
// are our own so results are the same with every compiler and standard library.
class Random {
public:
    explicit Random(std::uint64_t seed = 1);

    void Seed(std::uint64_t seed);
    std::uint64_t NextU64();

    // Integer draw in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Real draw in [minInclusive, maxInclusive], both ends included.
    float Range(float minInclusive, float maxInclusive);
    // Real draw in [0, 1], both ends included.
    float Value();

    // Fisher-Yates from the back, drawing with Range(0, i + 1).
    template <class T>
    void Shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            const auto j = static_cast<std::size_t>(Range(0, static_cast<int>(i)));
            std::swap(items[i - 1], items[j]);
        }
    }

private:
    // Unbiased draw in [0, bound) for bound > 0.
    std::uint32_t Below(std::uint32_t bound);

    std::uint64_t state_[4];
};

// The shared gameplay stream, seeded from entropy at start unless a seed is given.
Random& GameRandom();
// The presentation stream; never read by anything that can change the outcome.
Random& PresentationRandom();
// Seeds both streams (the presentation stream from a value derived from `seed`).
void SeedRandomStreams(std::uint64_t seed);
// A seed from the operating system's entropy source.
std::uint64_t EntropySeed();

}  // namespace Vostrel
