// Not a fuzz target of the game: an overflow planted on purpose, so that a test can see that the
// fuzz build stops at undefined behaviour and keeps the input, instead of printing a runtime
// error and going on.

#include <cstddef>
#include <cstdint>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size >= 2) {
        const int nearTop = std::numeric_limits<int>::max() - data[0];
        volatile int sum = nearTop + 256 + data[1];  // overflows for every input of two bytes or more
        (void)sum;
    }
    return 0;
}
