#pragma once

#include <string>
#include <vector>

// The battle video is a plain-text transcript of a simulated battle's presentation calls: records
// of fields joined by ",", each closed by ";", with no other separator. Field 1 is the opcode
// ("-1" a new playback step, "0" to "12" an operation), field 2 the side (0 hero, 1 enemy) and the
// last field the time in seconds from the start of the current step.
namespace battle_video {

enum Opcode {
    kStep = -1,
    kCast = 0,
    kPassive = 1,
    kKill = 2,
    kHit = 3,
    kDodge = 4,
    kBlock = 5,
    kAddBuff = 6,
    kBuffTrigger = 7,
    kBuffDisappear = 8,
    kValueChange = 9,
    kHpChange = 10,
    kSpChange = 11,
    kDie = 12,
};

inline constexpr const char* kStepMarker = "-1;";

// Floats as a default text stream writes them: general notation, six significant digits.
std::string formatFloat(float value);

// The opcode of a record's first field: only the exact texts "-1" to "12" count ("07" and " 7" do
// not); false for anything else.
bool parseOpcode(const std::string& field, int& opcode);
// How many fields a record of the opcode has, opcode included.
int fieldCount(int opcode);

}  // namespace battle_video

// One record being written: opcode and side first, then each field in order.
class BattleVideoRecord {
public:
    BattleVideoRecord(int opcode, int side);
    BattleVideoRecord& integer(int value);
    BattleVideoRecord& flag(bool value);
    BattleVideoRecord& number(float value);
    // Written unchanged; it must hold neither "," nor ";".
    BattleVideoRecord& text(const std::string& value);
    // The record with its closing ";".
    std::string finish() const { return text_ + ";"; }

private:
    std::string text_;
};
