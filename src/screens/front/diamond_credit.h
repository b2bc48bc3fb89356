#pragma once

#include <vector>

// The single credits that pay `amount` diamonds when no credit may exceed `cap`: one credit of
// the amount when it is 0 or below, else chunks of at most the cap until it is used up.
std::vector<int> diamondCredits(int amount, int cap);
