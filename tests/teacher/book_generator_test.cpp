#include <gtest/gtest.h>

#include <chrono>

#include "data/book_json.hpp"
#include "mainflow/book_certificate.hpp"
#include "teacher/book/book_generator.hpp"

namespace q4 {
namespace {

TEST(BookGenerator, Probe) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        const auto t0 = std::chrono::steady_clock::now();
        int total = 0;
        for (int v = 1; v <= 30; ++v) {
            int draws = 0;
            generate_variant(seed, v, &draws);
            total += draws;
        }
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        std::printf("seed %llu: %d draws, %.1f ms\n", static_cast<unsigned long long>(seed), total, ms);
    }
}

}  // namespace
}  // namespace q4
