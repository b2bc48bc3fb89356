#pragma once

// Names the game builds at run time from a stem, a number (or one of a few words) and a tail:
// pictures, sounds, scripts, word keys and sprite entries. Each family says where its reader
// looks the name up and which numbers the code can pass, so the code builds its names here and
// the pack check walks every member of every family in the reader's own folder.

#include <array>
#include <string>

namespace name_families {

enum class Kind {
    File,         // a file, at `where` + the name
    Word,         // a key of the word list `where` (read by Utility::getWordWithFile or the JSON lists)
    SpriteEntry,  // an entry of the sprite file `where`
    Frame,        // a frame of the sheet `where`, registered in the frame cache by name
};

struct Family {
    Kind kind;
    const char* where;
    const char* stem;
    const char* tail;
    int first;  // the numbers the code passes, first..last
    int last;
    // A second number written after the first (the equipment icons: type, then profession),
    // none when secondFirst > secondLast.
    int secondFirst = 0;
    int secondLast = -1;
    // Words in place of the numbers (the arena's pages), none when null.
    const char* const* words = nullptr;
    int wordCount = 0;
    // The number written with at least this many digits, zeros in front ("light01").
    int digits = 0;

    bool holds(int n) const { return n >= first && n <= last; }
    std::string name(int n) const { return std::string(stem) + padded(n) + tail; }
    std::string name(int n, int second) const {
        return std::string(stem) + std::to_string(n) + std::to_string(second) + tail;
    }
    std::string name(const char* word) const { return std::string(stem) + word + tail; }

private:
    std::string padded(int n) const {
        std::string text = std::to_string(n);
        return text.size() < std::size_t(digits) ? std::string(std::size_t(digits) - text.size(), '0') + text : text;
    }
};

inline constexpr char kUIScripts[] = "UI/uiScript/";
inline constexpr char kSystemSounds[] = "sound/sys_sound_effect/";
inline constexpr char kAssetRoot[] = "";

// Pictures and scripts named from the asset root. The battle backgrounds are the numbers the
// board map table and the arena, tower and story fights give (the pack check reads them there).
inline constexpr Family kBattleBackground{Kind::File, kAssetRoot, "battleSceneImage/di", ".jpg", 1, 15};
inline constexpr Family kBattleRoleLayout{Kind::File, kAssetRoot, "animationScript/battleRole", ".plist", 0, 1};
inline constexpr Family kBattleLevelDigits{Kind::File, kAssetRoot, "battleSceneImage/levelNum", ".png", 0, 1};
inline constexpr Family kMonsterBadge{Kind::File, kAssetRoot, "battleSceneImage/monsterType", ".png", 1, 3};
inline constexpr Family kEmptyEquipmentSlot{Kind::File, kAssetRoot, "battleSceneImage/equipEmpty", ".png", 0, 5};
inline constexpr Family kMercenaryRank{Kind::File, kAssetRoot, "UIImages/merStar", ".png", 0, 5};
inline constexpr Family kMapLevelBadge{Kind::File, kAssetRoot, "UIImages/lv", ".png", 1, 18};
inline constexpr Family kForgeSpark{Kind::File, kAssetRoot, "UIImages/forge/spark", ".png", 1, 4};
inline constexpr Family kStarPicture{Kind::File, kAssetRoot, "UIImages/star", ".png", 1, 3};
// Equipment type 0..5, then profession 0..10.
inline constexpr Family kEquipmentIcon{Kind::File, kAssetRoot, "UIImages/equipIcon/equipIcon", ".png", 0, 5, 0, 10};
inline constexpr Family kItemIcon{Kind::File, kAssetRoot, "UIImages/equipIcon/itemIcon", ".png", 1, 7};
// Skill 41 is "no skill", drawn as an empty icon.
inline constexpr Family kSkillIcon{Kind::File, kAssetRoot, "skill/icon/skill/skillIcon", ".png", 1, 41};
// A hero's picture index: sex + 2 x profession + 1 for professions 0..10.
inline constexpr Family kHeroPicture{Kind::File, kAssetRoot, "skill/headImages/play", ".png", 1, 22};
// The same pictures by the file name a hero stores and its readers open in "skill/headImages/".
inline constexpr Family kHeroPictureFile{Kind::File, "skill/headImages/", "play", ".png", 1, 22};
inline constexpr Family kHeadIcon{Kind::File, kAssetRoot, "UIImages/head/headIcon", ".png", 1, 22};
// Class transfer: professions 0..9 in both sexes.
inline constexpr Family kTransferPicture{Kind::File, kAssetRoot, "UIImages/Transfer_head/play", ".png", 1, 20};
inline constexpr std::array<const char*, 5> kArenaPageNames = {"home", "fight_info", "top", "fight_friend",
                                                               "fight_friend_info"};
inline constexpr Family kArenaPageScript{Kind::File, kUIScripts, "script_arena_", ".plist", 0, -1, 0, -1,
                                         kArenaPageNames.data(), int(kArenaPageNames.size())};

// Battle animations, each in the form for the left role and for the right one ("Opposition").
// Skills 1..40, the plain attack by attack type + 1, deaths 1..2, hits by skill, kills by the
// role's execute permission, buffs by their file number (buffs 10 and 11 share theirs).
inline constexpr Family kSkillAnimation{Kind::File, kAssetRoot, "animationScript/skill/", "_skill.plist", 1, 40};
inline constexpr Family kSkillAnimationRight{Kind::File, kAssetRoot,
                                             "animationScript/skill/", "_skillOpposition.plist", 1, 40};
inline constexpr Family kAttackAnimation{Kind::File, kAssetRoot, "animationScript/skill/Attack0", "_skill.plist", 1, 6};
inline constexpr Family kAttackAnimationRight{Kind::File, kAssetRoot,
                                              "animationScript/skill/Attack0", "_skillOpposition.plist", 1, 6};
inline constexpr Family kDeathAnimation{Kind::File, kAssetRoot, "animationScript/skill/death0", "_skill.plist", 1, 2};
inline constexpr Family kDeathAnimationRight{Kind::File, kAssetRoot,
                                             "animationScript/skill/death0", "_skillOpposition.plist", 1, 2};
inline constexpr Family kPlainHitAnimation{Kind::File, kAssetRoot, "animationScript/hit/Attack", "_hit.plist", 1, 1};
inline constexpr Family kPlainHitAnimationRight{Kind::File, kAssetRoot,
                                                "animationScript/hit/Attack", "_hitOpposition.plist", 1, 1};
inline constexpr Family kHitAnimation{Kind::File, kAssetRoot, "animationScript/hit/", "_hit.plist", 1, 40};
inline constexpr Family kHitAnimationRight{Kind::File, kAssetRoot,
                                           "animationScript/hit/", "_hitOpposition.plist", 1, 40};
inline constexpr Family kKillAnimation{Kind::File, kAssetRoot, "animationScript/kill/", "_kill.plist", 0, 0};
inline constexpr Family kKillAnimationRight{Kind::File, kAssetRoot,
                                            "animationScript/kill/", "_killOpposition.plist", 0, 0};
inline constexpr Family kKillHitAnimation{Kind::File, kAssetRoot, "animationScript/hit/kill", "_hit.plist", 0, 0};
inline constexpr Family kKillHitAnimationRight{Kind::File, kAssetRoot,
                                               "animationScript/hit/kill", "_hitOpposition.plist", 0, 0};
inline constexpr Family kBuffIcon{Kind::File, kAssetRoot, "skill/icon/buff/buff", ".png", 1, 27};
inline constexpr Family kBuffAppearOnRole{Kind::File, kAssetRoot,
                                          "animationScript/buff/", "_buff_appear_ever.plist", 1, 27};
inline constexpr Family kBuffTriggerOnRole{Kind::File, kAssetRoot,
                                           "animationScript/buff/", "_buff_trigger_ever.plist", 1, 27};
inline constexpr Family kBuffDisappearOnRole{Kind::File, kAssetRoot,
                                             "animationScript/buff/", "_buff_disappear_ever.plist", 1, 27};
inline constexpr Family kBuffAppear{Kind::File, kAssetRoot, "animationScript/buff/", "_buff_appear.plist", 1, 27};
inline constexpr Family kBuffAppearRight{Kind::File, kAssetRoot,
                                         "animationScript/buff/", "_buff_appear_Opposition.plist", 1, 27};
inline constexpr Family kBuffTrigger{Kind::File, kAssetRoot, "animationScript/buff/", "_buff_trigger.plist", 1, 27};
inline constexpr Family kBuffTriggerRight{Kind::File, kAssetRoot,
                                          "animationScript/buff/", "_buff_trigger_Opposition.plist", 1, 27};
inline constexpr Family kBuffDisappear{Kind::File, kAssetRoot, "animationScript/buff/", "_buff_disappear.plist", 1, 27};
inline constexpr Family kBuffDisappearRight{Kind::File, kAssetRoot,
                                            "animationScript/buff/", "_buff_disappear_Opposition.plist", 1, 27};

// Sounds, played from the system sound folder.
inline constexpr Family kLotteryBoxSound{Kind::File, kSystemSounds, "box_down_", ".mp3", 1, 4};

// Word keys.
inline constexpr Family kGradeName{Kind::Word, "ArenaWord.plist", "grade", "", 0, 15};
inline constexpr Family kServerStatus{Kind::Word, "customWord.plist", "server_status_", "", 0, 4};
inline constexpr Family kMapLevelName{Kind::Word, "MapSceneWord.plist", "level", "_name", 1, 18};
inline constexpr Family kMapLevelDescription{Kind::Word, "MapSceneWord.plist", "level", "_describe", 1, 18};
inline constexpr Family kProfessionName{Kind::Word, "createRoleWord.plist", "name", "", 1, 11};
// Profession -1 is a piece any profession may wear.
inline constexpr Family kEquipmentProfession{Kind::Word, "equipmentWord.plist", "profession", "", -1, 10};
inline constexpr Family kSuitBonusLine{Kind::Word, "equipmentWord.plist", "suit", "", 0, 2};
inline constexpr Family kExpPackTitle{Kind::Word, "buyexp.plist", "title", "", 1, 3};
inline constexpr Family kNoticeLine{Kind::Word, "noticeWord.plist", "word", "", 1, 5};
inline constexpr Family kUpdateNoteLine{Kind::Word, "updateWord.plist", "word", "", 1, 6};
inline constexpr Family kVipHelpLine{Kind::Word, "vip.json", "help_word", "", 1, 4};
inline constexpr Family kTaskName{Kind::Word, "TaskWord.plist", "taskName_", "", 0, 18};
inline constexpr Family kTaskContent{Kind::Word, "TaskWord.plist", "task", "_content", 0, 18};
inline constexpr Family kTavernTip{Kind::Word, "TaskWord.plist", "tips", "", 1, 3};
inline constexpr Family kShopTip{Kind::Word, "shop.plist", "tips", "", 1, 10};
inline constexpr Family kMarketTip{Kind::Word, "mercenaryMarket.plist", "tips", "", 1, 2};
inline constexpr Family kShopTab{Kind::Word, "shop.plist", "lable", "", 0, 2};
inline constexpr Family kSuperGiftRow{Kind::Word, "SuperGiftPacketWord.plist", "row_", "", 1, 7};
inline constexpr Family kDailyGiftRow{Kind::Word, "DailyPacketWord.plist", "row_", "", 1, 8};
inline constexpr Family kLossTip{Kind::Word, "word.plist", "fight_lost", "", 0, 5};
inline constexpr Family kTowerNpcTalk{Kind::Word, "TowerWord.json", "tower_floor_npc_talk", "", 2, 8};
inline constexpr Family kSkillText{Kind::Word, "SkillDescribe.json", "skill", "", 1, 40};

// Sprite entries.
inline constexpr Family kGradeBadge{Kind::SpriteEntry, "junjie.sprite", "clip", "", 0, 15};
// Profession 0..10 x 2 + sex: a hero's picture index - 1.
inline constexpr Family kPortrait{Kind::SpriteEntry, "touxiang fang.sprite", "clip", "", 0, 21};
inline constexpr Family kTeamSlotBadge{Kind::SpriteEntry, "gerenziliao.sprite", "clip", "", 3, 4};

// Sprite frames.
inline constexpr Family kLevelUpLight{Kind::Frame, "UIImages/LevelUp/levelup.plist",
                                      "light", "", 1, 7, 0, -1, nullptr, 0, 2};

// Every family, for the pack check.
inline constexpr const Family* kAll[] = {
    &kBattleBackground, &kBattleRoleLayout, &kBattleLevelDigits, &kMonsterBadge, &kEmptyEquipmentSlot,
    &kMercenaryRank, &kMapLevelBadge, &kForgeSpark, &kStarPicture, &kEquipmentIcon, &kItemIcon, &kSkillIcon,
    &kHeroPicture, &kHeroPictureFile, &kHeadIcon, &kTransferPicture, &kArenaPageScript, &kSkillAnimation,
    &kSkillAnimationRight, &kAttackAnimation, &kAttackAnimationRight, &kDeathAnimation, &kDeathAnimationRight,
    &kPlainHitAnimation, &kPlainHitAnimationRight, &kHitAnimation, &kHitAnimationRight, &kKillAnimation,
    &kKillAnimationRight, &kKillHitAnimation, &kKillHitAnimationRight, &kBuffIcon, &kBuffAppearOnRole,
    &kBuffTriggerOnRole, &kBuffDisappearOnRole, &kBuffAppear, &kBuffAppearRight, &kBuffTrigger, &kBuffTriggerRight,
    &kBuffDisappear, &kBuffDisappearRight, &kLotteryBoxSound, &kGradeName, &kServerStatus, &kMapLevelName,
    &kMapLevelDescription, &kProfessionName, &kEquipmentProfession, &kSuitBonusLine, &kExpPackTitle, &kNoticeLine,
    &kUpdateNoteLine, &kVipHelpLine, &kTaskName, &kTaskContent, &kTavernTip, &kShopTip, &kMarketTip, &kShopTab,
    &kSuperGiftRow, &kDailyGiftRow, &kLossTip, &kTowerNpcTalk, &kSkillText, &kGradeBadge, &kPortrait,
    &kTeamSlotBadge, &kLevelUpLight,
};

}  // namespace name_families
