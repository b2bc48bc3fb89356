/*
 * Writes the fields of battle video records and checks them when they are read. BattleVideoRecord
 * grows a single string, and its calls return the record itself so that they can be chained. On
 * the reading side, parseOpcode and fieldCount allow a record to be rejected before its fields are
 * used.
 */
#include "src/battle/battle_video.h"

#include <cstdio>

namespace battle_video {

// A default text stream writes a float as printf's "%g" writes the widened double (six significant
// digits, general notation); snprintf gives the same text without building a stream per number.
std::string formatFloat(float value) {
    // Six significant digits with sign, point and exponent, as in "-1.17549e-38", fit well within
    // 32 characters.
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return std::string(text, length > 0 ? static_cast<std::size_t>(length) : 0);
}

bool parseOpcode(const std::string& field, int& opcode) {
    if (field == "-1") {
        opcode = kStep;
        return true;
    }
    for (int code = kCast; code <= kDie; ++code) {
        if (field == std::to_string(code)) {
            opcode = code;
            return true;
        }
    }
    // The caller's opcode is left unchanged here.
    return false;
}

int fieldCount(int opcode) {
    switch (opcode) {
        case kStep: return 1;
        case kKill: case kDodge: case kBlock: return 3;
        case kCast: case kPassive: case kHit: case kBuffTrigger: case kBuffDisappear: case kDie: return 4;
        case kValueChange: case kHpChange: case kSpChange: return 5;
        case kAddBuff: return 6;
        default: return 0;
    }
}

}  // namespace battle_video

// For example, BattleVideoRecord(2, 1).number(0.5f).finish() gives "2,1,0.5;", the three fields
// fieldCount(2) asks for.
BattleVideoRecord::BattleVideoRecord(int opcode, int side) : text_(std::to_string(opcode)) {
    text_ += ',';
    text_ += std::to_string(side);
}

BattleVideoRecord& BattleVideoRecord::integer(int value) {
    text_ += ',';
    text_ += std::to_string(value);
    return *this;
}

BattleVideoRecord& BattleVideoRecord::flag(bool value) { return integer(value ? 1 : 0); }

BattleVideoRecord& BattleVideoRecord::number(float value) {
    text_ += ',';
    text_ += battle_video::formatFloat(value);
    return *this;
}

BattleVideoRecord& BattleVideoRecord::text(const std::string& value) {
    text_ += ',';
    text_ += value;
    return *this;
}
