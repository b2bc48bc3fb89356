// One check of the built pack against every name the game asks it for, found where the names are
// written: the string literals of src/ that are asset paths or file names, the word keys, sprite
// entries and sprite frames the code reads by a literal name or a prefix and a drawn number, and
// the pictures, sprites, scripts, sounds, frames and word keys that the shipped scripts, layouts
// and animation files name, and every member of every family of names the code builds from parts
// (src/core/name_families.h), in the folder its reader opens. A name that is missing fails here,
// not as a blank spot in the game.
#include "content_pack.h"

#include "src/core/name_families.h"
#include "src/screens/front/board_fight_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace content_test {
namespace {

namespace fs = std::filesystem;

// Names the code writes that no pack holds: files made at run time beside the save or in the
// writable folder, and names handed to readers that open no file.
const std::set<std::string> kNotInThePack = {
    // the arena's rival files and the network's offline queue, beside the account's save
    "npcPractice.json", "npcDefeated.json", "Comchan.json", "ComPlay.json", "ComMisc.json",
    // handed to readers that take a built-in table instead and open no file: the board's events
    // and its map list
    "ChessBoardRes/event/event.plist", "mapConfig.plist",
    // the label panel's name for the skill texts loaded at start from word/SkillDescribe.json
    "word/SkillDescribe.plist",
    // the names of a map row that no reader uses
    "18-1.map", "18-2.map", "18-3.map",
};

const std::regex kAssetName(R"(^[A-Za-z0-9_][A-Za-z0-9_ ./+-]*\.(png|jpg|plist|sprite|json|mp3|wav|act|map|ttf)$)");

bool looksLikeAsset(const std::string& text) { return std::regex_match(text, kAssetName); }

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The source with its comments and raw strings blanked, so only code and plain literals remain.
std::string codeOnly(const std::string& text) {
  std::string out = text;
  std::size_t i = 0;
  auto blank = [&](std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to && k < out.size(); ++k)
      if (out[k] != '\n') out[k] = ' ';
  };
  while (i < text.size()) {
    if (text.compare(i, 2, "//") == 0) {
      const std::size_t end = text.find('\n', i);
      blank(i, end);
      i = end == std::string::npos ? text.size() : end;
    } else if (text.compare(i, 2, "/*") == 0) {
      const std::size_t end = text.find("*/", i + 2);
      blank(i, end == std::string::npos ? text.size() : end + 2);
      i = end == std::string::npos ? text.size() : end + 2;
    } else if (text.compare(i, 2, "R\"") == 0 && (i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1])))) {
      const std::size_t open = text.find('(', i);
      const std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
      const std::size_t end = text.find(close, open);
      blank(i, end == std::string::npos ? text.size() : end + close.size());
      i = end == std::string::npos ? text.size() : end + close.size();
    } else if (text[i] == '"' || text[i] == '\'') {
      const char quote = text[i++];
      while (i < text.size() && text[i] != quote && text[i] != '\n') i += text[i] == '\\' ? 2 : 1;
      ++i;
    } else {
      ++i;
    }
  }
  return out;
}

// A shipped property list or JSON file, whichever its text is; an empty object when it is neither.
Json document(const std::string& file) {
  const std::string text = readAsset(file);
  if (text.rfind("<?xml", 0) == 0 || text.rfind("<plist", 0) == 0) return plist(file);
  Json value = Json::parse(text, nullptr, false);
  return value.is_discarded() ? Json::object() : value;
}

// The folders the code opens names in: its literals that name a folder ("UIImages/", "word/").
std::vector<std::string> readerFolders();

