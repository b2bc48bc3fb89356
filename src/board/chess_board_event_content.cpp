// The contents of the board's events as the built-in event table holds them, their decoders, and
// the random event: the roll of its kind and entry, its attribute changes and what each kind does.
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/array.h"
#include "engine/base/dictionary.h"
#include "engine/base/string_object.h"
#include "src/board/chess_board.h"
#include "src/board/chess_board_ui.h"
#include "src/core/game_tools_random.h"
#include "src/core/game_tools_text.h"
#include "src/core/game_tools_values.h"
#include "src/core/shared_constants.h"
#include "src/core/utility_words.h"
#include "src/model/hero.h"
#include "src/save/rq_data_base.h"

namespace {

constexpr char kRed[] = "#FF0000";
constexpr char kNormal[] = "#EDD488";

// An attribute a random event changes: its key, the board bonuses it moves, its two words.
struct AttributeEvent {
    const char* key;
    HeroFlatBonus bonus;
    const char* raised;
    const char* lowered;
};

constexpr AttributeEvent kAttributeEvents[] = {
    {"max_hp", ADD_MAX_HP, "+event_max_hp", "-event_max_hp"},
    {"att", ADD_MAX_ATTACK, "+event_att", "-event_att"},
    {"speed", ADD_SPEED, "+add_speed", "-add_speed"},
    {"def", ADD_DEFEND, "+event_def", "-event_def"},
    {"break_def", ADD_BREAK_DEF, "+event_break_def", "-event_break_def"},
    {"crit", ADD_CRITICAL, "+event_crit", "-event_crit"},
    {"toughness", ADD_TOUGHNESS, "+event_toughness", "-event_toughness"},
    {"dodge", ADD_DODGE, "+event_dodge", "-event_dodge"},
    {"hit", ADD_HIT, "+event_hit", "-event_hit"},
};

// Null means the key is not an attribute, which is how the kind 0 roll tells attribute entries
// from shops, monsters and the rest. The pointer refers to the constant table and must not be
// deleted.
const AttributeEvent* attributeEvent(const std::string& key) {
    for (const AttributeEvent& event : kAttributeEvents) {
        if (key == event.key) return &event;
    }
    return nullptr;
}

// The decoders expect the part after the colon, sign first: "+(5,10)" for "att:+(5,10)".
std::string entryValue(const std::string& entry) { return GameTools::getSubStr(entry, ":", false); }

// The leading whole number of the text (digits only), 0 when there is none.
int leadingNumber(const std::string& text) { return std::atoi(text.c_str()); }

std::string word(const std::string& key) { return Utility::getWordWithFile(sDefaultWordFile, key); }

}  // namespace

std::string ChessBoard::entryKey(const std::string& entry) { return GameTools::getSubStr_endStr(entry, ":", 0); }

const engine::Dictionary* ChessBoard::getMapEventData(const std::string& path, int id) {
    (void)path;
    const engine::Dictionary* table = RQDataBase::sharedDataBase()->eventTable;
    if (table == nullptr) return nullptr;
    for (const auto& [key, value] : *table) {
        // Keys are compared by number, and the first match in table order wins. The result still
        // belongs to the table, and is null if the value is not a dictionary.
        if (GameTools::leadingInt(key) == id) return dynamic_cast<const engine::Dictionary*>(value.get());
    }
    return nullptr;
}

void ChessBoard::readEventContent(const std::string& path, int id, std::vector<std::string>& out) {
    const engine::Dictionary* entry = getMapEventData(path, id);
    const engine::String* content = entry ? entry->stringForKey("content") : nullptr;
    if (content == nullptr || content->length() == 0) {
        // Missing or empty content adds one empty string, whereas readEventMultiContent adds
        // nothing. Both append to out without clearing it.
        out.emplace_back();
        return;
    }
    for (std::string& piece : GameTools::splitArgString(content->getCString(), ",")) out.push_back(std::move(piece));
}

void ChessBoard::readEventMultiContent(const std::string& path, int id, std::vector<std::string>& out) {
    const engine::Dictionary* entry = getMapEventData(path, id);
    const auto* list = entry ? entry->objectAs<engine::Array>("content") : nullptr;
    if (list == nullptr) return;
    for (std::size_t i = 0; i < list->count(); ++i) {
        // Items that are not strings are skipped, so positions in out can differ from those in the
        // list.
        if (const auto* text = dynamic_cast<const engine::String*>(list->objectAtIndex(i))) out.emplace_back(text->getCString());
    }
}

// Reads a fixed signed amount: "-30" gives -30 and "+20%" gives 20, as reading stops at the first
// non-digit. A value without a sign gives 0.
int ChessBoard::decodeEventMode1(const std::string& entry) {
    const std::string value = entryValue(entry);
    if (value.empty()) return 0;
    if (value[0] == '-') return -leadingNumber(value.substr(1));
    if (value[0] == '+') return leadingNumber(value.substr(1));
    return 0;
}

// Rolls a signed amount from a range; a malformed range gives 0. Every call rolls again, so the
// caller must keep the result if the change and its text are to agree.
int ChessBoard::decodeEventMode2(const std::string& entry) {
    const std::string value = entryValue(entry);
    if (value.empty() || (value[0] != '+' && value[0] != '-')) return 0;
    const std::size_t open = value.find('(');
    const std::size_t close = value.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return 0;
    // For "+(5,10)" the brackets are at 1 and 6, so four characters, "5,10", are split into the
    // two bounds.
    const std::vector<std::string> bounds = GameTools::splitString(value.substr(open + 1, close - open - 1), ",");
    if (bounds.size() < 2) return 0;
    const int lo = leadingNumber(bounds[0]);
    const int hi = leadingNumber(bounds[1]);
    const int amount = GameTools::getIntRandom(lo, hi);
    return value[0] == '-' ? -amount : amount;
}

