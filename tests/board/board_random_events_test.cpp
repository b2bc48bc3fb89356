// The event contents and the random event: the decoders, the lookup by id, the roll of kind and
// entry, every entry of the random-event table applied to the team, and an entry that selects no
// effect ending at once.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "src/board/chess_board.h"
#include "src/board/chess_board_ui.h"
#include "src/core/shared_constants.h"
#include "src/core/utility_words.h"
#include "tests/board/board_test_support.h"

namespace {

using board_test::BoardTest;

// Works the random event at three depths: the static decoders and lookups on literal strings,
// handleRandomEvent_first on an opened board, and a whole turn entered at the end of a walk.
// randomEventKind chooses the branch and must be set before handleRandomEvent_first; for kind 0
// the entry text then supplies the attribute and its range. Results are read back from levelAdd,
// attChangeSign, eventWord and the saved square records. isActionOver is shared global state, so
// the test that checks it clears it before each call.
class BoardRandomEvents : public BoardTest {
protected:
    // Event 13 is the random event, and its pieces are the table the other tests index: 24
    // entries, numbered 0 to 23. The index into this vector is the same number
    // getRandomEventIndexByEventType returns.
    static std::vector<std::string> randomEntries(ChessBoard* board) {
        std::vector<std::string> entries;
        board->readEventMultiContent(sBoardEventFile, 13, entries);
        return entries;
    }
};

// Mode 1 reads one signed number, mode 2 rolls inside the bracketed range and then applies the
// sign, so "-(1,5)" gives -5 to -1. Without a sign both return 0, which therefore means "no
// change".
TEST_F(BoardRandomEvents, DecodersReadTheSignAndTheRange) {
    EXPECT_EQ(ChessBoard::decodeEventMode1("hp:-10"), -10);
    EXPECT_EQ(ChessBoard::decodeEventMode1("hp:+80"), 80);
    EXPECT_EQ(ChessBoard::decodeEventMode1("hp:80"), 0) << "no sign";
    EXPECT_EQ(ChessBoard::decodeEventMode1("hp:"), 0);
    EXPECT_EQ(ChessBoard::decodeEventMode1("start"), 0);
    // The value is rolled, so only its bounds can be checked, both ends included; the repeats give
    // a result outside them a chance to show.
    for (int i = 0; i < 50; ++i) {
        const int up = ChessBoard::decodeEventMode2("def:+(10,50)");
        EXPECT_GE(up, 10);
        EXPECT_LE(up, 50);
        const int down = ChessBoard::decodeEventMode2("speed:-(1,5)");
        EXPECT_GE(down, -5);
        EXPECT_LE(down, -1);
    }
    EXPECT_EQ(ChessBoard::decodeEventMode2("def:(10,50)"), 0);
    EXPECT_EQ(ChessBoard::decodeEventMode2("shop:"), 0);
}

// The vector is cleared between calls so that each comparison sees the pieces of one lookup and
// nothing left from the one before.
TEST_F(BoardRandomEvents, ContentsAreFoundByTheirNumberAndSplitKeepingBraces) {
    ChessBoard* board = openLevel(1);
    ASSERT_NE(board, nullptr);
    std::vector<std::string> content;
    ChessBoard::readEventContent("", 3, content);
    EXPECT_EQ(content, std::vector<std::string>{"return"}) << "3 is found although \"10\" sorts before \"3\"";
    content.clear();
    // Commas inside braces do not split: the first group holds three names and two commas, yet it
    // comes back as one piece, and the content gives three pieces instead of nine.
    ChessBoard::readEventContent("", 10, content);
    EXPECT_EQ(content, (std::vector<std::string>{"{drop_treasure,money,exp}", "{1,1,1}", "{20,40,40}"}));
    content.clear();
    ChessBoard::readEventContent("", 12, content);
    EXPECT_EQ(content, std::vector<std::string>{""}) << "an empty content is one empty piece";
    content.clear();
    ChessBoard::readEventContent("", 40, content);
    EXPECT_EQ(content, std::vector<std::string>{""}) << "a missing entry too";
    // The content alone cannot tell a missing entry from an empty one, since both read as one
    // empty piece; the null pointer here is what shows that 40 has no entry.
    EXPECT_EQ(ChessBoard::getMapEventData("", 40), nullptr);
    EXPECT_EQ(randomEntries(board).size(), 24u);
}

// Kinds 1 to 5 each have one fixed entry at 18 + kind, so kind 3 gives 21. Kind 0 rolls among the
// attribute entries 1 to 18. Entry 0 is the answer for a kind or a key that matches nothing.
TEST_F(BoardRandomEvents, EachKindPicksItsEntry) {
    ChessBoard* board = openLevel(1);
    ASSERT_NE(board, nullptr);
    const std::vector<std::string> entries = randomEntries(board);
    EXPECT_EQ(ChessBoard::getRandomEventIndexByEventType(1, entries), 19);
    EXPECT_EQ(ChessBoard::getRandomEventIndexByEventType(2, entries), 20);
    EXPECT_EQ(ChessBoard::getRandomEventIndexByEventType(3, entries), 21);
    EXPECT_EQ(ChessBoard::getRandomEventIndexByEventType(4, entries), 22);
    EXPECT_EQ(ChessBoard::getRandomEventIndexByEventType(5, entries), 23);
    EXPECT_EQ(ChessBoard::getRandomEventIndexByEventType(9, entries), 0);
    EXPECT_EQ(ChessBoard::getRandomEventIndex("nothing", entries), 0);
    for (int i = 0; i < 40; ++i) {
        const int index = ChessBoard::getRandomEventIndexByEventType(0, entries);
        EXPECT_GE(index, 1);
        EXPECT_LE(index, 18);
    }
}

// Every attribute entry of the table moves the same board bonus of every member by an amount in
// its range and words the change; max HP moves by a share of the hero's maximum.
TEST_F(BoardRandomEvents, EveryAttributeEntryChangesTheTeamAndWordsIt) {
    ChessBoard* board = openLevel(1);
    ASSERT_NE(board, nullptr);
    RQHero* player = board->hero;
    // The test gives up its own reference once the hero has the mercenary. The pointer is used
    // until the end of the test, which holds only while the hero keeps the mercenary.
    auto* mercenary = new RQHero(1, "Mer", 1, 1);
    player->addMercenary(mercenary);
    mercenary->release();
    player->getTeamList()[1] = Teammate{0, mercenary};
    player->getTeamOrder() = {0, 1, 2};
    const std::vector<std::string> entries = randomEntries(board);
    // lo and hi are signed, so a lowering entry such as -(1,5) is listed as -5 to -1. Entries 1, 2
    // and 4 are left out because their results follow other rules, checked after the loop.
    const struct {
        int index;
        HeroFlatBonus bonus;
        int lo, hi;
        const char* word;
    } cases[] = {
        {3, ADD_MAX_ATTACK, 5, 10, "+event_att"},          {5, ADD_SPEED, 1, 5, "+add_speed"},
        {6, ADD_SPEED, -5, -1, "-add_speed"},              {7, ADD_DEFEND, 10, 50, "+event_def"},
        {8, ADD_DEFEND, -50, -10, "-event_def"},           {9, ADD_BREAK_DEF, 10, 50, "+event_break_def"},
        {10, ADD_BREAK_DEF, -50, -10, "-event_break_def"}, {11, ADD_CRITICAL, 10, 50, "+event_crit"},
        {12, ADD_CRITICAL, -50, -10, "-event_crit"},       {13, ADD_TOUGHNESS, 10, 50, "+event_toughness"},
        {14, ADD_TOUGHNESS, -50, -10, "-event_toughness"}, {15, ADD_DODGE, 10, 50, "+event_dodge"},
        {16, ADD_DODGE, -50, -10, "-event_dodge"},         {17, ADD_HIT, 10, 50, "+event_hit"},
        {18, ADD_HIT, -50, -10, "-event_hit"},
    };
    for (const auto& c : cases) {
        // Without zeroing, cases that share a bonus would add up: entries 5 and 6 both move
        // ADD_SPEED, and the second would be measured on top of the first.
        player->levelAdd.fill(0);
        mercenary->levelAdd.fill(0);
        board->randomEventKind = 0;
        board->handleRandomEvent_first(entries[static_cast<std::size_t>(c.index)]);
        const int d = player->levelAdd[c.bonus];
        EXPECT_GE(d, c.lo) << entries[static_cast<std::size_t>(c.index)];
        EXPECT_LE(d, c.hi) << entries[static_cast<std::size_t>(c.index)];
        EXPECT_EQ(mercenary->levelAdd[c.bonus], d) << "the same for the mercenary";
        // No range in the table includes 0, so the sign of d settles both values: a speed roll of
        // -3 must give attChangeSign 2 and pendingBuffKind 1, a roll of 3 gives 1 and 4.
        EXPECT_EQ(board->attChangeSign, d > 0 ? 1 : 2);
        EXPECT_EQ(board->boardUI->pendingBuffKind, d > 0 ? 4 : 1);
        std::string word = Utility::getWordWithFile(sDefaultWordFile, c.word);
        // The amount goes in without its sign, because the word's key already tells a rise from a
        // fall: -3 becomes "#FF00003#EDD488". The template must contain '@', otherwise find
        // returns npos and replace throws.
        word.replace(word.find('@'), 1, "#FF0000" + std::to_string(d < 0 ? -d : d) + "#EDD488");
        EXPECT_EQ(board->eventWord, word);
    }

    // Lowered attack stops at 1 for both attack bonuses.
    player->levelAdd.fill(0);
    // Both bonuses start at 0, so any reduction would fall below the floor; the result is exactly
    // 1 whatever was rolled. The kind is still 0 from the loop.
    board->handleRandomEvent_first(entries[4]);
    EXPECT_EQ(player->levelAdd[ADD_MAX_ATTACK], 1);
    EXPECT_EQ(player->levelAdd[ADD_MIN_ATTACK], 1);

    // Max HP: a share of the hero's maximum, the same amount for the mercenary.
    player->levelAdd.fill(0);
    mercenary->levelAdd.fill(0);
    // Taken after the bonuses are cleared, so it is the maximum the share is counted from. The
    // bounds use integer division: a maximum of 130 allows 6 to 13.
    const int before = player->getHp();
    board->handleRandomEvent_first(entries[1]);
    const int add = player->levelAdd[ADD_MAX_HP];
    EXPECT_GE(add, 5 * before / 100);
    EXPECT_LE(add, 10 * before / 100);
    // The mercenary receives the hero's amount, not a share of its own maximum.
    EXPECT_EQ(mercenary->levelAdd[ADD_MAX_HP], add);
    // The percent sign just before the closing colour shows that the text names the rolled share,
    // while levelAdd holds the points it came to.
    EXPECT_NE(board->eventWord.find("%#EDD488"), std::string::npos);

    // A lowered maximum below the current HP brings the hero's HP down to it.
    player->setCurrentHp(player->getHp());
    board->handleRandomEvent_first(entries[2]);
    EXPECT_EQ(player->getCurrentHp(), player->getHp());
}

// For these kinds the wording depends on the kind alone, which is why an empty entry is enough.
// Kind 1 is the one whose whole word is wrapped in the highlight colour.
TEST_F(BoardRandomEvents, TheOtherKindsWordTheirEvent) {
    ChessBoard* board = openLevel(1);
    ASSERT_NE(board, nullptr);
    const struct {
        int kind;
        std::string word;
    } cases[] = {{1, "#FF0000" + Utility::getWordWithFile(sDefaultWordFile, "event_shop") + "#EDD488"},
                 {2, Utility::getWordWithFile(sDefaultWordFile, "event_diamond")},
                 {3, Utility::getWordWithFile(sDefaultWordFile, "event_monster")},
                 {4, Utility::getWordWithFile(sDefaultWordFile, "tool")},
                 {5, Utility::getWordWithFile(sDefaultWordFile, "money")}};
    for (const auto& c : cases) {
        board->randomEventKind = c.kind;
        board->handleRandomEvent_first("");
        EXPECT_EQ(board->eventWord, c.word) << c.kind;
    }
}

// Item 20: an attribute key the board does not know selects no effect; the turn goes on at once
// instead of waiting for an end call that never comes.
TEST_F(BoardRandomEvents, AnEntryThatSelectsNoEffectEndsAtOnce) {
    ChessBoard* board = openLevel(1);
    ASSERT_NE(board, nullptr);
    board->randomEventKind = 0;
    // The range is well formed and only the key is unknown, so attChangeSign staying 0 comes from
    // the key and not from a failed decode.
    board->handleRandomEvent_first("luck:+(1,5)");
    EXPECT_EQ(board->attChangeSign, 0);
    board->eventType = 13;
    // Cleared by hand, and no frame is run before the check, so the flag can only have been set
    // inside setEventEffect itself.
    isActionOver = false;
    board->setEventEffect(5);
    EXPECT_TRUE(isActionOver);
    isActionOver = false;
    board->randomEventKind = 7;
    board->setEventEffect(5);
    EXPECT_TRUE(isActionOver) << "a kind without an effect";
    isActionOver = false;
}

// A random-event square played out: whatever was rolled, the turn ends once; a monster keeps the
// square, anything else uses it up.
TEST_F(BoardRandomEvents, ARandomSquareEndsTheTurnOnceWhateverItRolls) {
    // A monster asks for a fight scene. With none supplied the board stays available, so its turn
    // stage and records can still be read afterwards.
    LoadingLayer::setSceneMaker([](int, RQHero*) -> engine::Scene* { return nullptr; });
    std::set<int> kinds;
    for (int round = 0; round < 24; ++round) {
        GameTools::setFixedRandomSeed(100 + round);  // the board seeds itself when it opens
        ChessBoard* board = openLevel(1);
        ASSERT_NE(board, nullptr);
        const engine::Point square{4, 12};
        // The event is planted on the square by hand, so every round lands on a random event
        // whatever the map has there.
        board->mapData->getWayPoint(square)->eventId = 13;
        placeToken(board, square, 4);
        board->isCanShake = false;
        // Enters the turn where the last step of a walk would, skipping the die and the walking.
        // The token must already stand on the square, and the die is locked as it would be in
        // mid-turn.
        board->walkShakeStepEnd();
        ASSERT_TRUE(playUntilTurnEnds(board));
        // The extra second lets anything still running after the end of the turn show up in
        // turnStage before it is read.
        harness->advance(1.0f);
        EXPECT_EQ(board->turnStage, 3) << "kind " << board->randomEventKind;
        kinds.insert(board->randomEventKind);
        // -2 is neither an event id nor the used-up mark -1, so a square without a record fails
        // for the kinds that should use it up. For kind 3 both sides of the comparison below must
        // be false.
        int saved = -2;
        for (EventData* record : ChessBoard::vSaveEventData) {
            if (record->point == square) saved = record->eventId;
        }
        EXPECT_EQ(saved == -1, board->randomEventKind != 3) << "kind " << board->randomEventKind;
    }
    // Guards against the rounds all rolling the same kind, which would leave the other branches
    // unplayed while the test still passed.
    EXPECT_GE(kinds.size(), 4u);
}

}  // namespace