// What the built pack holds: its files, the frames of its frame sheets, the entries of its
// sprite files and the keys of its word lists.
class Pack {
 public:
  Pack() {
    for (const auto& entry : fs::recursive_directory_iterator(RQ_ASSET_BUILD_DIR)) {
      if (entry.is_regular_file()) files_.push_back(fs::relative(entry.path(), RQ_ASSET_BUILD_DIR).generic_string());
    }
    sorted_ = files_;
    std::sort(sorted_.begin(), sorted_.end());
    folders_.push_back("");
    for (const std::string& folder : readerFolders()) folders_.push_back(folder);
    for (const std::string& file : files_) {
      byName_[fs::path(file).filename().string()].push_back(file);
      if (file.size() > 6 && file.compare(file.size() - 6, 6, ".plist") == 0) {
        const Json sheet = document(file);
        if (sheet.is_object() && sheet.contains("frames") && sheet["frames"].is_object())
          for (const auto& [name, frame] : sheet["frames"].items()) frames_.insert(name);
      }
    }
  }
  const std::vector<std::string>& files() const { return files_; }
  // The file of that path from the pack's root, or in one of the folders the code opens names
  // in; sounds only in the sound folders. A name found under some other folder does not count.
  std::string find(const std::string& name) const {
    const bool sound = fs::path(name).extension() == ".wav" || fs::path(name).extension() == ".mp3";
    for (const std::string& folder : folders_) {
      if (sound && !folder.empty() && folder.rfind("sound/", 0) != 0) continue;
      if (std::binary_search(sorted_.begin(), sorted_.end(), folder + name)) return folder + name;
    }
    return "";
  }
  bool has(const std::string& name) const {
    if (kNotInThePack.count(name)) return true;
    const std::string file = find(name);
    return !file.empty() && !removed(file);
  }
  // A file at exactly that path from the pack's root.
  bool hasExactly(const std::string& path) const {
    return !removed(path) && std::binary_search(sorted_.begin(), sorted_.end(), path);
  }
  bool hasFrame(const std::string& name) const { return frames_.count(name) != 0; }
  bool hasFrameIn(const std::string& sheet, const std::string& name) const {
    if (removed(sheet + ":" + name)) return false;
    const Json frames = loaded(sheet);
    return frames.contains("frames") && frames["frames"].contains(name);
  }
  bool hasSpriteEntry(const std::string& spriteFile, const std::string& entry) const {
    if (removed(spriteFile + ":" + entry)) return false;
    const Json sprite = loaded("ChessBoardRes/sprite/" + spriteFile);
    return sprite.contains("mapSpriteData") && sprite["mapSpriteData"].contains(entry);
  }
  bool hasWord(const std::string& wordFile, const std::string& key) const {
    if (removed(wordFile + ":" + key)) return false;
    // The label panel is handed "word/SkillDescribe.plist" for the texts read from the JSON list.
    const std::string file = wordFile.rfind("word/", 0) == 0 ? wordFile.substr(5) : wordFile;
    const Json words = loaded("word/" + (file == "SkillDescribe.plist" ? std::string("SkillDescribe.json") : file));
    return words.is_object() && words.contains(key);
  }
  // Plants a fault: the pack as if that file (or "list:key", "sprite file:entry") were gone.
  void remove(const std::string& name) { removed_.insert(name); }

 private:
  Json loaded(const std::string& name) const {
    auto cached = cache_.find(name);
    if (cached != cache_.end()) return cached->second;
    return cache_[name] = hasExactly(name) ? document(name) : Json::object();
  }

  bool removed(const std::string& name) const { return removed_.count(name) != 0; }

  std::vector<std::string> files_;
  std::vector<std::string> sorted_;
  std::vector<std::string> folders_;
  std::set<std::string> removed_;
  std::map<std::string, std::vector<std::string>> byName_;
  std::set<std::string> frames_;
  mutable std::map<std::string, Json> cache_;
};

// The literals in a stretch of code, in order.
std::vector<std::string> literalsIn(const std::string& code) {
  static const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
  std::vector<std::string> out;
  for (std::sregex_iterator it(code.begin(), code.end(), literal), end; it != end; ++it) out.push_back((*it)[1].str());
  return out;
}

// The arguments of every call of `function` in the code, up to the closing parenthesis.
std::vector<std::string> callArguments(const std::string& code, const std::string& function) {
  std::vector<std::string> out;
  for (std::size_t at = code.find(function + "("); at != std::string::npos; at = code.find(function + "(", at + 1)) {
    if (at > 0 && (std::isalnum(static_cast<unsigned char>(code[at - 1])) || code[at - 1] == '_')) continue;
    std::size_t i = at + function.size() + 1;
    int depth = 1;
    const std::size_t from = i;
    for (; i < code.size() && depth > 0; ++i) {
      if (code[i] == '"') {
        for (++i; i < code.size() && code[i] != '"'; i += code[i] == '\\' ? 2 : 1) {
        }
      } else if (code[i] == '(') {
        ++depth;
      } else if (code[i] == ')') {
        --depth;
      }
    }
    out.push_back(code.substr(from, i - from - 1));
  }
  return out;
}

