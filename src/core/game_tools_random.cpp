/*
 * Supplies random rolls, replaceable time, an angle helper and the grade table. The rolls share
 * the single lrand48 sequence, so an added or dropped draw shifts the results after it. The seed
 * and clock overrides are file-wide state: a clock takes effect at the next reading, a fixed seed
 * only at the next resetRandomSeed.
 */
#include "src/core/game_tools_random.h"

#include <sys/time.h>

#include <cmath>
#include <cstdlib>
#include <optional>

#include "src/core/links/save_links.h"

namespace GameTools {

namespace {

std::optional<long> fixedSeed;
Clock clockOverride = nullptr;

ClockReading systemClock() {
    timeval now{};
    gettimeofday(&now, nullptr);
    return {now.tv_sec, static_cast<long>(now.tv_usec)};
}

constexpr int kGradeThresholds[15] = {150, 250, 350, 500, 700, 900, 1100, 1300, 1600, 1900, 2200, 2500, 2800, 3100, 3800};

}  // namespace

float getRandom() {
    // 25 x 2^-29 = 100 / 2^31, exact in single precision; the product is rounded once.
    constexpr float kPercentPerDraw = 25.0f * 0x1p-29f;
    return static_cast<float>(lrand48()) * kPercentPerDraw;
}

float getRandom(int n) { return static_cast<float>(n) * 0x1p-31f * static_cast<float>(lrand48()); }

int getIntRandom(int n) {
    if (n <= 0) return 0;
    return static_cast<int>(lrand48() % n);
}

int getIntRandom(int a, int b) {
    if (b < a) return a;
    // Computed in long, so that a wide range doesn't overflow int where long is the larger type.
    // For 97 to 122 the span is 26.
    const long span = static_cast<long>(b) - a + 1;
    return static_cast<int>(a + lrand48() % span);
}

int getRandomPercent(const std::vector<int>& weights) {
    const int r = static_cast<int>(getRandom());
    long sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // Both band ends count and the first match wins: weights {30, 70} give index 0 for r from
        // 0 to 30 and index 1 for 31 to 100.
        const long next = sum + weights[i];
        if (sum <= r && r <= next) return static_cast<int>(i);
        sum = next;
    }
    return -1;
}

std::string getStringRandom(int length) {
    if (length < 1) length = 1;
    if (length > 50) length = 50;
    std::string text;
    text.reserve(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) text.push_back(static_cast<char>(getIntRandom(97, 122)));
    return text;
}

void resetRandomSeed() { srand48(fixedSeed ? *fixedSeed : static_cast<long>(secondsNow())); }

void setFixedRandomSeed(long seed) { fixedSeed = seed; }
void clearFixedRandomSeed() { fixedSeed.reset(); }

void setClock(Clock clock) { clockOverride = clock; }
ClockReading clockNow() { return clockOverride ? clockOverride() : systemClock(); }
std::time_t secondsNow() { return clockNow().seconds; }

int millisecondNow() {
    const ClockReading now = clockNow();
    const auto millis = static_cast<std::uint64_t>(now.seconds) * 1000u + static_cast<std::uint64_t>(now.microseconds / 1000);
    return static_cast<int>(static_cast<std::uint32_t>(millis));
}

float PointToAngle(engine::Point p1, engine::Point p2) {
    // Vertical directions are settled first, which keeps the slope below from dividing by zero.
    if (p1.x == p2.x) return p2.y > p1.y ? 90.0f : 270.0f;
    if (p1.y == p2.y) return p2.x > p1.x ? 0.0f : 180.0f;
    float angle = std::atan((p1.y - p2.y) / (p1.x - p2.x));
    // atan covers only the right half-plane, so a p2 to the left needs half a turn more: from (0,
    // 0) to (-1, 1) it gives -45, corrected to 135 degrees.
    if (p1.x > p2.x) {
        angle = static_cast<float>(angle + M_PI);
    } else if (p1.y > p2.y) {
        angle = static_cast<float>(angle + 2 * M_PI);
    }
    return static_cast<float>(angle * 57.29577951308232);
}

int convertToGrade(int points) {
    int grade = 0;
    // The early break relies on ascending thresholds. 600 points pass 150, 250, 350 and 500,
    // giving grade 4, whose first score is 500.
    for (int threshold : kGradeThresholds) {
        if (points < threshold) break;
        ++grade;
    }
    return grade;
}

int convertToPoint(int grade) {
    if (grade <= 0) return 0;
    if (grade > 14) return 3800;
    return kGradeThresholds[grade - 1];
}

int getNextSceneInMainMapWithLevel(int level) {
    const int map = saveLinks().mapNumberOfLevel(level);
    return map >= 14 && map <= 16 ? 16 : 5;
}

}  // namespace GameTools
