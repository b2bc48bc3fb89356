// The mercenary generator: a hero with a drawn name and rank, the bonuses of six generated pieces
// folded into its attribute sums, rank-dependent skills and a price.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "src/core/game_tools_random.h"
#include "src/core/game_tools_text.h"
#include "src/core/utility_words.h"
#include "src/model/equipment.h"
#include "src/model/hero.h"
#include "src/save/rq_data_base.h"

namespace {

// The tables rely on this count: the attribute pools and fixed skills have three rows for each
// profession, the own skills one.
constexpr int kProfessions = 8;

// Upper bounds for a draw from 0 to 999. In the market 0 to 299 is rank 0 (30%), 300 to 549 rank 1
// (25%), then 20% and 15%, and the remaining 10% is rank 4.
constexpr std::array<int, 4> kMarketRankThresholds = {300, 550, 750, 900};
// Here the shares are 40%, 30%, 17% and 12.8%, and only 998 and 999 reach rank 4.
constexpr std::array<int, 4> kPrizeRankThresholds = {400, 700, 870, 998};

// The row is the rank and the column the piece type: at rank 1, types 0 to 3 get quality 3 and
// types 4 and 5 quality 2.
constexpr int kQualityByRank[6][6] = {
    {2, 2, 2, 2, 2, 2}, {3, 3, 3, 3, 2, 2}, {4, 3, 3, 3, 3, 3},
    {4, 4, 4, 4, 3, 3}, {4, 4, 4, 4, 4, 4}, {4, 4, 4, 4, 4, 4},
};

// Row 3 * profession + variant.
constexpr int kAttributePools[kProfessions * 3][4] = {
    {0, 1, 2, 9},   {0, 4, 6, 9},   {4, 5, 6, 10},  {7, 8, 11, 13}, {6, 7, 8, 10},  {7, 8, 10, 11},
    {4, 5, 6, 11},  {6, 7, 8, 11},  {0, 6, 10, 11}, {4, 5, 6, 11},  {0, 2, 3, 13},  {2, 6, 7, 8},
    {0, 1, 2, 3},   {0, 1, 2, 9},   {0, 9, 12, 13}, {0, 1, 2, 9},   {0, 2, 9, 13},  {4, 5, 6, 9},
    {7, 8, 11, 13}, {0, 2, 7, 13},  {6, 7, 10, 11}, {0, 2, 7, 13},  {6, 7, 10, 11}, {7, 8, 2, 3},
};

// Rows are numbered like the attribute pools, so one variant selects both the pool and the skills
// that go with it.
constexpr int kFixedSkills[kProfessions * 3][6] = {
    {14, 15, 17, 26, 31, 34}, {7, 17, 18, 20, 21, 34},  {7, 8, 9, 21, 17, 26},
    {7, 10, 12, 22, 24, 36},  {6, 7, 13, 24, 25, 33},   {5, 6, 7, 24, 9, 25},
    {5, 8, 9, 10, 21, 30},    {6, 7, 13, 24, 25, 33},   {5, 8, 9, 10, 36, 38},
    {5, 6, 9, 10, 13, 38},    {11, 14, 15, 24, 22, 33}, {6, 7, 13, 24, 25, 33},
    {11, 14, 15, 20, 26, 31}, {11, 14, 15, 20, 31, 32}, {14, 15, 18, 20, 22, 32},
    {14, 15, 18, 20, 22, 31}, {15, 20, 21, 22, 31, 34}, {5, 7, 8, 9, 10, 36},
    {6, 7, 13, 24, 25, 33},   {7, 14, 15, 22, 36, 38},  {7, 10, 12, 22, 24, 36},
    {7, 11, 14, 15, 22, 38},  {7, 10, 12, 22, 24, 36},  {7, 11, 15, 22, 35, 38},
};

constexpr int kOwnSkills[kProfessions][10] = {
    {7, 17, 18, 20, 21, 26, 31, 32, 34, 37}, {3, 5, 6, 7, 9, 12, 13, 24, 25, 33},
    {8, 9, 5, 28, 30, 3, 7, 36, 4, 25},      {1, 3, 5, 6, 13, 11, 8, 17, 25, 33},
    {18, 26, 34, 15, 14, 7, 17, 2, 11, 35},  {3, 6, 13, 25, 33, 5, 7, 9, 22, 24},
    {7, 17, 18, 20, 21, 26, 31, 32, 34, 37}, {18, 26, 34, 15, 14, 7, 17, 2, 11, 35},
};

// Together with the next table, indexed by ranks 0 to 2: rank 0 gets four skills, one of them its
// profession's own; rank 1 five with two own; rank 2 five with three own.
constexpr int kSkillTotal[3] = {4, 5, 5};
constexpr int kSkillOwn[3] = {1, 2, 3};

// The row is the rank, the column the group of ten levels. The figure is the price in diamonds,
// and the gold price is 100 times as much.
constexpr int kPrice[6][7] = {
    {5, 7, 8, 10, 12, 20, 30},           {6, 10, 15, 20, 25, 40, 60},
    {7, 15, 25, 30, 35, 60, 100},        {20, 40, 120, 200, 340, 600, 1000},
    {500, 600, 1000, 1500, 2000, 2600, 3500}, {1000, 1500, 2000, 2600, 3500, 4500, 6000},
};

// Returns 0 to 4; rank 5 comes only from a caller that asks for it.
int rollRank(bool market) {
    const std::array<int, 4>& thresholds = market ? kMarketRankThresholds : kPrizeRankThresholds;
    const int w = GameTools::getIntRandom(0, 999);
    for (int rank = 0; rank < 4; ++rank) {
        if (w < thresholds[rank]) return rank;
    }
    return 4;
}

// Removes what it draws, so a list can't give the same skill twice. The list must not be empty.
int takeRandom(std::vector<int>& list) {
    const int index = GameTools::getIntRandom(0, static_cast<int>(list.size()) - 1);
    const int skill = list[index];
    list.erase(list.begin() + index);
    return skill;
}

}  // namespace

