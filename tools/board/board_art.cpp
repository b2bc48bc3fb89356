#include "tools/board/board_art.h"

#include <array>

#include "tools/board/plist_text.h"

namespace board_content {

namespace {

const std::string kAnimation = "ChessBoardRes/animation/";
const std::string kActions = "ChessBoardRes/actions/";
const std::string kBoardUi = "ChessBoardRes/ChessBoardUI/";

constexpr int kTokenWidth = 48;
constexpr int kTokenHeight = 64;
constexpr int kFrames = 8;
constexpr std::array<const char*, 3> kDirections = {"up", "down", "left"};
constexpr int kDieCell = 80;

std::string n(int value) { return std::to_string(value); }

struct Frame {
  std::string name;
  int x, y, width, height;
};

// The engine's sprite-sheet format: every frame a rectangle of one texture.
std::string sheet(const std::string& texturePath, const std::vector<Frame>& frames) {
  Plist file = Plist::dict();
  file["metadata"]["format"] = "0";
  file["metadata"]["texturePath"] = texturePath;
  for (const Frame& f : frames) {
    Plist& entry = file["frames"][f.name];
    entry["x"] = f.x;
    entry["y"] = f.y;
    entry["width"] = f.width;
    entry["height"] = f.height;
  }
  return file.document();
}

// Rows of the token sheet: walk up, down, left, then wait up, down, left; eight frames each.
std::string tokenFrameName(bool walk, int direction, int frame) {
  return std::string(walk ? "walk_" : "wait_") + kDirections[static_cast<std::size_t>(direction)] + "_f" + n(frame);
}

std::string tokenSheet() {
  std::vector<Frame> frames;
  for (int row = 0; row < 6; ++row) {
    for (int f = 0; f < kFrames; ++f) {
      frames.push_back({tokenFrameName(row < 3, row % 3, f), f * kTokenWidth, row * kTokenHeight, kTokenWidth, kTokenHeight});
    }
  }
  // The token's first look: the first waiting frame facing left.
  frames.push_back({"left_f01", 0, 5 * kTokenHeight, kTokenWidth, kTokenHeight});
  return sheet(kAnimation + "shoe.png", frames);
}

// One traveller per cell: a cloak, a head whose face shows the direction, and legs that swing
// while walking; waiting frames bob the head instead.
std::string tokenPictures() {
  constexpr std::array<int, kFrames> kStride = {0, 3, 6, 3, 0, -3, -6, -3};
  constexpr std::array<int, kFrames> kBob = {0, 0, 1, 2, 2, 2, 1, 0};
  std::string out = "picture " + kAnimation + "shoe.png " + n(kTokenWidth * kFrames) + " " + n(kTokenHeight * 6) + "\n";
  for (int row = 0; row < 6; ++row) {
    const bool walk = row < 3;
    const int direction = row % 3;
    for (int f = 0; f < kFrames; ++f) {
      const int x = f * kTokenWidth + kTokenWidth / 2;
      const int top = row * kTokenHeight;
      const int stride = walk ? kStride[static_cast<std::size_t>(f)] : 0;
      const int bob = walk ? 0 : kBob[static_cast<std::size_t>(f)];
      out += "  line " + n(x - 5) + " " + n(top + 46) + " " + n(x - 5 + stride) + " " + n(top + 61) + " 5 #3a2a1a\n";
      out += "  line " + n(x + 5) + " " + n(top + 46) + " " + n(x + 5 - stride) + " " + n(top + 61) + " 5 #3a2a1a\n";
      out += "  round " + n(x - 13) + " " + n(top + 24 + bob) + " 26 26 8 #2f5fc0\n";
      out += "  circle " + n(x) + " " + n(top + 15 + bob) + " 11 #f0c8a0\n";
      if (direction == 0) {  // seen from behind
        out += "  circle " + n(x) + " " + n(top + 13 + bob) + " 10 #5a3a1a\n";
      } else if (direction == 1) {  // facing the player
        out += "  circle " + n(x - 4) + " " + n(top + 15 + bob) + " 2 #202020\n";
        out += "  circle " + n(x + 4) + " " + n(top + 15 + bob) + " 2 #202020\n";
      } else {  // facing left
        out += "  circle " + n(x - 6) + " " + n(top + 15 + bob) + " 2 #202020\n";
        out += "  rect " + n(x + 2) + " " + n(top + 5 + bob) + " 9 8 #5a3a1a\n";
      }
    }
  }
  return out + "end\n";
}

// The animated scenery of a map theme: a sheet of four 64 x 64 frames that the board loads for
// the maps of that theme, and the animation of those frames that the map's effects play.
struct ScenerySheet {
  std::string sheet;      // the sheet's file name, without ".plist"
  std::string frame;      // frame i is frame + i, i from 1
  std::string animation;  // the name the map's effects ask the animation cache for
  const char* delay;
};

const std::array<ScenerySheet, 5> kScenerySheets = {{
    {"map_fire", "map_fire", "mapani_fire", "0.12"},
    {"map_ice_water", "mapani_ice_water", "mapani_ice_water", "0.2"},
    {"map_volcano_bubble", "volcano_bubble", "mapani_volcano_bubble", "0.15"},
    {"mapani_2", "mapani_star", "mapani_star", "0.1"},
    {"marsh_bubble", "marsh_bubble", "mapani_marsh_bubble", "0.15"},
}};
constexpr int kSceneryFrames = 4;

std::string scenerySheet(const ScenerySheet& s) {
  std::vector<Frame> frames;
  for (int i = 1; i <= kSceneryFrames; ++i) frames.push_back({s.frame + n(i), (i - 1) * 64, 0, 64, 64});
  return sheet(kAnimation + s.sheet + ".png", frames);
}

// Frame i of a theme, drawn in the cell whose centre is (x, 32).
std::string sceneryFrame(const std::string& sheet, int i, int x) {
  const std::string cx = n(x);
  if (sheet == "map_fire") {  // a flame that flickers; its foot sits low in the cell
    return "  diamond " + cx + " " + n(38 - 2 * (i % 2)) + " " + n(14 + 2 * (i % 3)) + " " + n(22 + 3 * (i % 2)) +
           " #f06020\n  diamond " + cx + " 44 " + n(8 + i % 2) + " " + n(12 + 2 * (i % 3)) + " #ffd040\n";
  }
  if (sheet == "map_ice_water") {  // ripples widening on a pool
    return "  round " + n(x - 28) + " 20 56 28 12 #80c8f0\n  ring " + cx + " 34 " + n(3 + 3 * i) + " 2 #e0f8ff\n";
  }
  if (sheet == "mapani_2") {  // a twinkle that grows and fades
    return "  star " + cx + " 32 " + n(8 + 5 * i) + " #ffe060" + (i == 4 ? "80" : "") + "\n";
  }
  // a bubble that swells, then bursts in the last frame
  const char* colour = sheet == "marsh_bubble" ? "#7a9a4a" : "#e05020";
  if (i == kSceneryFrames) return "  ring " + cx + " 40 18 2 " + colour + "\n";
  return "  circle " + cx + " 40 " + n(6 + 4 * i) + " " + colour + "\n  circle " + n(x - 3) + " " + n(37 - 2 * i) +
         " " + n(1 + i) + " #ffffffa0\n";
}

std::string sceneryPictures() {
  std::string out;
  for (const ScenerySheet& s : kScenerySheets) {
    out += "picture " + kAnimation + s.sheet + ".png " + n(64 * kSceneryFrames) + " 64\n";
    for (int i = 1; i <= kSceneryFrames; ++i) out += sceneryFrame(s.sheet, i, 64 * i - 32);
    out += "end\n";
  }
  return out;
}

std::string animations() {
  Plist file = Plist::dict();
  for (int row = 0; row < 6; ++row) {
    const bool walk = row < 3;
    Plist list = Plist::array({walk ? "0.1" : "0.15"});
    for (int f = 0; f < kFrames; ++f) list.push(tokenFrameName(walk, row % 3, f));
    file[std::string(walk ? "walk_" : "wait_") + kDirections[static_cast<std::size_t>(row % 3)]] = list;
  }
  // Listed for every map; a theme's frames are in the cache only on its own maps.
  for (const ScenerySheet& s : kScenerySheets) {
    Plist list = Plist::array({s.delay});
    for (int i = 1; i <= kSceneryFrames; ++i) list.push(s.frame + n(i));
    file[s.animation] = list;
  }
  return file.document();
}

std::string effectAnimations() {
  Plist file = Plist::dict();
  file["Trigger"] = Plist::array({"0.08", "trigger_1", "trigger_2", "trigger_3", "trigger_4"});
  return file.document();
}

std::string triggerSheet() {
  std::vector<Frame> frames = {{"Trigger_flash", 0, 0, 64, 64}, {"Trigger1", 64, 0, 64, 64}};
  for (int i = 1; i <= 4; ++i) frames.push_back({"trigger_" + n(i), 64 + 64 * i, 0, 64, 64});
  return sheet(kAnimation + "animation4.png", frames);
}

std::string triggerPictures() {
  std::string out = "picture " + kAnimation + "animation4.png 384 64\n"
                    "  star 32 32 28 #fffff0c0\n"
                    "  ring 96 32 26 4 #ff4040\n"
                    "  star 96 32 16 #ffd040\n";
  for (int i = 1; i <= 4; ++i) {
    const int x = 64 + 64 * i + 32;
    out += "  ring " + n(x) + " 32 " + n(6 + 6 * i) + " 4 #ff6030\n";
    out += "  star " + n(x) + " 32 " + n(4 + 4 * i) + " #ffe060\n";
  }
  return out + "end\n";
}

std::string diceSheet() {
  std::vector<Frame> frames;
  for (int face = 1; face <= 6; ++face) frames.push_back({"dice_" + n(face), (face - 1) * kDieCell, 0, kDieCell, kDieCell});
  frames.push_back({"dice_roll", 6 * kDieCell, 0, kDieCell, kDieCell});
  return sheet(kAnimation + "dice.png", frames);
}

std::string dicePictures() {
  // Pip positions on a 3 x 3 grid, by face.
  const std::vector<std::vector<std::pair<int, int>>> pips = {
      {{1, 1}}, {{0, 0}, {2, 2}}, {{0, 0}, {1, 1}, {2, 2}}, {{0, 0}, {2, 0}, {0, 2}, {2, 2}},
      {{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}}, {{0, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {2, 2}}};
  std::string out = "picture " + kAnimation + "dice.png " + n(7 * kDieCell) + " " + n(kDieCell) + "\n";
  for (int face = 0; face < 7; ++face) {
    const int x = face * kDieCell;
    out += "  round " + n(x + 6) + " 6 68 68 14 #fbf6ea\n";
    out += "  frame " + n(x + 6) + " 6 68 68 14 3 #8a7048\n";
    if (face == 6) {
      out += "  text " + n(x + 40) + " 40 34 #c03030 \"?\"\n";
      continue;
    }
    for (const auto& [column, row] : pips[static_cast<std::size_t>(face)]) {
      out += "  circle " + n(x + 20 + column * 20) + " " + n(20 + row * 20) + " 7 " + (face == 0 ? "#c03030" : "#202020") + "\n";
    }
  }
  return out + "end\n";
}

// A die script: the spinning die (interface child 14) and the face it lands on (child 15), which
// ends the roll with the one end call the board waits for.
std::string dieScript(int face) {
  Plist script = Plist::dict();
  Plist& spin = script["a_spin"];
  spin["type"] = "Sprite";
  spin["spriteName"] = "dice_roll";
  spin["z"] = 20;
  spin["initProperty"]["pos"] = "{480,320}";
  spin["initProperty"]["tag"] = 14;
  spin["actions"] = Plist::array({"RotateBy(0.5,720)", "Hide()", "Sequence(Item 0,Item 1)"});
  spin["runAction"] = "Item 2";
  Plist& shown = script["b_face"];
  shown["type"] = "Sprite";
  shown["spriteName"] = "dice_" + n(face);
  shown["z"] = 21;
  shown["initProperty"]["pos"] = "{480,320}";
  shown["initProperty"]["tag"] = 15;
  shown["initProperty"]["visible"] = "0";
  shown["actions"] = Plist::array({"Delay(0.5)", "Show()", "ScaleTo(0.15,1.3)", "ScaleTo(0.15,1)", "Delay(0.4)",
                                   "ActOver()", "Sequence(Item 0,Item 1,Item 2,Item 3,Item 4,Item 5)"});
  shown["runAction"] = "Item 6";
  return script.document();
}

// The fork arrows, one sprite-description entry per direction.
std::string arrowDescriptions() {
  Plist file = Plist::dict();
  const std::array<const char*, 4> names = {"up", "down", "left", "right"};
  for (std::size_t i = 0; i < names.size(); ++i) {
    Plist& entry = file[names[i]];
    entry["type"] = "Sprite";
    entry["spriteImage"] = "ChessBoardRes/images/way_arrows.png";
    entry["spriteRect"] = quad(static_cast<int>(i) * 64, 0, 64, 64);
    entry["z"] = 0;
  }
  return file.document();
}

std::string arrowPictures() {
  return "picture ChessBoardRes/images/way_arrows.png 256 64\n"
         "  circle 32 32 28 #ffe060c0\n  line 32 50 32 14 8 #a03010\n  line 32 12 20 26 8 #a03010\n  line 32 12 44 26 8 #a03010\n"
         "  circle 96 32 28 #ffe060c0\n  line 96 14 96 50 8 #a03010\n  line 96 52 84 38 8 #a03010\n  line 96 52 108 38 8 #a03010\n"
         "  circle 160 32 28 #ffe060c0\n  line 178 32 142 32 8 #a03010\n  line 140 32 154 20 8 #a03010\n  line 140 32 154 44 8 #a03010\n"
         "  circle 224 32 28 #ffe060c0\n  line 206 32 242 32 8 #a03010\n  line 244 32 230 20 8 #a03010\n  line 244 32 230 44 8 #a03010\n"
         "end\n";
}

Plist sprite(const std::string& image, const std::string& position, int tag, int z, const std::string& father = "") {
  Plist entry = Plist::dict();
  entry["type"] = "Sprite";
  entry["spriteImage"] = image;
  entry["z"] = z;
  entry["initProperty"]["pos"] = position;
  entry["initProperty"]["tag"] = tag;
  if (!father.empty()) entry["fatherTagArray"] = father;
  return entry;
}

Plist label(const std::string& text, const std::string& position, int tag) {
  Plist entry = Plist::dict();
  entry["type"] = "LabelTTF";
  entry["wordString"] = text;
  entry["fontSize"] = 22;
  entry["z"] = 5;
  entry["initProperty"]["pos"] = position;
  entry["initProperty"]["tag"] = tag;
  return entry;
}

Plist touch(int tag, const std::string& tagPath, const std::string& rect = "") {
  Plist entry = Plist::dict();
  entry["type"] = "Touch";
  entry["touch_tag"] = tag;
  if (!tagPath.empty()) entry["tagArray"] = tagPath;
  if (!rect.empty()) entry["rect"] = rect;
  return entry;
}

// The board interface: the roll button (21) and its look while no roll is allowed (13), the money
// labels (1001 gold, 1000 diamonds), the tool row (0, 5: blessing 10, control-die badge 11,
// control die 12, last-boss die 13, recovery 14), the system menu (16) down to the task button's
// badge (16, 200, 1, 1, 1) and the sound button's off mark (16, 200, 1, 2, 1), and the touch
// areas of these buttons. The tool bar sits at the bottom left with the money's plate above it,
// and the roll button in the bottom-right corner: the bottom from x 400 to 860 is the
// log panel's, the team's frames fill the top strip, and the map scrolls under all of them.
std::string interfaceScript() {
  const std::string ui = kBoardUi;
  Plist script = Plist::dict();
  script["a_roll"] = sprite(ui + "dice_button.png", "{910,62}", 21, 10);
  script["a_roll_off"] = sprite(ui + "dice_button_off.png", "{910,62}", 13, 10);
  script["a_roll_off"]["initProperty"]["visible"] = "0";
  // The figures start right of their pictures, so that seven of gold end before the gem.
  script["b_gold"] = label("0", "{52,128}", 1001);
  script["b_diamond"] = label("0", "{176,128}", 1000);
  for (const char* figure : {"b_gold", "b_diamond"}) {
    script[figure]["fontSize"] = 20;
    script[figure]["initProperty"]["anchor"] = "{0,0.5}";
  }
  script["b_gold_icon"] = sprite(ui + "coin.png", "{30,128}", 1002, 4);
  script["b_diamond_icon"] = sprite(ui + "gem.png", "{154,128}", 1003, 4);
  script["b_money_plate"] = sprite(ui + "money_plate.png", "{120,128}", 1004, 3);
  script["pre_c_toolbar"] = sprite(ui + "tool_bar.png", "{195,44}", 0, 3);
  script["pre_d_toolrow"] = sprite(ui + "tool_row.png", "{190,44}", 5, 1, "0");
  script["e_bless"] = sprite(ui + "tool_bless.png", "{45,36}", 10, 1, "0,5");
  script["e_control"] = sprite(ui + "tool_control.png", "{135,36}", 12, 1, "0,5");
  script["e_control_badge"] = sprite(ui + "tool_badge.png", "{169,66}", 11, 5, "0,5");
  script["e_lastboss"] = sprite(ui + "tool_lastboss.png", "{225,36}", 13, 1, "0,5");
  script["e_recover"] = sprite(ui + "tool_recover.png", "{315,36}", 14, 1, "0,5");
  script["pre_f_menu"] = sprite(ui + "menu_button.png", "{916,596}", 16, 6);
  script["pre_g_menu_body"] = sprite(ui + "menu_body.png", "{32,-150}", 200, -1, "16");
  script["pre_h_menu_items"] = sprite(ui + "menu_items.png", "{52,150}", 1, 0, "16,200");
  script["pre_i_sound"] = sprite(ui + "sound_button.png", "{52,40}", 2, 0, "16,200,1");
  script["pre_i_task"] = sprite(ui + "task_button.png", "{52,250}", 1, 0, "16,200,1");
  script["pre_j_task_badge"] = sprite(ui + "task_badge.png", "{56,56}", 1, 1, "16,200,1,1");
  script["pre_j_task_badge"]["initProperty"]["visible"] = "0";
  script["pre_j_sound_off"] = sprite(ui + "sound_off.png", "{32,32}", 1, 1, "16,200,1,2");
  script["pre_j_sound_off"]["initProperty"]["visible"] = "0";
  script["t_01_roll"] = touch(1, "21");
  script["t_17_control"] = touch(17, "0,5,12");
  script["t_18_recover"] = touch(18, "0,5,14");
  script["t_19_bless"] = touch(19, "0,5,10");
  script["t_20_task"] = touch(20, "", "{864,420,104,60}");
  script["t_21_quit"] = touch(21, "", "{864,340,104,60}");
  script["t_22_charge"] = touch(22, "", "{130,108,120,40}");
  script["t_44_lastboss"] = touch(44, "0,5,13");
  return script.document();
}

std::string interfacePictures() {
  const std::string ui = kBoardUi;
  return "button " + ui + "dice_button.png 96 96 #d08020 \"ROLL\"\n" +
         "button " + ui + "dice_button_off.png 96 96 #707070 \"WAIT\"\n" +
         "icon " + ui + "coin.png 36 36 #d8a818 \"$\" \"\"\n" +
         "icon " + ui + "gem.png 36 36 #30a0d0 \"D\" \"\"\n" +
         "picture " + ui + "money_plate.png 236 56\n  round 0 0 236 56 16 #202020d0\nend\n" +
         "picture " + ui + "tool_bar.png 380 88\n  round 0 0 380 88 20 #20202090\nend\n" +
         "picture " + ui + "tool_row.png 360 72\n  round 0 0 360 72 16 #00000040\nend\n" +
         "icon " + ui + "tool_bless.png 64 64 #c0a030 \"+\" \"Bless\"\n" +
         "icon " + ui + "tool_control.png 64 64 #4080c0 \"6\" \"Die\"\n" +
         "icon " + ui + "tool_lastboss.png 64 64 #802020 \"K\" \"Boss\"\n" +
         "icon " + ui + "tool_recover.png 64 64 #30a060 \"HP\" \"Heal\"\n" +
         "icon " + ui + "menu_button.png 64 64 #505a70 \"=\" \"\"\n" +
         "picture " + ui + "menu_body.png 104 300\n  round 0 0 104 300 14 #202430c0\nend\n" +
         "picture " + ui + "menu_items.png 104 300\n  text 52 150 14 #ffffff \"Menu\"\nend\n" +
         "icon " + ui + "sound_button.png 64 64 #3a6a9a \"~\" \"Sound\"\n" +
         "icon " + ui + "task_button.png 64 64 #7a5a2a \"!\" \"Tasks\"\n" +
         "picture " + ui + "task_badge.png 28 28\n  circle 14 14 13 #d02020\nend\n" +
         "picture " + ui + "tool_badge.png 28 28\n  circle 14 14 13 #d02020\nend\n" +
         "picture " + ui + "sound_off.png 64 64\n  line 8 8 56 56 6 #e03030\nend\n";
}

std::string smallSheetPictures() {
  return "picture " + kAnimation + "box_effect.png 96 64\n  star 32 32 26 #ffe080\n  star 80 16 14 #fff6a0\nend\n" +
         "picture " + kAnimation + "map_flower.png 64 64\n  circle 32 32 10 #e04080\n  circle 32 32 4 #ffe060\nend\n";
}

}  // namespace

std::vector<ContentFile> makeBoardArt() {
  std::vector<ContentFile> files = {
      {kAnimation + "shoe.plist", tokenSheet()},
      {kAnimation + "animation4.plist", triggerSheet()},
      {kAnimation + "dice.plist", diceSheet()},
      // "star": the ten stars that fall onto the token where a teleport sets it down
      {kAnimation + "box_effect.plist",
       sheet(kAnimation + "box_effect.png", {{"box_effect_glow", 0, 0, 64, 64}, {"star", 64, 0, 32, 32}})},
      {kAnimation + "map_flower.plist", sheet(kAnimation + "map_flower.png", {{"map_flower_bud", 0, 0, 64, 64}})},
      {kAnimation + "Ani.plist", animations()},
      {kAnimation + "EffectAni.plist", effectAnimations()},
      {kActions + "chooseWayDirSprite.plist", arrowDescriptions()},
      {"UI/uiScript/script_chessboard.plist", interfaceScript()},
  };
  for (const ScenerySheet& s : kScenerySheets) files.push_back({kAnimation + s.sheet + ".plist", scenerySheet(s)});
  for (int face = 1; face <= 6; ++face) files.push_back({kActions + "shakeDiceAct" + n(face) + ".plist", dieScript(face)});
  files.push_back({"pictures/board_pieces.pics", "# Written by the board content generator (tools/board); regenerate, do not edit.\n" +
                                                     tokenPictures() + triggerPictures() + dicePictures() + arrowPictures() +
                                                     interfacePictures() + smallSheetPictures() + sceneryPictures()});
  return files;
}

}  // namespace board_content
