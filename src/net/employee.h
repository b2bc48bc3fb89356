#pragma once

#include <string>

namespace RQNet {

// One mercenary award from a reply's extras.
struct Employee {
    std::string name;  // the award's "f" text
    int gold = 0;
    int exp = 0;
};

}  // namespace RQNet