// A profession outside 0 to 7, a sex of -1 or a rank of -1 asks for a random one; the draws are
// made even when the caller's value is used. Levels below 10 are raised to 10.
RQHero* RQDataBase::creatMercenaryWith(int level, bool market, int rank, int profession, int sex) {
    const int drawnProfession = GameTools::getIntRandom(0, kProfessions - 1);
    const int drawnSex = GameTools::getIntRandom(0, 1);
    if (profession < 0 || profession >= kProfessions) profession = drawnProfession;
    if (sex == -1) sex = drawnSex;
    level = std::max(level, 10);
    auto* mercenary = new RQHero(sex, "", profession, level);

    const std::vector<std::string> names =
        GameTools::splitString(Utility::getWordWithFile("mercenaryName.plist", std::to_string(mercenary->getIndex())), ",");
    if (!names.empty()) mercenary->setName(names[GameTools::getIntRandom(0, static_cast<int>(names.size()) - 1)]);

    const int rolled = rollRank(market);
    if (rank == -1) rank = rolled;
    rank = std::clamp(rank, 0, 5);
    // Affects levels 10 and 11 only, and not a requested rank 5.
    if (rank == 4 && level < 12) rank = 3;
    // The rank is kept as the mercenary's experience, so identityFields saves it in that field.
    mercenary->setExp(rank);

    const int variant = GameTools::getIntRandom(0, 2);
    // Drawn once before the loop, so that all six suit pieces get the same choice.
    const int suitChoice = GameTools::getIntRandom(0, 1);
    const int poolRow = 3 * profession + variant;
    for (int type = 0; type < 6; ++type) {
        RQEquipment* piece = rank >= 4 ? creatSuitEquipmentWith(level, profession, type, suitChoice, false)
                                       : creatEquipmentWith(level, profession, type, kQualityByRank[rank][type]);
        if (!piece) continue;
        int levels = 0;
        if (rank == 4) {
            levels = 5;
        } else if (rank == 5) {
            levels = 8;
        } else {
            // Type 0 gets a fixed number of upgrades, 5 at rank 3; the other types draw theirs
            // between the rank and 5.
            levels = type == 0 ? rank + 2 : GameTools::getIntRandom(rank, 5);
        }
        piece->upGrade(levels, 0, false);
        if (rank >= 3) {
            piece->creatRandomAttribute(std::vector<int>(kAttributePools[poolRow], kAttributePools[poolRow] + 4), false);
        }
        // The bonuses stay in the sums; a mercenary carries no pieces.
        if (mercenary->loadEquipment(piece, true)) mercenary->dropWornPieces();
        piece->release();
    }

    // A reference to the hero's own slots: what is written here needs no setter.
    std::array<int, 6>& slots = mercenary->getSkillTypeList();
    if (rank >= 3) {
        std::copy(std::begin(kFixedSkills[poolRow]), std::end(kFixedSkills[poolRow]), slots.begin());
    } else {
        std::vector<int> own(std::begin(kOwnSkills[profession]), std::end(kOwnSkills[profession]));
        std::vector<int> general;
        // The general list is what remains of 1 to 38 without the profession's ten, 28 skills, so
        // draws from the two lists can't coincide.
        for (int id = 1; id <= 38; ++id) {
            if (std::find(own.begin(), own.end(), id) == own.end()) general.push_back(id);
        }
        for (int j = 0; j < kSkillTotal[rank]; ++j) slots[j] = takeRandom(j < kSkillOwn[rank] ? own : general);
    }

    // Level 25 gives (25 - 1) / 10 = 2; at rank 3 that is 120 diamonds or 12000 gold. From level
    // 61 on the group stays 6.
    const int group = std::clamp((level - 1) / 10, 0, 6);
    mercenary->setGold(100 * kPrice[rank][group]);
    mercenary->setDiamond(kPrice[rank][group]);
    return mercenary;
}
