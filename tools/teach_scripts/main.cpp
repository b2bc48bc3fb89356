// Writes the tutorial scripts of the pack (assets/UI/teachScript/) from the table below. Run by
// hand (`cmake --build --preset debug --target regenerate_teach_scripts`); the output is committed.
//
// Every script has the same shape, all under the layer tag 2 so that openers reach its nodes by
// tag path: the dimmer (four bands around the hole, tags 7 to 10, or one over the window), the
// highlight frame over the hole (tag 5) or the four edges of an area (tags 11 to 14) with the
// pointing hand (tag 6), the dialog box (tag 0), its text (tag 3, where openers fill in an
// "@") and its hint (tag 4), and one touch area. The overlay moves the box off the hole and the
// hand where they meet. Positions are pixels of the 960 x 640 design with the origin at the
// bottom left. The holes below are only where a step starts: the screen that opens the step moves
// the hole over the node it teaches as laid out (TeachLayer::holdHoleOver), so a screen's layout
// may change without this table.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace {

struct Hole {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w == 0 || h == 0; }
};

// What a touch on the script's area does: ends the overlay ("close:"), ends it and lets the tap
// reach the screen ("pass:1"), lets the tap through and stays ("pass:0", for drags the screen
// follows), or goes on to the next script ("script:NAME,0" extends, ",1" replaces).
struct Step {
  std::string name;
  std::string text;
  Hole hole;
  std::string callBack;
  int boxY = 150;  // centre of the dialog box
};

// Where the taught screens keep what a step points at.
constexpr Hole kWholeWindow{};
constexpr Hole kHubArena{164, 301, 100, 84};
constexpr Hole kHubShop{94, 173, 100, 84};
constexpr Hole kHubForge{257, 136, 110, 92};
constexpr Hole kHubTavern{358, 281, 100, 84};
constexpr Hole kHubMarket{100, 446, 100, 84};
constexpr Hole kHubHead{30, 525, 90, 90};
constexpr Hole kHubSkillButton{325, 522, 58, 58};
constexpr Hole kShopFirstRow{300, 380, 360, 90};
constexpr Hole kPanelBuyButton{400, 110, 160, 60};
constexpr Hole kHeroBagFirstCell{670, 576, 80, 48};
constexpr Hole kHeroTeamTab{300, 560, 120, 60};
constexpr Hole kHeroFirstMercenary{560, 380, 90, 90};
constexpr Hole kHeroMercenaryList{540, 120, 380, 360};
constexpr Hole kSkillGrid{99, 231, 704, 278};
constexpr Hole kSkillSlots{238, 84, 440, 65};
constexpr Hole kForgeReinforce{600, 60, 160, 70};
constexpr Hole kForgeReset{780, 60, 160, 70};
constexpr Hole kForgeList{60, 120, 400, 360};
constexpr Hole kTavernFirstTask{250, 380, 460, 80};
constexpr Hole kMarketFirstOffer{140, 300, 200, 240};
constexpr Hole kArenaRivals{180, 150, 600, 340};

