#pragma once
// The generator's own random numbers: xoshiro256** seeded through splitmix64, with the
// ranges drawn by rejection, so that a seed gives the same book with every compiler and
// standard library (the std:: distributions differ between them).

#include <cstdint>
#include <vector>

namespace q4 {

class BookRandom {
public:
    explicit BookRandom(std::uint64_t seed) {
        for (std::uint64_t& word : state_) word = splitmix(seed);
    }

    std::uint64_t next() {
        const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
        const std::uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = rotl(state_[3], 45);
        return result;
    }

    // 0..n-1 with equal chances; n >= 1.
    int below(int n) {
        const std::uint64_t range = static_cast<std::uint64_t>(n);
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
        std::uint64_t x = next();
        while (x >= limit) x = next();
        return static_cast<int>(x % range);
    }
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    bool chance(int percent) { return below(100) < percent; }
    template <class T>
    const T& pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(below(static_cast<int>(items.size())))];
    }

    // The stream of variant v of a seed: the same whatever the count of the book.
    static BookRandom for_variant(std::uint64_t seed, int v) {
        std::uint64_t mixed = seed ^ (0x9e3779b97f4a7c15ull * static_cast<std::uint64_t>(v));
        return BookRandom(splitmix(mixed));
    }

private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    static std::uint64_t splitmix(std::uint64_t& x) {
        std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    std::uint64_t state_[4];
};

}  // namespace q4
