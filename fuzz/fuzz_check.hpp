#pragma once
// The fuzz targets' assertion: a broken property aborts with its reason, so that libFuzzer
// keeps the input that broke it. Unlike assert(), it stays in every build type.

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition, why)                                                  \
    do {                                                                            \
        if (!(condition)) {                                                         \
            std::fprintf(stderr, "fuzz check failed at %s:%d: %s\n", __FILE__, __LINE__, \
                         why);                                                      \
            std::abort();                                                           \
        }                                                                           \
    } while (false)