const std::vector<Step>& steps() {
  static const std::vector<Step> table{
      // The base tutorial on the main map.
      {"teach_arena_1.plist", "Welcome, hero! Before you set out, let us see what you are made of.", kWholeWindow,
       "script:teach_arena_2.plist,1"},
      {"teach_arena_2.plist", "This is the arena. Tap it to meet the arena guard.", kHubArena, "close:", 200},
      {"teach_first_reward_1.plist", "Well fought! The guild has a reward for your first victory.", kWholeWindow,
       "close:"},
      {"teach_first_reward_2_rewardword2.plist", "Gold buys equipment. Let us visit the shop next.", kWholeWindow,
       "close:"},
      {"teach_shop_1.plist", "The shop sells weapons and armour. Tap it to go in.", kHubShop, "close:", 480},
      {"teach_equ_1.plist", "New gear only helps once it is worn. Let us open your hero.", kWholeWindow, "close:"},
      {"teach_equ_2.plist", "Tap your portrait to see your hero.", kHubHead, "close:", 300},
      {"teach_skill_1.plist", "Skills win fights. Tap the skill button.", kHubSkillButton, "close:", 300},
      {"teach_gift_1.plist", "You have learnt quickly. Here is a gift for the road.", kWholeWindow, "close:"},
      {"teach_gift_2.plist", "That is all for now. The lands are waiting: pick a level on the map!", kWholeWindow,
       "close:"},
      // The shop.
      {"teach_shop_4.plist", "Here is a fine piece for your profession. Tap it to look closer.", kShopFirstRow,
       "close:"},
      {"teach_shop_6.plist", "You can afford it. Tap Buy.", kPanelBuyButton, "close:", 480},
      {"teach_shop_8.plist", "Bought! It waits in your bag.", kWholeWindow, "close:"},
      // The hero screen: equipment and team.
      {"teach_equ_3.plist", "This is your bag. Everything you buy or find lands here.", kWholeWindow, "close:"},
      {"teach_equ_5.plist", "Drag the new piece onto its slot to wear it.", kHeroBagFirstCell, "pass:0"},
      {"teach_equ_8.plist", "Well done! Your attributes have grown.", kWholeWindow, "close:"},
      {"mercenary/teach_team_enter1.plist", "Mercenaries fight beside you. Tap your portrait.", kHubHead, "close:",
       300},
      {"mercenary/teach_team_enter2.plist", "Open the team tab.", kHeroTeamTab, "close:", 300},
      {"mercenary/teach_team_enter3.plist", "Tap your new mercenary to see what it can do.", kHeroFirstMercenary,
       "close:", 200},
      {"mercenary/teach_team_enter6.plist", "Drag a mercenary into the first team slot.", kHeroMercenaryList,
       "pass:0", 560},
      {"mercenary/teach_team_enter9.plist", "Your mercenary now fights beside you. Hire another for the second team slot.", kWholeWindow,
       "close:"},
      // The skill screen.
      {"teach_skill_3.plist", "These are all the skills. The bright ones you have learnt.", kWholeWindow, "close:"},
      {"teach_skill_4.plist", "Only skills in these slots are used in battle.", kSkillSlots, "close:", 450},
      {"teach_skill_8.plist", "Drag a learnt skill onto the second slot.", kSkillGrid, "pass:0", 575},
      {"teach_skill_10.plist", "Well done! The skill will be used in your next fight.", kWholeWindow, "close:"},
      // The arena tutorial scene.
      {"teach_enter_arena_1.plist", "In the arena you fight other heroes for points and gold.", kWholeWindow,
       "script:teach_enter_arena_2.plist,0", 500},
      {"teach_enter_arena_2.plist", "Beat rivals to climb the ranks. Each grade pays better.", kArenaRivals, "close:",
       100},
      {"teach_enter_arena_12.plist", "Your first rival is the arena guard. Show him your strength!", kWholeWindow,
       "close:"},
      {"teach_arena_fightback_1.plist", "A fine fight! Come back to the arena whenever you like.", kWholeWindow,
       "close:"},
      {"teach_arena_10.plist", "You grew stronger in that fight. Back to the map!", kWholeWindow, "close:"},
      // The tavern.
      {"task/teach_task_1.plist", "The tavern has work for you. Tap it.", kHubTavern, "close:", 500},
      {"task/teach_task_3.plist", "Tasks pay gold and experience. Let us take one.", kWholeWindow, "close:"},
      {"task/teach_task_enter1.plist", "Tap the task to accept it.", kTavernFirstTask, "close:", 200},
      {"task/teach_task_enter7.plist", "Accepted! Tasks are done on the boards of the map, or at once for diamonds.", kWholeWindow, "close:"},
      {"task/teach_task_enter_insert12.plist", "The innkeeper finished this one at once for @ diamonds.", kWholeWindow,
       "close:"},
      {"task/teach_task_enter12.plist", "Done! Come back every day for new tasks.", kWholeWindow, "close:"},
      // The mercenary market.
      {"mercenary/teach_mercenary_1.plist", "Mercenaries are hired at the market. Tap it.", kHubMarket, "close:",
       250},
      {"mercenary/teach_mercenary_2.plist", "Pick a mercenary you like and hire them.", kWholeWindow, "close:"},
      {"mercenary/teach_mercenary_enter1.plist", "Tap the first mercenary to look at them.", kMarketFirstOffer,
       "close:", 150},
      {"mercenary/teach_mercenary_enter3.plist", "Hired! Put them in your team on the hero screen.", kWholeWindow,
       "close:"},
      // The forge.
      {"cast/teach_cast_1.plist", "The forge makes good gear better. Tap it.", kHubForge, "close:", 400},
      {"cast/teach_cast_4.plist", "Let us reinforce your weapon.", kWholeWindow, "close:"},
      {"cast/teach_enter_cast_1.plist", "Tap Reinforce.", kForgeReinforce, "pass:1", 300},
      {"cast/teach_enter_cast_8.plist", "It worked! The weapon is now +1.", kWholeWindow, "close:"},
      {"cast/teach_enter_cast_9.plist", "The next level adds @ more. Let us go on.", kWholeWindow, "close:"},
      {"cast/teach_enter_cast_11.plist", "Again!", kWholeWindow, "close:"},
      {"cast/teach_enter_cast_11_1.plist", "It failed this time. Reinforcing can fail; try again.", kWholeWindow,
       "close:"},
      {"cast/teach_enter_cast_12.plist", "Excellent work! Now let us reset a piece.", kWholeWindow, "close:"},
      {"cast/teach_enter_reset_1.plist", "A reset draws new random attributes.", kForgeList, "close:", 560},
      {"cast/teach_enter_reset_5.plist", "Pick the piece to reset.", kForgeList, "close:", 560},
      {"cast/teach_enter_reset_8.plist", "Tap Reset.", kForgeReset, "pass:1", 300},
      {"cast/teach_enter_reset_9.plist", "New attributes! The forge can also bless and split gear: try them later.", kWholeWindow, "close:"},
  };
  return table;
}

