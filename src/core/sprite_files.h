#pragma once

// Utility: sprites made from data. A sprite-description file is a property list of "Sprite"
// script entries (plus "z") that together form one composite sprite; it is read again on every
// call. A ".sprite" file (an image cut into named clips, read by the scripted presentation) is
// loaded once into the sprite-file cache and then gives sprites by name.

#include <string>

namespace engine {
class Dictionary;
class Sprite;
}  // namespace engine

namespace Utility {

// An empty sprite holding one child per entry, in key order, each at its entry's "z".
engine::Sprite* createSpriteWithFile(const std::string& descriptionFile);
// The sprite of that one entry; null when the entry is missing or names no picture.
engine::Sprite* createSpriteWithSpriteName(const std::string& descriptionFile, const std::string& entryName);
// The entry whose key (in ascending order) first contains "father_", else the first entry, with the
// other entries as its children; null for a file without entries.
engine::Sprite* createParentSpriteWithFile(const std::string& descriptionFile);
// Adds the entry's sprite to the parent at the entry's "z"; nothing when it has no picture.
void setSubSpriteWithSpriteName(const std::string& entryName, engine::Sprite* parent, engine::Dictionary* file);

// A new autoreleased sprite of that name of the ".sprite" file ("ChessBoardRes/sprite/" + file),
// loading the file into the cache on first use; null when the file has no such name.
engine::Sprite* spriteWithSpriteFile(const std::string& spriteFile, const std::string& spriteName);

// "UIImages/head/" + entry index of sProfessionHeadInArena ("headIcon1.png" .. "headIcon7.png");
// "" for an index outside 0..6.
std::string getHeadWithFrameByPro(int index);
// "UIImages/head/headIcon" + (2 x profession + sex + 1) + ".png".
std::string getHeadWithFrameByPro(int profession, int sex);

}  // namespace Utility

inline constexpr const char* sProfessionHeadInArena[7] = {"headIcon1.png", "headIcon2.png", "headIcon3.png",
                                                          "headIcon4.png", "headIcon5.png", "headIcon6.png",
                                                          "headIcon7.png"};
