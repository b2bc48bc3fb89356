/*
 * Holds the fixed creature list of the 18 maps and the one rule for naming portrait files. The
 * monster table and the portrait descriptions read a map's row at index map - 1 and its names by
 * place 0..4. They and the tower table build file names through the same function, so table rows
 * and portraits meet on one name.
 */
#include "tools/tables/creatures.h"

namespace tables {

// The order within a row carries meaning: makeMonsterTable pairs names[k] with entry k of its
// kinds, so swapping "Boar Chieftain" and "Meadow Troll" would swap boss and last boss.
const std::array<MapCreatures, kMapCount> kCreatures{{
    {"Green Meadow", {"Meadow Slime", "Field Rat", "Wild Boar", "Boar Chieftain", "Meadow Troll"}, "#6cbf4a"},
    {"Whisper Wood", {"Forest Sprite", "Timber Wolf", "Thorn Bear", "Elder Treant", "Wood Witch"}, "#3f8f3a"},
    {"Mire Fen", {"Bog Toad", "Marsh Leech", "Swamp Hag", "Mire Serpent", "Fen King"}, "#6f7f3a"},
    {"Stone Hills", {"Hill Goblin", "Rock Lizard", "Goblin Raider", "Stone Golem", "Goblin Warlord"}, "#9a8468"},
    {"Amber Dunes", {"Sand Scorpion", "Dune Jackal", "Desert Bandit", "Sand Worm", "Sultan of Dust"}, "#d9b25a"},
    {"Red Canyon", {"Canyon Harpy", "Rock Vulture", "Gorge Ogre", "Harpy Queen", "Canyon Colossus"}, "#c0603a"},
    {"Ember Peak", {"Fire Imp", "Lava Hound", "Ash Wraith", "Magma Giant", "Flame Lord"}, "#e0482a"},
    {"Frost Steppe", {"Snow Wolf", "Ice Goblin", "Frost Yeti", "Winter Mammoth", "Rime Chieftain"}, "#8fc8e8"},
    {"Glacier Halls", {"Ice Wisp", "Crystal Beetle", "Frost Knight", "Glacier Drake", "Ice Queen"}, "#5fa8e0"},
    {"Old Ruins", {"Skeleton", "Ruin Bat", "Cursed Guard", "Bone Dragon", "Lich Scholar"}, "#b0a890"},
    {"Catacombs", {"Crypt Ghoul", "Grave Spider", "Tomb Wight", "Crypt Lord", "Death Knight"}, "#7a6a8a"},
    {"Deep Jungle", {"Jungle Ape", "Venom Frog", "Panther", "Jungle Shaman", "Serpent God"}, "#2f9f5f"},
    {"High Crags", {"Crag Eagle", "Mountain Ram", "Griffin", "Stone Giant", "Storm Titan"}, "#8a9aa8"},
    {"Pearl Coast", {"Crab Soldier", "Sea Gull", "Coral Naga", "Giant Crab", "Tide Siren"}, "#3fb8c8"},
    {"Coral Reef", {"Reef Eel", "Puffer Fish", "Reef Shark", "Kraken Spawn", "Reef Leviathan"}, "#2f88c0"},
    {"Sunken Abyss", {"Angler Fiend", "Abyss Jelly", "Deep One", "Abyss Kraken", "Drowned King"}, "#2a4f9a"},
    {"Dragon Isle", {"Drake Whelp", "Dragon Guard", "Wyvern Rider", "Red Dragon", "Dragon Emperor"}, "#b8302f"},
    {"Sky Citadel", {"Sky Sentinel", "Storm Falcon", "Cloud Knight", "Thunder Warden", "Sky Overlord"}, "#c8a0e8"},
}};

// The map counts from 1 but the creature from 0, so the Fen King of map 3 gets "mon3_4.png".
// Neither number is range-checked.
std::string creaturePicture(int map, int creature) {
  return "mon" + std::to_string(map) + "_" + std::to_string(creature) + ".png";
}

}  // namespace tables
