#pragma once

// The texts, tables and geometry values every subsystem shares. They are compile-time constants
// (no static-initialisation order to worry about) and nothing changes them at run time.

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "src/core/name_families.h"

inline constexpr engine::Point pointZero{0, 0};
inline constexpr engine::Size sizeZero{0, 0};
inline constexpr engine::Rect rectZero{0, 0, 0, 0};

// Board event names by event type 0..17; the name is also the event's key in sDefaultWordFile.
// Types 4, 14 and 16 share "hurt", 8 and 15 share "box".
inline constexpr const char* sEventTypeName[18] = {
    "",     "start", "boss",   "return",   "hurt",  "recover",      "mercenary", "money",
    "box",  "tool",  "reward", "lass_boss", "fight", "random_event", "hurt",      "box",
    "hurt", "lastbossdice"};

inline constexpr const char sMercenaryCertificate[] = "mercenary(certificate)";
inline constexpr const char sBoardEventFile[] = "ChessBoardRes/event/event.plist";
inline constexpr const char sPathBoardAnimation[] = "ChessBoardRes/animation/";
inline constexpr const char sPathBoardUI[] = "ChessBoardRes/ChessBoardUI/";
inline constexpr const char sPathBoardActions[] = "ChessBoardRes/actions/";
inline constexpr const char sDefaultWordFile[] = "word.plist";
inline constexpr const char sPathBoardRes[] = "ChessBoardRes/";
inline constexpr const char sPathBoardEventEffect[] = "ChessBoardRes/event_effect/";

// The board's random events choose and apply an event by these words.
inline constexpr const char* sAttributeWord[9] = {"max_hp", "att",       "speed", "def", "break_def",
                                                  "crit",   "toughness", "dodge", "hit"};
inline constexpr const char* sRewardWord[10] = {"shop",          "diamond", "tool", "money", "monster",
                                                "drop_treasure", "exp",     "hp",   "mp",    "percent"};

// Shown by the credits screen.
inline constexpr const char sVersionBanner[] = "测试版：已开放舞者职业与龙岛关卡";

inline constexpr const char sFontNormal[] = "Helvetica";
inline constexpr const char sFontTitle[] = "Georgia-BoldItalic";
inline constexpr const char sFontButton[] = "Helvetica-Bold";

inline constexpr const char sPathUI[] = "UI/";
inline constexpr const char sPathUIScript[] = "UI/uiScript/";
inline constexpr const char sPathWord[] = "word/";
inline constexpr const char sPathUIImages[] = "UIImages/";
inline constexpr const char sBtnEffectFile[] = "ChessBoardRes/actions/btnEffect.plist";
inline constexpr const char sPathSysSound[] = "sound/sys_sound_effect/";
inline constexpr const char sPathBgSound[] = "sound/background/";
inline constexpr const char sPathTeachScript[] = "UI/teachScript/";

// Record-file names in the writable folder: [0] the server record, [1] the hero-name record,
// [2] the notice record, [3] the prefix of an account's save file (+ server id + "_" + slot).
inline constexpr const char* sServerListKey[4] = {"a_server_android", "name_android", "notice_android",
                                                  "a_file_android_"};

inline constexpr engine::Size sizeDefaultDialog{500, 300};
inline constexpr engine::Size sizeDesign{960, 640};  // the design resolution, in pixels

inline constexpr const char sLadderPlayerName[] = "Ladder player";
inline constexpr const char sPathBoardMap[] = "ChessBoardRes/map/";
inline constexpr const char sPathBoardSprite[] = "ChessBoardRes/sprite/";
inline constexpr const char sPathBoardImages[] = "ChessBoardRes/images/";
inline constexpr const char sPathHeadImages[] = "UIImages/head/";

// Verbs of the action-string language.
inline constexpr const char* sActionVerb[26] = {
    "Hide",   "Show",    "Place",   "Delay",     "MoveTo",    "MoveBy",        "ScaleTo",
    "ScaleBy", "RotateTo", "RotateBy", "FadeIn",   "FadeOut",   "FadeTo",        "SkewTo",
    "SkewBy", "Blink",   "TintTo",  "TintBy",    "Animation", "Reverse",       "Repeat",
    "RepeatForever", "Sequence", "Spawn", "ActOver", "RemoveSelf"};

// Node types of the UI scripts.
inline constexpr const char* sNodeType[8] = {"Sprite", "Layer",    "ColorLayer", "LabelTTF",
                                             "Touch",  "initExistNode", "Particle", "initExistTTF"};

