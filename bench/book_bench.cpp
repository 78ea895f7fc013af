// The generator's cost: a book of 30 certified variants from one seed (every draw and its
// certificate, the draws that fail included), and the certificate of a whole book as q4
// checks a book file before a run.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "mainflow/book_certificate.hpp"
#include "teacher/book/book_generator.hpp"

namespace {

void BM_GenerateBookOf30(benchmark::State& state) {
    std::uint64_t seed = 1;
    for (auto _ : state) {
        const q4::VariantBook book = q4::generate_book(seed++);
        benchmark::DoNotOptimize(book.digest.data());
    }
}

void BM_CertifyBookOf30(benchmark::State& state) {
    const q4::VariantBook book = q4::generate_book(1);
    for (auto _ : state) {
        const std::string failure = q4::book_failure(book);
        benchmark::DoNotOptimize(failure.data());
    }
}

}  // namespace

BENCHMARK(BM_GenerateBookOf30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CertifyBookOf30)->Unit(benchmark::kMillisecond);
