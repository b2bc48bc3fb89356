#pragma once

// GameTools: money, the head picture and the hero information frame. A screen that shows money
// keeps its diamond and gold texts under child tags 1000 and 1001 (or in holders: the child 0 of
// each) and its head picture under 1002, so that any code that changes money can refresh any
// screen. The hero information frame is the display layer of "UI/roleInfoFrame.map", reached by
// tag paths: "1,3" HP bar, "1,2" SP bar, "2,1" experience bar, "0,0" the name and grade holder,
// child 10 the head, 100 the level badge, 5 the stamina bar ("5,0" fill, "5,1" highlight, "5,2" text).

namespace engine {
class Layer;
class Node;
}  // namespace engine

class RQHero;
struct RoleDisplayData;

namespace GameTools {

inline constexpr int kDiamondTextTag = 1000;
inline constexpr int kGoldTextTag = 1001;
inline constexpr int kHeadPictureTag = 1002;

// Pays from the balance and saves it; false, changing nothing and showing nothing, when the
// balance is short. An amount equal to the balance is paid.
bool spendGold(int amount);
bool spendDiamond(int amount);
// The texts of children 1000 and 1001 (or of the child 0 of each) become the balances; nothing
// for a null node or missing children.
void refreshMoney(engine::Node* node);
void refreshDiaAndGold(engine::Node* node);
// Child 1002 shows the current hero's head picture; nothing without it.
void refreshHead(engine::Node* node);
// The shop's refresh button gets one label " : " + the hero's count of refresh cards (item 5).
void refreshRefreshBtn(engine::Node* button);
// The frame filled for the hero (null when the frame file cannot be read).
engine::Layer* createRoleInfoFrame(RQHero* hero, bool showBars, bool showGroup3, bool showExperience, bool showStars,
                                   bool showStamina);
// Sets bars, texts, badges and head again; refreshing twice leaves one of each.
void refreshRoleInfoFrame(engine::Node* frame, RQHero* hero);
void refreshRoleInfoFrame(engine::Node* frame, const RoleDisplayData& hero);

}  // namespace GameTools