// A property-list dictionary whose leaves are texts.
struct Dict {
  std::map<std::string, std::variant<std::string, std::vector<std::string>, std::shared_ptr<Dict>>> entries;
  Dict& set(const std::string& key, const std::string& value) {
    entries[key] = value;
    return *this;
  }
  Dict& list(const std::string& key, std::vector<std::string> values) {
    entries[key] = std::move(values);
    return *this;
  }
  Dict& child(const std::string& key) {
    auto made = std::make_shared<Dict>();
    entries[key] = made;
    return *made;
  }
};

std::string escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out += c;
  }
  return out;
}

void write(std::ostream& out, const Dict& dict, int depth) {
  const std::string indent(static_cast<std::size_t>(depth), '\t');
  out << indent << "<dict>\n";
  for (const auto& [key, value] : dict.entries) {
    out << indent << "\t<key>" << escape(key) << "</key>\n";
    if (const auto* text = std::get_if<std::string>(&value)) {
      out << indent << "\t<string>" << escape(*text) << "</string>\n";
    } else if (const auto* texts = std::get_if<std::vector<std::string>>(&value)) {
      out << indent << "\t<array>\n";
      for (const std::string& item : *texts) out << indent << "\t\t<string>" << escape(item) << "</string>\n";
      out << indent << "\t</array>\n";
    } else {
      write(out, *std::get<std::shared_ptr<Dict>>(value), depth + 1);
    }
  }
  out << indent << "</dict>\n";
}

std::string pair(int a, int b) { return "{" + std::to_string(a) + "," + std::to_string(b) + "}"; }
std::string rect(const Hole& h) {
  return "{" + std::to_string(h.x) + "," + std::to_string(h.y) + "," + std::to_string(h.w) + "," +
         std::to_string(h.h) + "}";
}

// The frame picture is 100 x 100 pixels; scaled to the hole.
std::string scale(int pixels) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", pixels / 100.0);
  return text;
}

// Holes up to this size are buttons, framed by the frame picture; larger ones are areas.
constexpr int kButtonSize = 200;
constexpr int kEdge = 4;
bool isButton(const Hole& h) { return !h.empty() && h.w <= kButtonSize && h.h <= kButtonSize; }

void addEdge(Dict& script, const std::string& key, int tag, int x, int y, int w, int h) {
  Dict& edge = script.child(key);
  edge.set("type", "ColorLayer").set("color", "{255,208,64,255}").set("size", pair(w, h)).set("fatherTagArray", "2")
      .set("z", "1");
  edge.child("initProperty").set("pos", pair(x, y)).set("tag", std::to_string(tag));
}

// A band of a hole is written even when it is empty: the hole may move and widen it.
void addDim(Dict& script, const std::string& key, int tag, int x, int y, int w, int h) {
  Dict& dim = script.child(key);
  dim.set("type", "ColorLayer").set("color", "{0,0,0,150}").set("size", pair(w, h)).set("fatherTagArray", "2")
      .set("z", "-1");
  Dict& place = dim.child("initProperty").set("pos", pair(x, y));
  if (tag > 0) place.set("tag", std::to_string(tag));
}