int ChessBoard::getRandomEventIndex(const std::string& key, const std::vector<std::string>& entries) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (ChessBoard::entryKey(entries[i]) == key) return static_cast<int>(i);
    }
    // A missing key gives 0, the same as a match on the first entry, so callers cannot tell them
    // apart.
    return 0;
}

int ChessBoard::getRandomEventIndexByEventType(int kind, const std::vector<std::string>& entries) {
    // Indexed by kind; the empty first item fills the place of kind 0, which is handled before the
    // lookup.
    static constexpr const char* kKindKeys[] = {"", "shop", "diamond", "monster", "tool", "money"};
    if (kind == 0) {
        std::vector<int> attributes;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // Collects indexes into entries, not entries. For shop, att and def the list is {1,
            // 2}, and the roll picks one of those two.
            if (attributeEvent(ChessBoard::entryKey(entries[i]))) attributes.push_back(static_cast<int>(i));
        }
        if (attributes.empty()) return 0;
        return attributes[static_cast<std::size_t>(GameTools::getIntRandom(static_cast<int>(attributes.size())))];
    }
    if (kind >= 1 && kind <= 5) return getRandomEventIndex(kKindKeys[kind], entries);
    return 0;
}

// Prepares the event's text and, for kind 0, changes the attributes at once, because
// setEventEffect needs the sign. The other kinds act later, in handleRandomEvent.
void ChessBoard::handleRandomEvent_first(const std::string& entry) {
    switch (randomEventKind) {
        case 1: eventWord = std::string(kRed) + word("event_shop") + kNormal; return;
        case 2: eventWord = word("event_diamond"); return;
        case 3: eventWord = word("event_monster"); return;
        case 4: eventWord = word("tool"); return;
        case 5: eventWord = word("money"); return;
        case 0: break;
        default: return;
    }
    const std::string key = ChessBoard::entryKey(entry);
    const AttributeEvent* attribute = attributeEvent(key);
    if (attribute == nullptr || hero == nullptr) {
        attChangeSign = 0;
        return;
    }
    const int d = decodeEventMode2(entry);
    // For maximum HP the rolled number is a percentage, shown as such below, and getAddMaxHp turns
    // it into the amount to add. Other attributes use it as it is.
    const int add = attribute->bonus == ADD_MAX_HP ? getAddMaxHp(d) : d;
    for (int position = 0; position < 3; ++position) {
        RQHero* member = hero->getTeamMember(position);
        if (member == nullptr) continue;
        if (attribute->bonus == ADD_MAX_ATTACK) {
            // Both attack bonuses move together and neither ends below 1: 8 with d = -5 becomes 3,
            // and 3 becomes -2 and then 1. The other bonuses have no such floor.
            for (HeroFlatBonus bonus : {ADD_MAX_ATTACK, ADD_MIN_ATTACK}) {
                int& value = member->levelAdd[bonus];
                value += d;
                if (value < 1) value = 1;
            }
        } else {
            member->levelAdd[attribute->bonus] += add;
        }
        member->isChanged = true;
    }
    // A lower maximum can leave the hero's current HP above it: 500 with a new maximum of 450 is
    // cut to 450.
    if (attribute->bonus == ADD_MAX_HP && hero->getHp() < hero->getCurrentHp()) hero->setCurrentHp(hero->getHp());
    std::string shown = std::to_string(std::abs(d));
    if (attribute->bonus == ADD_MAX_HP) shown += "%";
    // A d of 0 takes the lowered side here, in the sign and in the buff.
    std::string text = word(d > 0 ? attribute->raised : attribute->lowered);
    const std::size_t at = text.find('@');
    // The first '@' gives way to the number in red, after which the normal colour returns. A d of
    // -7 inserts "#FF00007#EDD488".
    if (at != std::string::npos) text.replace(at, 1, kRed + shown + kNormal);
    eventWord = text;
    attChangeSign = d > 0 ? 1 : 2;
    // The buff is only noted here; setEventEffectActOver adds it once the effect has been cleared.
    if (boardUI) boardUI->pendingBuffKind = d > 0 ? 4 : 1;
}

// Acts on the entry's key, not on randomEventKind, so the entry passed must be the one that was
// rolled.
void ChessBoard::handleRandomEvent(const std::string& entry) {
    const std::string key = ChessBoard::entryKey(entry);
    if (key == "shop") {
        enterShop();
        handleEventOver();
    } else if (key == "diamond" || key == "tool" || key == "money") {
        // Unlike the other branches, this one does not call handleEventOver itself after opening
        // the lottery.
        const std::vector<std::string> lines = GameTools::splitString(entry, "(", ")");
        createLotteryUI(key == "diamond" ? 1 : key == "tool" ? 4 : 0, true, true);
        decodeEventMode3(lines);
    } else if (key == "monster") {
        enterFight(curLevel, 1);
        handleEventOver();
    } else {
        // Attribute entries arrive here with their change already made by handleRandomEvent_first,
        // so only the event's end is left.
        handleEventOver();
    }
}
