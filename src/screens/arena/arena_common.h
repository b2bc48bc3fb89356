#pragma once

// Small helpers every arena screen shares: words of the arena's list, typed reads of server
// profiles (all values are texts), the picture names built from server numbers, the boxes the
// arena shows, the daily challenge count and the scene changes through the loading hub.

#include <string>

#include "engine/base/geometry.h"
#include "engine/scene/scene.h"
#include "src/core/json/elements.h"

namespace engine {
class Layer;
class Node;
class Sprite;
}  // namespace engine
class IPromptHandler;
class RQGenralConfirmLayer;
class RQHero;
class RQListWidget;

// The arena's word list.
inline const std::string sWordFile = "ArenaWord.plist";
inline constexpr const char sParamKey_BattleMode[] = "BattleMode";
inline constexpr const char sParamKey_BattleMode_main[] = "main";
inline constexpr const char sParamKey_BattleMode_revenge[] = "revenge";
inline constexpr const char sParamKey_BattleMode_rank[] = "rank";

namespace arena {

inline constexpr int kBoxWidth = 550;
inline constexpr int kBoxHeight = 250;
inline constexpr int kTallBoxHeight = 300;
inline constexpr int kHighestGrade = 15;
inline constexpr int kNpcId = 1000;

std::string word(const std::string& key);
// The decimal value of a text member; 0 when it is missing or not a text. Never adds the member.
int intOf(const json::Object& object, const std::string& key);
// "grade" and "point" of a user, rival or record object, brought into the arena's ranges (grades
// 0 to 15, points 0 to 59999): a reply can carry any int.
int gradeOf(const json::Object& object);
int pointOf(const json::Object& object);
// The text member; empty when it is missing or not a text.
std::string textOf(const json::Object& object, const std::string& key);
// Two numbers of a member array as a point; (0, 0) when it is missing or not two numbers.
engine::Point pairOf(const json::Object& object, const char* key);
// A member object; an empty one when it is missing or not an object.
const json::Object& objectOf(const json::Object& object, const char* key);
// A new retained list of the metadata params' "listSize" and "itemSize" (pixels), priority -1.
RQListWidget* makeRetainedList(const json::Object& params);
// A number member as int; 0 when it is missing or not a number.
int numberOf(const json::Object& object, const std::string& key);

// Server numbers only ever pick a picture that exists: the portrait entry of career and sex and
// the grade badge entry, both clamped to the entries the sprite files hold.
std::string portraitEntry(int career, int sex);
std::string gradeEntry(int grade);
inline const std::string kPortraitFile = "touxiang fang.sprite";
inline const std::string kGradeFile = "junjie.sprite";
// A sprite of the entry; an empty placeholder sprite when the file lacks it, so callers can
// always add children.
engine::Sprite* checkedSprite(const std::string& spriteFile, const std::string& entry);

// The flag picture of a ranking line: "flag/" + country + ".png" for a country code of two or
// three capital letters, "KKK" for anything else; "ZZZ" when that picture is missing; "" when
// neither exists.
std::string flagImagePath(const std::string& country);

// An information box (one button) centred on the host; the handler may be null (closes the box).
RQGenralConfirmLayer* showInfoBox(engine::Layer* host, const std::string& text, IPromptHandler* handler, int z,
                                  int tag = -1);
// A two-button confirm box centred on the host; cancel closes it.
RQGenralConfirmLayer* showConfirmBox(engine::Layer* host, const std::string& text, IPromptHandler* confirm, int width,
                                     int height, int z);

// One challenge of the day is used: "chTime" + 1, never above iMaxChanllengePerDay.
void countChallenge();

// Replaces the running scene in a 0.5 s fade by the loading hub's scene of the code (9: the arena
// fight against the hero, played on screen). Takes over the caller's reference of the hero.
void enterThroughLoading(int code, RQHero* hero);

}  // namespace arena
