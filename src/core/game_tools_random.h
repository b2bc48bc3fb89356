#pragma once

// Chance, clocks, directions and the arena grade table. Every roll rests on lrand48; the seed and
// the clock can be fixed (setFixedRandomSeed, setClock) so that a run repeats exactly.

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace GameTools {

// A float percent in [0, 100]: lrand48 x 25 x 2^-29 in single precision, so the largest draws
// round to exactly 100.0.
float getRandom();
// A float in [0, n]: n x 2^-31 x lrand48, in single precision.
float getRandom(int n);
// lrand48 modulo n; 0 (and no draw) when n is 0 or less.
int getIntRandom(int n);
// a + lrand48 modulo (b - a + 1): a to b inclusive; a (and no draw) when b < a.
int getIntRandom(int a, int b);
// The index whose weight band holds r = the integer part of getRandom(): index 0 takes 0..w0,
// index i the values above the previous sum up to its own sum. -1 for an empty list or r above
// the total.
int getRandomPercent(const std::vector<int>& weights);
// length (clamped to 1..50) random letters "a" to "z".
std::string getStringRandom(int length);
// srand48 with the current time in seconds, or with the fixed seed when one is set.
void resetRandomSeed();
// Makes every later resetRandomSeed use this seed (tests, the host's fixed-seed option).
void setFixedRandomSeed(long seed);
void clearFixedRandomSeed();

// The system clock in seconds and microseconds; replaceable for tests and the host.
struct ClockReading {
    std::time_t seconds = 0;
    long microseconds = 0;
};
using Clock = ClockReading (*)();
// Null restores the system clock.
void setClock(Clock clock);
ClockReading clockNow();
std::time_t secondsNow();
// seconds x 1000 + microseconds / 1000 as a 32-bit integer that wraps around.
int millisecondNow();

// Counter-clockwise angle of p2 - p1 from the positive x axis, in degrees, in [0, 360).
float PointToAngle(engine::Point p1, engine::Point p2);

// Arena grade 0..15 of a point score, and the first score of a grade.
int convertToGrade(int points);
int convertToPoint(int grade);

// The loading-hub code (SceneCode) of the main map a flat level belongs to: 16 (sea map)
// for map numbers 14 to 16, else 5 (land map). The map number comes from the game data
// (SaveLinks::mapNumberOfLevel).
int getNextSceneInMainMapWithLevel(int level);

}  // namespace GameTools
