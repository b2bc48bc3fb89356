/*
 * Peels chunks of at most cap off amount: 250 with cap 100 gives 100, 100, 50.
 */
#include "src/screens/front/diamond_credit.h"

#include <algorithm>

std::vector<int> diamondCredits(int amount, int cap) {
    // A cap of 0 or below would never shrink the amount, so the loop below would not end.
    if (amount <= 0 || cap <= 0) return {amount};
    std::vector<int> credits;
    while (amount > 0) {
        credits.push_back(std::min(amount, cap));
        amount -= credits.back();
    }
    return credits;
}
