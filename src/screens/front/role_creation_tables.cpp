/*
 * Turns a portrait slot into what role creation draws and grants, using arithmetic and constant
 * tables. A slot gives a profession and a sex, which combine into the role index that keys
 * pictures, offsets and starting skills. The slot arithmetic does not check its range, while the
 * table lookups here return a neutral value outside theirs.
 */
#include "src/screens/front/role_creation_tables.h"

#include "src/core/name_families.h"
#include "src/model/hero_tables.h"

namespace role_creation {

namespace {

// Indexed by role index, so each profession has two neighbouring entries: entry 3 is profession 1,
// sex 1.
constexpr engine::Point kOffsets[kRoleIndexCount] = {{25, 0}, {20, 0}, {40, 0}, {0, -39}, {0, -3}, {20, 0},
                                                      {-10, 0}, {0, -55}, {0, 0}, {0, 0}, {0, 0}, {20, 0},
                                                      {20, 0}, {0, 0}, {0, 0}, {0, 0}, {20, -40}, {20, -40}};
// Ten entries cover professions 0 to 4 in both sexes; raising kLastCreatableProfession needs more
// entries here and a higher limit in startingSkill.
constexpr int kFirstSkill[10] = {34, 17, 6, 21, 8, 30, 13, 5, 18, 26};

bool inSlots(int slot) { return slot >= 0 && slot < kSlotCount; }

}  // namespace

int getProfession(int slot) { return slot < 16 ? slot % 8 : kNoProfession; }
int getSex(int slot) { return slot / 8; }
// Slot 11 is profession 3, sex 1, hence index 7.
int getRoleIndex(int slot) { return slot < 16 ? getProfession(slot) * 2 + slot / 8 : 17; }
// The range test matters for negative slots, whose negative remainder would pass the profession
// test.
bool canBeCreated(int slot) { return inSlots(slot) && getProfession(slot) <= kLastCreatableProfession; }

engine::Point portraitPosition(int slot) {
    // A right-aligned triangle: rows of 6, 5, 4 and 3 portraits, each row ending at column 5.
    int row = 0;
    int first = 0;
    // Rows start at slots 0, 6, 11 and 15. Slot 12 lands in row 2, column 3, at {404, 311}.
    while (row < 3 && slot >= first + (6 - row)) {
        first += 6 - row;
        ++row;
    }
    const int column = row + (slot - first);
    return {158.0f + 82.0f * float(column), 475.0f - 82.0f * float(row)};
}

int skillIcon(int profession, int k) {
    if (profession < 0 || profession > 7 || k < 0 || k > 2) return kNoSkill;
    return talentArr[std::size_t(profession)][std::size_t(k)];
}

int starValue(int profession, int row) {
    if (profession < 0 || profession > 7 || row < 0 || row > 6) return 0;
    return professionStarArr[std::size_t(profession)][std::size_t(row)];
}

// The value counts half stars: 5 gives two full stars, one half and two empty.
int starKind(int value, int k) {
    if (value >= 2 * k + 2) return 2;
    return value == 2 * k + 1 ? 1 : 0;
}

std::string largePicture(int roleIndex) {
    if (roleIndex >= 0 && roleIndex < 16) return name_families::kHeroPicture.name(roleIndex + 1);
    return "UIImages/headnone.png";
}

engine::Point largePictureOffset(int roleIndex) {
    if (roleIndex < 0 || roleIndex >= kRoleIndexCount) return {0, 0};
    return kOffsets[roleIndex];
}

int startingSkill(int roleIndex, int which) {
    if (which != 0 || roleIndex < 0 || roleIndex >= 10) return kNoSkill;
    return kFirstSkill[roleIndex];
}

std::string headIcon(int roleIndex) {
    return (roleIndex == 17 ? std::string("UIImages/head/headIcon100.png")
                            : name_families::kHeadIcon.name(roleIndex + 1));
}

}  // namespace role_creation