// Task kinds 0..23. Not the task table's kind names, which are indexed differently.
inline constexpr const char* sTaskKind[24] = {
    "boss",  "lassboss", "allboss", "dice",         "hurt",     "monster",   "cure",    "box",
    "mercenary", "tool", "money",   "random",       "reward",   "win",       "control_dice", "blessing",
    "recover", "arena_win", "packs", "teach",       "tower",    "exp",       "equ",     "gold"};

inline constexpr const char sCommonSpriteFile[] = "gongyong1.sprite";  // "clip6" gold, "clip5" diamond
inline constexpr const char sBuySpriteFile[] = "buy-1.sprite";         // "clip4" rounded button

// Board event types whose tasks are still locked, by playable map level (see the task rules).
inline constexpr const char* sCommaList3[3] = {"2,3,4,6,8,10", "6,10", ""};
// Main-map buildings open at playable map levels 1..6.
inline constexpr const char* sCommaList6[6] = {"2,4,0,6,7",     "2,4,0,6,7",       "2,4,0,6,7",
                                               "2,4,0,6,5,7",   "2,4,0,6,5,3,7",   "2,4,0,6,5,3,1,7"};

// Board map files: row = map level - 1, column = sub-level; "" where the level has no such board.
inline constexpr const char* sMapFileTable[18][3] = {
    {"1-1.map", "", ""},
    {"1-2.map", "2-2.map", ""},
    {"3-1.map", "3-2.map", "3-3.map"},
    {"4-1.map", "4-2.map", "4-3.map"},
    {"5-1.map", "5-2.map", "5-3.map"},
    {"6-1.map", "6-2.map", "6-3.map"},
    {"7-1.map", "7-2.map", "7-3.map"},
    {"8-1.map", "8-2.map", "8-3.map"},
    {"9-1.map", "9-2.map", "9-3.map"},
    {"10-1.map", "10-2.map", "10-3.map"},
    {"11-1.map", "11-2.map", "11-3.map"},
    {"12-1.map", "12-2.map", "12-3.map"},
    {"13-1.map", "13-2.map", "13-3.map"},
    {"14-1.map", "14-2.map", "14-3.map"},
    {"15-1.map", "15-2.map", "15-3.map"},
    {"16-1.map", "16-2.map", "16-3.map"},
    {"17-1.map", "", ""},
    {"18-1.map", "18-2.map", "18-3.map"},
};

// Expected MD5 digests (32 upper-case hex characters) of the map files of rows 0..16 of
// sMapFileTable, laid out the same way; "" where the table is empty (or the map is not shipped).
// Computed by the build from the shipped map files.
extern const char* const (&sMapFileDigest)[17][3];

inline constexpr const char* sLastMapRow[3] = {"18-1.map", "18-2.map", "18-3.map"};

// Colour codes of coloured text: entry 3 + quality colours an equipment name (quality 0..5),
// entry 8 a suit piece, entry 2 the normal text colour. Entries 4 and 5 are the same colour.
inline constexpr const char* sTextColor[9] = {"#18ADC7", "#FF0000", "#EDD488", "#FFF1D2", "#05DC00",
                                              "#05DC00", "#107ABA", "#B75AFF", "#F36D00"};

// Colours by the colour numbers of the JSON layout files.
inline constexpr engine::Color3B sColorList[17] = {
    {241, 200, 58},  {76, 191, 244},  {71, 29, 16},    {200, 103, 31},  {236, 228, 171}, {249, 141, 75},
    {211, 176, 109}, {255, 255, 255}, {237, 212, 136}, {255, 210, 153}, {160, 184, 188}, {255, 248, 214},
    {150, 150, 150}, {124, 247, 255}, {255, 162, 0},   {255, 247, 216}, {255, 210, 0}};

// The colour of labels made without one.
inline constexpr engine::Color3B sDefaultWordColor{237, 212, 136};

// The board's list of maps: every non-empty name of rows 0..16 of sMapFileTable, row by row
// (46 names; the 18-x row is not part of it).
std::vector<std::string> boardMapNames();

// Mercenary star ranks 0 to kMercenaryRankPictures - 1 have a picture; a higher (or negative) rank
// shows none, so its name is never asked of the pack. Empty for those.
inline constexpr int kMercenaryRankPictures = name_families::kMercenaryRank.last + 1;
inline std::string mercenaryRankPicture(int rank) {
    return name_families::kMercenaryRank.holds(rank) ? name_families::kMercenaryRank.name(rank) : std::string();
}
