#pragma once

#include <cstdio>
#include <cstdlib>

// Stops the run with a message on standard error when `cond` is false, so
// that libFuzzer keeps the input and the corpus check fails.
#define FUZZ_CHECK(cond)                                                                       \
    do {                                                                                       \
        if (!(cond)) {                                                                         \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (0)
