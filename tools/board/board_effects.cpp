#include "tools/board/board_effects.h"

#include <string>

#include "tools/board/plist_text.h"

namespace board_content {

namespace {

constexpr char kImages[] = "ChessBoardRes/images/";
constexpr char kActions[] = "ChessBoardRes/actions/";

std::string n(int value) { return std::to_string(value); }

// Gives the entry its actions in one sequence to run, closed by the board's end call when `ends`.
void runInSequence(Plist& entry, const std::vector<Plist>& actions, bool ends) {
  std::vector<Plist> list = actions;
  if (ends) list.emplace_back("ActOver()");
  std::string sequence = "Sequence(";
  for (std::size_t i = 0; i < list.size(); ++i) sequence += (i ? ",Item " : "Item ") + n(static_cast<int>(i));
  list.emplace_back(sequence + ")");
  entry["actions"] = Plist::array(list);
  entry["runAction"] = "Item " + n(static_cast<int>(list.size()) - 1);
}

// An event animation: one picture that pops up over the token and fades, and the wait before
// the board's end call.
std::string eventAnimation(const std::string& picture, const std::string& seconds) {
  Plist file = Plist::dict();
  Plist& node = file["01"];
  node["nodeType"] = "sprite";
  node["texturePath"] = std::string(kImages) + picture;
  node["position"] = "480,360";
  node["tag"] = 1;
  node["zOrder"] = 1;
  node["action"] = "(sequence:(scaleTo:0.2,1.3);(scaleTo:0.1,1);(fadeTo:0.4,0))";
  file["param"]["time"] = seconds;
  file["param"]["bolResetData"] = "0";
  return file.document();
}

// A sprite description of one picture with its own actions; `ends` closes them with the one end
// call the board waits for.
std::string effectSprite(const std::string& picture, const std::vector<Plist>& actions, bool ends) {
  Plist file = Plist::dict();
  Plist& entry = file["a_effect"];
  entry["type"] = "Sprite";
  entry["spriteImage"] = std::string(kImages) + picture;
  entry["z"] = 0;
  entry["initProperty"]["pos"] = "{0,0}";
  runInSequence(entry, actions, ends);
  return file.document();
}

// An action file for the token: its actions, ending with the end call when `ends`.
std::string tokenAction(const std::vector<Plist>& actions, bool ends) {
  Plist file = Plist::dict();
  runInSequence(file, actions, ends);
  return file.document();
}

// An idle effect that repeats for as long as its square shows.
std::string idleSprite(const std::string& picture) {
  Plist file = Plist::dict();
  Plist& entry = file["a_idle"];
  entry["type"] = "Sprite";
  entry["spriteImage"] = std::string(kImages) + picture;
  entry["z"] = 0;
  entry["initProperty"]["pos"] = "{0,0}";
  entry["actions"] = Plist::array({"FadeTo(0.6,90)", "FadeTo(0.6,255)", "Sequence(Item 0,Item 1)", "RepeatForever(Item 2)"});
  entry["runAction"] = "Item 3";
  return file.document();
}

// The control dice's six faces (children 1 to 6) and the marker (child 7) over the chosen one.
std::string controlDiceFaces() {
  Plist file = Plist::dict();
  for (int face = 1; face <= 6; ++face) {
    Plist& entry = file["face" + n(face)];
    entry["type"] = "Sprite";
    entry["spriteName"] = "dice_" + n(face);
    entry["z"] = 0;
    entry["initProperty"]["pos"] = "{" + n(30 + (face - 1) * 70) + ",0}";
    entry["initProperty"]["tag"] = face;
  }
  Plist& marker = file["marker"];
  marker["type"] = "Sprite";
  marker["spriteImage"] = std::string(kImages) + "control_marker.png";
  marker["z"] = 1;
  marker["initProperty"]["pos"] = "{30,0}";
  marker["initProperty"]["tag"] = 7;
  return file.document();
}

// A burst picture: a coloured disc with a glyph.
std::string burst(const std::string& path, const char* colour, const char* glyph) {
  return "picture " + path + " 128 128\n  rgrad 0 0 128 128 64 " + colour + " #00000000\n  star 64 64 40 #fff8d0\n"
         "  text 64 64 36 #402000 \"" + glyph + "\"\nend\n";
}

// A number atlas: ". / 0 1 ... 9 : ;" in 14 cells of 32 x 39 pixels; ":" and ";" spell "HP"/"SP".
std::string numberAtlas(const std::string& path, const char* colour, const char* first, const char* second) {
  const char* glyphs[14] = {"+", "-", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", first, second};
  std::string out = "picture " + path + " 448 39\n";
  for (int i = 0; i < 14; ++i) out += "  text " + n(16 + 32 * i) + " 20 28 " + colour + " \"" + glyphs[i] + "\"\n";
  return out + "end\n";
}

std::string hudPictures() {
  std::string out = "# Written by the board content generator (tools/board); regenerate, do not edit.\n";
  out += "picture ChessBoardRes/ChessBoardUI/tip_bg.png 560 80\n  round 0 0 560 80 18 #201408e0\n"
         "  frame 2 2 556 76 16 3 #d8b860\nend\n";
  out += "picture ChessBoardRes/ChessBoardUI/bless_gray.png 64 64\n  round 4 4 56 56 12 #707070\n"
         "  star 32 32 20 #a0a0a0\nend\n";
  out += "picture ChessBoardRes/images/qipan.png 64 64\n  round 4 4 56 56 12 #802020\n  text 32 32 22 #ffffff \"K\"\nend\n";
  out += "picture ChessBoardRes/images/control_marker.png 64 64\n  frame 2 2 60 60 10 4 #ffe040\nend\n";
  // The swap icon stands 286 pixels right of the hero's frame at its 0.75 scale: 40 pixels wide, its
  // touch rectangle starts right of the frame's skill button.
  out += "picture UIImages/tihuan.png 40 40\n  circle 20 20 18 #3070c0\n  text 20 20 18 #ffffff \"<>\"\nend\n";
  const char* buffColours[5] = {"#d8a818", "#803030", "#a06020", "#30a050", "#4080e0"};
  const char* buffGlyphs[5] = {"$", "v", "T", "XP", "^"};
  out += "picture UIImages/icon_buff.png 235 47\n";
  for (int k = 0; k < 5; ++k) {
    out += "  round " + n(47 * k + 2) + " 2 43 43 8 " + buffColours[k] + "\n";
    out += "  text " + n(47 * k + 23) + " 23 " + (k == 3 ? "16" : "22") + " #ffffff \"" + buffGlyphs[k] + "\"\n";
  }
  out += "end\n";
  out += numberAtlas("UIImages/att_num_1.png", "#4090ff", "S", "P");
  out += numberAtlas("UIImages/att_num_2.png", "#30d060", "H", "P");
  out += numberAtlas("UIImages/att_num_3.png", "#ff4040", "H", "P");
  out += burst(std::string(kImages) + "effect_reward.png", "#ffd040ff", "*");
  out += burst(std::string(kImages) + "effect_boss.png", "#a02020ff", "!");
  out += burst(std::string(kImages) + "effect_cure.png", "#804080ff", "v");
  out += burst(std::string(kImages) + "effect_bless.png", "#60a0ffff", "^");
  out += burst(std::string(kImages) + "effect_fight.png", "#c06030ff", "X");
  out += burst(std::string(kImages) + "effect_hurt.png", "#ff3030ff", "-");
  out += burst(std::string(kImages) + "effect_recover.png", "#30c070ff", "+");
  out += "picture ChessBoardRes/images/effect_glow.png 96 96\n  rgrad 0 0 96 96 48 #fff0a0c0 #fff0a000\nend\n";
  out += "picture ChessBoardRes/images/effect_sparkle.png 96 96\n  star 48 48 30 #fffff0\n  star 20 24 10 #ffe060\n"
         "  star 76 70 12 #ffe060\nend\n";
  out += "picture ChessBoardRes/images/effect_ring.png 96 96\n  frame 8 8 80 80 40 6 #80c0ffc0\nend\n";
  return out;
}

}  // namespace

std::vector<ContentFile> makeBoardEffects() {
  std::vector<ContentFile> files;
  const std::string effect = "ChessBoardRes/event_effect/";
  files.emplace_back(effect + "xyzA.act", eventAnimation("effect_reward.png", "0.8"));
  files.emplace_back(effect + "BossA.act", eventAnimation("effect_boss.png", "1.0"));
  files.emplace_back(effect + "zzA.act", eventAnimation("effect_cure.png", "0.8"));
  files.emplace_back(effect + "zfA.act", eventAnimation("effect_bless.png", "0.8"));
  files.emplace_back(effect + "fA.act", eventAnimation("effect_fight.png", "0.8"));
  files.emplace_back(effect + "xjA.act", eventAnimation("effect_hurt.png", "0.6"));
  files.emplace_back(effect + "zlA.act", eventAnimation("effect_recover.png", "0.8"));

  const std::string actions = kActions;
  const std::vector<Plist> glow = {"FadeTo(0.3,120)", "FadeTo(0.3,255)"};
  const std::vector<Plist> sparkle = {"ScaleTo(0.3,1.3)", "RotateBy(0.3,90)", "ScaleTo(0.2,1)"};
  // Each pair ends once: the picture over the token carries the end call.
  files.emplace_back(actions + "boxEffectSprite1.plist", effectSprite("effect_glow.png", glow, false));
  files.emplace_back(actions + "boxEffectSprite.plist", effectSprite("effect_sparkle.png", sparkle, true));
  files.emplace_back(actions + "blessEffectSprite1.plist", effectSprite("effect_glow.png", glow, false));
  files.emplace_back(actions + "blessEffectSprite2.plist", effectSprite("effect_bless.png", sparkle, true));
  files.emplace_back(actions + "recoverEffectSprite1.plist", effectSprite("effect_glow.png", glow, false));
  files.emplace_back(actions + "recoverEffectSprite2.plist", effectSprite("effect_recover.png", sparkle, true));
  // A teleport's departure ends with the token's fade, its arrival with the token's return.
  files.emplace_back(actions + "passEffectSprite1.plist", effectSprite("effect_ring.png", {"ScaleTo(0.5,1.5)", "FadeTo(0.2,0)"}, false));
  files.emplace_back(actions + "passEffectSprite2.plist", effectSprite("effect_sparkle.png", {"RotateBy(0.7,180)"}, false));
  files.emplace_back(actions + "passBeforeShoeAct.plist", tokenAction({"FadeTo(0.5,0)", "Delay(0.2)"}, true));
  files.emplace_back(actions + "passAfterShoeAct.plist", tokenAction({"FadeTo(0.4,255)", "Delay(0.1)"}, true));
  files.emplace_back(actions + "small_boss_effect.plist", idleSprite("effect_ring.png"));
  files.emplace_back(actions + "big_boss_effect.plist", idleSprite("effect_glow.png"));
  files.emplace_back(actions + "boss_icon_Effect.plist", tokenAction({"ScaleTo(0.2,1.3)", "ScaleTo(0.2,1)"}, false));
  files.emplace_back(actions + "controlDiceSprite.plist", controlDiceFaces());
  files.emplace_back("pictures/board_hud.pics", hudPictures());
  return files;
}

}  // namespace board_content
