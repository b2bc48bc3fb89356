#include "src/screens/town/forge_tables.h"

#include <algorithm>
#include <cmath>

namespace forge {

Mode modeOfPrice(int price) {
    if (price == kResetDiamonds) return kReset;
    if (price == kBlessDiamonds) return kBless;
    return kReinforce;
}

const char* eventOfPrice(int price) {
    switch (modeOfPrice(price)) {
        case kReset: return "xi2";
        case kBless: return "bless";
        default: return "qiang2";
    }
}

int splitRatePercent(int upgradeLevel, long r) {
    const SplitRate rate = splitRateArr[static_cast<std::size_t>(std::clamp(upgradeLevel, 0, 10))];
    return rate.a + static_cast<int>((r % rate.a) % rate.b);
}

int splitYield(int ratePercent, int count) {
    if (count <= 0) return 0;
    const float factor = static_cast<float>(ratePercent) * 0.01f;
    // Every scroll the rate promises is given back: a count in the hundreds is normal at the
    // high levels, and wrapping it would give back next to nothing for a destroyed piece.
    return static_cast<int>(std::ceil(factor * static_cast<float>(count)));
}

}  // namespace forge
