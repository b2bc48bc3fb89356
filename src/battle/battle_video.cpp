#include "src/battle/battle_video.h"

#include "src/core/game_tools_text.h"

namespace battle_video {

std::string formatFloat(float value) { return GameTools::ConvertToString<float>(value); }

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