// A word file named by a literal or by a constant of the file (or of the shared constants).
std::string wordFileOf(std::string argument, const std::map<std::string, std::string>& constants) {
  argument = std::regex_replace(argument, std::regex(R"(^\s+|\s+$|\.c_str\(\)|std::string\()"), "");
  if (argument.size() > 2 && argument.front() == '"') return argument.substr(1, argument.size() - 2);
  auto found = constants.find(argument);
  return found != constants.end() ? found->second : "";
}

struct SourceFile {
  std::string path;  // relative to the repository
  std::string code;
};

std::vector<SourceFile> gameSources() {
  const fs::path root = fs::path(RQ_TEST_FIXTURES) / ".." / "..";
  std::vector<SourceFile> out;
  for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".cpp" && extension != ".h") continue;
    out.push_back({fs::relative(entry.path(), root).generic_string(), codeOnly(readText(entry.path()))});
  }
  std::sort(out.begin(), out.end(), [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
  return out;
}

std::vector<std::string> readerFolders() {
  static const std::regex folder(R"(^[A-Za-z][A-Za-z0-9_ .-]*(/[A-Za-z0-9_ .-]+)*/$)");
  std::set<std::string> out;
  for (const SourceFile& file : gameSources())
    for (const std::string& literal : literalsIn(file.code))
      if (std::regex_match(literal, folder)) out.insert(literal);
  return {out.begin(), out.end()};
}

// Constants that hold a word file's name: `kWords[] = "x.plist"`, `kWords = "x.plist"`.
std::map<std::string, std::string> wordFileConstants(const std::string& code) {
  static const std::regex constant(R"re((\w+)(?:\[\])?\s*=\s*"([^"]+\.(?:plist|json))")re");
  std::map<std::string, std::string> out;
  for (std::sregex_iterator it(code.begin(), code.end(), constant), end; it != end; ++it) out[(*it)[1]] = (*it)[2];
  return out;
}

// Every name the code asks for, with where it asks.
struct Wanted {
  std::string kind;  // "file", "word", "sprite entry", "frame"
  std::string name;
  std::string detail;  // the word file or sprite file
  std::string where;
};

std::vector<Wanted> namesInTheCode() {
  std::vector<Wanted> out;
  const std::vector<SourceFile> sources = gameSources();
  std::map<std::string, std::string> shared;
  for (const SourceFile& file : sources)
    if (file.path == "src/core/shared_constants.h") shared = wordFileConstants(file.code);
  static const std::regex drawnNumber(
      R"re(^\s*"([^"]*)"\s*\+\s*std::to_string\(\s*GameTools::getIntRandom\(\s*(\d+)\s*,\s*(\d+)\s*\)\s*(?:\+\s*(\d+)\s*)?\)\s*(?:\+\s*"([^"]*)")?\s*\)?\s*$)re");
  static const std::regex wordWrapper(
      R"re((\w+)\(const std::string& key\)\s*\{\s*return\s+(?:Utility::)?getWordWithFile\(\s*([^,]+?)\s*,\s*key\s*\);)re");
  for (const SourceFile& file : sources) {
    // The families' stems and tails are names only once joined; their members are checked whole.
    if (file.path == "src/core/name_families.h") continue;
    for (const std::string& literal : literalsIn(file.code))
      if (looksLikeAsset(literal)) out.push_back({"file", literal, "", file.path});

    std::map<std::string, std::string> constants = shared;
    for (const auto& [name, value] : wordFileConstants(file.code)) constants[name] = value;
    auto wantWord = [&](const std::string& wordFile, const std::string& keyArgument) {
      if (wordFile.empty()) return;
      std::smatch drawn;
      const std::string key = std::regex_replace(keyArgument, std::regex(R"(^\s+|\s+$)"), "");
      if (key.size() > 2 && key.front() == '"' && key.back() == '"' && key.find('"', 1) == key.size() - 1) {
        out.push_back({"word", key.substr(1, key.size() - 2), wordFile, file.path});
      } else if (std::regex_match(key, drawn, drawnNumber)) {
        const int shift = drawn[4].matched ? std::stoi(drawn[4]) : 0;
        for (int n = std::stoi(drawn[2]); n <= std::stoi(drawn[3]); ++n)
          out.push_back({"word", drawn[1].str() + std::to_string(n + shift) + drawn[5].str(), wordFile, file.path});
      }
    };
    for (const std::string& arguments : callArguments(file.code, "getWordWithFile")) {
      const std::size_t comma = arguments.find(',');
      if (comma != std::string::npos) wantWord(wordFileOf(arguments.substr(0, comma), constants), arguments.substr(comma + 1));
    }
    for (std::sregex_iterator it(file.code.begin(), file.code.end(), wordWrapper), end; it != end; ++it) {
      const std::string wordFile = wordFileOf((*it)[2], constants);
      for (const std::string& arguments : callArguments(file.code, (*it)[1])) {
        if (arguments.find("const std::string&") == std::string::npos) wantWord(wordFile, arguments);
      }
    }
    for (const std::string& arguments : callArguments(file.code, "spriteWithSpriteFile")) {
      static const std::regex literalPair(R"re(^\s*"([^"]+\.sprite)"\s*,\s*"([^"]+)"\s*$)re");
      std::smatch pair;
      if (std::regex_match(arguments, pair, literalPair)) out.push_back({"sprite entry", pair[2], pair[1], file.path});
    }
    for (const char* function : {"createWithSpriteFrameName", "spriteFrameByName"}) {
      for (const std::string& arguments : callArguments(file.code, function))
        for (const std::string& name : literalsIn(arguments)) out.push_back({"frame", name, "", file.path});
    }
  }
  return out;
}

namespace nf = name_families;

// Every member of a family, as the name its reader opens.
std::vector<Wanted> membersOf(const nf::Family& family) {
  std::vector<Wanted> out;
  auto add = [&](const std::string& name) {
    switch (family.kind) {
      case nf::Kind::File: out.push_back({"exact file", std::string(family.where) + name, "", family.stem}); break;
      case nf::Kind::Word: out.push_back({"word", name, family.where, family.stem}); break;
      case nf::Kind::SpriteEntry: out.push_back({"sprite entry", name, family.where, family.stem}); break;
      case nf::Kind::Frame: out.push_back({"frame", name, family.where, family.stem}); break;
    }
  };
  if (&family == &nf::kBattleBackground) {
    std::set<int> backgrounds = {kArenaFightBackground, kTowerFightBackground};
    for (int map = 1; map <= 18; ++map) backgrounds.insert(boardFightBackground(map));
    for (int n : backgrounds) add(family.name(n));
    return out;
  }
  if (family.words != nullptr) {
    for (int i = 0; i < family.wordCount; ++i) add(family.name(family.words[i]));
    return out;
  }
  for (int n = family.first; n <= family.last; ++n) {
    if (family.secondFirst > family.secondLast) {
      add(family.name(n));
    } else {
      for (int m = family.secondFirst; m <= family.secondLast; ++m) add(family.name(n, m));
    }
  }
  return out;
}

std::vector<Wanted> namesOfTheFamilies() {
  std::vector<Wanted> out;
  for (const nf::Family* family : nf::kAll) {
    const std::vector<Wanted> members = membersOf(*family);
    out.insert(out.end(), members.begin(), members.end());
  }
  return out;
}

// Statements of src/ that build a name from a literal stem and a number themselves instead of
// through a family: a stem literal followed by "+ std::to_string(" where the statement also holds
// a file name's tail or hands the result to a reader of pictures, words or sprite entries.
std::vector<std::string> namesComposedOutsideTheFamilies() {
  static const std::regex stem(R"re("([A-Za-z_][A-Za-z0-9_ /]*)"\s*\+\s*std::to_string\()re");
  static const std::regex reader(
      R"re(\.(png|jpg|plist|sprite|json|mp3|wav|act|map)"|getWordWithFile\(|[wW]ord\(|spriteWithSpriteFile\(|spriteOf\(|Sprite::create\(|imageSprite\(|pictureSprite\(|playSysSoundEffect\(|addImage\()re");
  std::vector<std::string> out;
  for (const SourceFile& file : gameSources()) {
    if (file.path == "src/core/name_families.h") continue;
    std::size_t begin = 0;
    while (begin < file.code.size()) {
      std::size_t end = file.code.find_first_of(";{}", begin);
      if (end == std::string::npos) end = file.code.size();
      const std::string statement = file.code.substr(begin, end - begin);
      std::smatch found;
      if (std::regex_search(statement, found, stem) && std::regex_search(statement, reader))
        out.push_back(file.path + ": \"" + found[1].str() + "\" + n");
      begin = end + 1;
    }
  }
  return out;
}

// An animation file: each key an animation, each value its delay followed by its frame names.
bool isAnimationFile(const Json& document) {
  static const std::regex delay(R"(^[0-9]*\.?[0-9]+$)");
  if (!document.is_object() || document.empty()) return false;
  for (const auto& [name, list] : document.items()) {
    if (!list.is_array() || list.size() < 2) return false;
    for (const Json& element : list)
      if (!element.is_string()) return false;
    if (!std::regex_match(list[0].get<std::string>(), delay)) return false;
  }
  return true;
}

// Every name a shipped script, layout or animation file gives: file names anywhere in them, and
// the frames, sprite entries and word keys of the UI script entries, and the frames of the animations.
std::vector<Wanted> namesInTheScripts(const Pack& pack) {
  std::vector<Wanted> out;
  for (const std::string& file : pack.files()) {
    const bool isPlist = file.size() > 6 && file.compare(file.size() - 6, 6, ".plist") == 0;
    const bool isJson = file.size() > 5 && file.compare(file.size() - 5, 5, ".json") == 0;
    if ((!isPlist && !isJson) || file.rfind("word/", 0) == 0) continue;
    const Json shipped = document(file);
    if (isAnimationFile(shipped)) {
      for (const auto& [animation, list] : shipped.items())
        for (std::size_t i = 1; i < list.size(); ++i) out.push_back({"frame", list[i].get<std::string>(), "", file});
      continue;
    }
    std::function<void(const Json&)> walk = [&](const Json& value) {
      if (value.is_string()) {
        const std::string text = value.get<std::string>();
        // A particle file's picture may also lie beside it, where its reader looks first.
        if (looksLikeAsset(text)) out.push_back({"file", text, fs::path(file).parent_path().generic_string() + "/", file});
      } else if (value.is_array()) {
        for (const Json& element : value) walk(element);
      } else if (value.is_object()) {
        if (value.contains("type") && value["type"].is_string()) {
          auto text = [&](const char* key) { return value.contains(key) && value[key].is_string() ? value[key].get<std::string>() : ""; };
          if (!text("spriteName").empty()) out.push_back({"frame", text("spriteName"), "", file});
          if (!text("spriteFile").empty() && !text("spriteFile_spriteName").empty())
            out.push_back({"sprite entry", text("spriteFile_spriteName"), text("spriteFile"), file});
          if (text("type") == "LabelTTF" && text("wordString").empty() && !text("key").empty())
            out.push_back({"word", text("key"), text("wordFile").empty() ? "word.plist" : text("wordFile"), file});
        }
        for (const auto& [key, element] : value.items()) walk(element);
      }
    };
    walk(shipped);
  }
  return out;
}

std::vector<std::string> missingOf(const Pack& pack, const std::vector<Wanted>& wanted) {
  std::set<std::string> missing;
  for (const Wanted& w : wanted) {
    bool present = true;
    if (w.kind == "file") present = pack.has(w.name) || (!w.detail.empty() && pack.hasExactly(w.detail + w.name));
    if (w.kind == "exact file") present = pack.hasExactly(w.name);
    if (w.kind == "frame") present = w.detail.empty() ? pack.hasFrame(w.name) : pack.hasFrameIn(w.detail, w.name);
    if (w.kind == "sprite entry") present = pack.hasSpriteEntry(w.detail, w.name);
    if (w.kind == "word") present = pack.hasWord(w.detail, w.name);
    if (!present) missing.insert(w.kind + " " + (w.detail.empty() ? "" : w.detail + ":") + w.name + " (" + w.where + ")");
  }
  return {missing.begin(), missing.end()};
}

TEST(PackNames, EveryNameTheCodeAsksForIsInThePack) {
  const Pack pack;
  const std::vector<Wanted> wanted = namesInTheCode();
  EXPECT_GT(wanted.size(), 500u) << "the scan of src/ found too few names to be working";
  for (const std::string& missing : missingOf(pack, wanted)) ADD_FAILURE() << "missing " << missing;
}

TEST(PackNames, EveryMemberOfEveryComposedFamilyIsInItsReadersFolder) {
  const Pack pack;
  const std::vector<Wanted> wanted = namesOfTheFamilies();
  for (const std::string& missing : missingOf(pack, wanted)) ADD_FAILURE() << "missing " << missing;
}

TEST(PackNames, TheCodeComposesNamesOnlyThroughTheFamilies) {
  for (const std::string& site : namesComposedOutsideTheFamilies())
    ADD_FAILURE() << site << " builds a name outside src/core/name_families.h";
}

TEST(PackNames, TheCheckWalksEveryFamilyDeclared) {
  const std::string header =
      readText(fs::path(RQ_TEST_FIXTURES) / ".." / ".." / "src" / "core" / "name_families.h");
  static const std::regex declared(R"(inline constexpr Family (k\w+)\{)");
  const auto count = std::distance(std::sregex_iterator(header.begin(), header.end(), declared), std::sregex_iterator());
  EXPECT_EQ(count, std::ptrdiff_t(std::size(nf::kAll))) << "a family missing from kAll is never checked";
}

TEST(PackNames, TheFamiliesSpanTheTablesThatDriveThem) {
  const Json skills = gameTable("gnenij.sprite");
  EXPECT_EQ(nf::kSkillIcon.last, int(skills.size())) << "one icon per skill and the empty icon";
  EXPECT_EQ(nf::kSkillText.last, int(skills.size()) - 1) << "a text for every skill but the plain attack";
  EXPECT_EQ(nf::kItemIcon.last, int(gameTable("ujoad.sprite").size())) << "an icon for every item";
  int highestType = 0;
  int highestProfession = 0;
  const Json pieces = gameTable("iebgnauhz.sprite");
  for (const auto& [id, row] : pieces.items()) {
    highestType = std::max(highestType, number(row, "equipmenttype"));
    highestProfession = std::max(highestProfession, number(row, "profession"));
  }
  EXPECT_EQ(nf::kEquipmentIcon.last, highestType);
  EXPECT_EQ(nf::kEquipmentIcon.secondLast, highestProfession);
  EXPECT_EQ(nf::kEquipmentProfession.last, highestProfession);
  EXPECT_EQ(nf::kPortrait.last, 2 * highestProfession + 1);
  EXPECT_EQ(nf::kHeroPicture.last, 2 * highestProfession + 2);
  EXPECT_EQ(nf::kProfessionName.last, highestProfession + 1);
  EXPECT_EQ(nf::kGradeName.last, nf::kGradeBadge.last) << "every grade has a name and a badge";
  int monsterTypes = 0;
  const Json monsters = gameTable("uwiaug.sprite");
  for (const auto& [id, row] : monsters.items())
    monsterTypes = std::max(monsterTypes, number(row, "monstertype"));
  EXPECT_EQ(nf::kMonsterBadge.last, monsterTypes);
  for (int map = 1; map <= 18; ++map) {
    EXPECT_GE(boardFightBackground(map), nf::kBattleBackground.first) << map;
    EXPECT_LE(boardFightBackground(map), nf::kBattleBackground.last) << map;
  }
}

TEST(PackNames, ARemovedMemberOfAnyFamilyFailsTheCheck) {
  // Planted faults: each family's first and last member taken out of the pack in turn.
  const Pack whole;
  for (const nf::Family* family : nf::kAll) {
    const std::vector<Wanted> members = membersOf(*family);
    ASSERT_FALSE(members.empty()) << family->stem;
    for (const Wanted* member : {&members.front(), &members.back()}) {
      Pack pack = whole;
      pack.remove(member->detail.empty() ? member->name : member->detail + ":" + member->name);
      EXPECT_EQ(missingOf(pack, members).size(), 1u) << member->name << " of " << member->detail;
    }
  }
}

TEST(PackNames, EveryNameTheShippedScriptsGiveIsInThePack) {
  const Pack pack;
  const std::vector<Wanted> wanted = namesInTheScripts(pack);
  EXPECT_GT(wanted.size(), 500u) << "the scan of the scripts found too few names to be working";
  for (const std::string& missing : missingOf(pack, wanted)) ADD_FAILURE() << "missing " << missing;
}

}  // namespace
}  // namespace content_test
