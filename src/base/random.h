#pragma once
#include <cstdint>

// The program's one pseudo-random generator, seeded once at start.
void seedRandom(uint32_t seed);
uint32_t nextRandom();