Dict scriptOf(const Step& step) {
  Dict script;
  Dict& layer = script.child("a_layer");
  layer.set("type", "Layer").set("z", "0");
  layer.child("initProperty").set("tag", "2");

  const Hole& h = step.hole;
  if (h.empty()) {
    addDim(script, "b_dim", 0, 0, 0, 960, 640);
  } else {
    addDim(script, "b_dim1", 7, 0, 0, 960, h.y);
    addDim(script, "b_dim2", 8, 0, h.y + h.h, 960, 640 - h.y - h.h);
    addDim(script, "b_dim3", 9, 0, h.y, h.x, h.h);
    addDim(script, "b_dim4", 10, h.x + h.w, h.y, 960 - h.x - h.w, h.h);

    if (isButton(h)) {
      Dict& frame = script.child("c_frame");
      frame.set("type", "Sprite").set("spriteImage", "UIImages/teachImages/teach_frame.png")
          .set("fatherTagArray", "2").set("z", "1");
      frame.child("initProperty")
          .set("pos", pair(h.x + h.w / 2, h.y + h.h / 2))
          .set("scaleX", scale(h.w))
          .set("scaleY", scale(h.h))
          .set("tag", "5");
    } else {
      // A scaled frame would thicken its border with the area, so a wide area gets thin edges.
      addEdge(script, "c_edge1", 11, h.x - kEdge, h.y - kEdge, h.w + 2 * kEdge, kEdge);
      addEdge(script, "c_edge2", 12, h.x - kEdge, h.y + h.h, h.w + 2 * kEdge, kEdge);
      addEdge(script, "c_edge3", 13, h.x - kEdge, h.y, kEdge, h.h);
      addEdge(script, "c_edge4", 14, h.x + h.w, h.y, kEdge, h.h);
    }

    Dict& hand = script.child("d_hand");
    // The overlay makes the hand tap, or drag from the source to the target, from wherever the
    // hole ends up.
    hand.set("type", "Sprite")
        .set("spriteImage", step.callBack == "pass:0" ? "UIImages/teachImages/teach_hand_drag.png"
                                                      : "UIImages/teachImages/teach_hand.png")
        .set("fatherTagArray", "2")
        .set("z", "3");
    hand.child("initProperty")
        .set("anchor", "{0.53,0.9}")
        .set("pos", pair(h.x + h.w * 3 / 4, h.y + h.h / 4))
        .set("tag", "6");
  }

  Dict& box = script.child("e_box");
  box.set("type", "Sprite").set("spriteImage", "UIImages/teachImages/teach_dialog.png").set("fatherTagArray", "2")
      .set("z", "2");
  box.child("initProperty").set("pos", pair(480, step.boxY)).set("tag", "0");

  Dict& text = script.child("f_text");
  text.set("type", "LabelTTF").set("wordString", step.text).set("fontName", "").set("fontSize", "20")
      .set("color", "{255,248,214}").set("dimensions", "{480,0}").set("fatherTagArray", "2").set("z", "3");
  text.child("initProperty").set("pos", pair(480, step.boxY + 12)).set("tag", "3");

  Dict& hint = script.child("g_hint");
  hint.set("type", "LabelTTF")
      .set("wordString", h.empty()                   ? "Tap to continue"
                         : step.callBack == "pass:0" ? "Drag as the hand shows"
                                                     : "Tap the highlighted spot")
      .set("fontName", "").set("fontSize", "14").set("color", "{237,212,136}").set("fatherTagArray", "2")
      .set("z", "3");
  hint.child("initProperty").set("pos", pair(480, step.boxY - 50)).set("tag", "4");

  Dict& touch = script.child("touch");
  touch.set("type", "Touch").set("touch_tag", "0").set("call_back", step.callBack);
  // A press on the frame itself greys it for the press; a tap let through has no node to grey.
  const bool pressesFrame = isButton(h) && step.callBack.rfind("pass", 0) != 0;
  if (pressesFrame) {
    touch.set("tagArray", "2,5");
  } else {
    touch.set("rect", rect(h.empty() ? Hole{0, 0, 960, 640} : h));
  }
  return script;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s ASSETS_FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path root = std::filesystem::path(argv[1]) / "UI" / "teachScript";
  int written = 0;
  for (const Step& step : steps()) {
    const std::filesystem::path file = root / step.name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
    write(out, scriptOf(step), 0);
    out << "</plist>\n";
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
      return 1;
    }
    ++written;
  }
  std::printf("%d tutorial scripts written\n", written);
  return 0;
}
