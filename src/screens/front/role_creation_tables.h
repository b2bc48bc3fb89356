#pragma once

// The tables of role creation: 18 portrait slots, each a profession and a sex; what each
// profession shows (signature skills, star ratings) and what each role index is drawn and
// started with.

#include <string>

#include "engine/base/geometry.h"

namespace role_creation {

inline constexpr int kSlotCount = 18;
inline constexpr int kRoleIndexCount = 18;
inline constexpr int kNoSkill = 41;
inline constexpr int kNoProfession = 9;
inline constexpr int kLastCreatableProfession = 4;

// slot % 8 for slots 0..15, 9 for 16 and 17.
int getProfession(int slot);
// slot / 8 (2 for slots 16 and 17, never used).
int getSex(int slot);
// profession * 2 + sex for slots 0..15, 17 for 16 and 17.
int getRoleIndex(int slot);
bool canBeCreated(int slot);

// Design pixels relative to the content node.
engine::Point portraitPosition(int slot);

// Professions 0..7; profession 9 shows no skill (41) and no stars (0).
int skillIcon(int profession, int k);
int starValue(int profession, int row);
// Star k (0..4) of a value: 2 full, 1 half, 0 empty.
int starKind(int value, int k);

// Role index 0..17.
std::string largePicture(int roleIndex);
engine::Point largePictureOffset(int roleIndex);
// The starting skills (41 for none).
int startingSkill(int roleIndex, int which);
std::string headIcon(int roleIndex);

}  // namespace role_creation
