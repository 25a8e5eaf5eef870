#include "base/random.h"

#include <random>

namespace {
std::minstd_rand &generator() {
    static std::minstd_rand g;
    return g;
}
} // namespace

void seedRandom(uint32_t seed) {
    generator().seed(seed);
}

uint32_t nextRandom() {
    return static_cast<uint32_t>(generator()());
}
