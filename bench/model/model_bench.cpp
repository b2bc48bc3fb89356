// Costs of the model's hot paths: the attribute getters the battle and every hero panel call, a
// full hero dictionary read (a save load), and a forge re-roll checked against a full storage.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/base/dictionary.h"
#include "engine/base/string_object.h"
#include "src/model/hero.h"
#include "src/core/links/links.h"
#include "src/model/table_rows.h"

namespace {

// Numbers are passed as text too, since each value is stored as an engine::String.
engine::Dictionary* texts(std::initializer_list<std::pair<const char*, std::string>> entries) {
    engine::Dictionary* dictionary = engine::Dictionary::create();
    for (const auto& [key, value] : entries) dictionary->setObject(key, engine::String::create(value));
    return dictionary;
}

// The tables the game data would give, held for the benchmark's run.
engine::RefPtr<engine::Dictionary> equipmentTable, gradeTable, maximaTable;
// A plain pointer that holds no reference. It stays null except in the re-roll benchmark, which
// owns the hero it points to.
RQHero* playerHero = nullptr;

// Six equipment rows (one per slot) and attribute tables in which every maximum is 50.
void installTables() {
    // Starts from empty links, so nothing set by an earlier benchmark remains beside the four set
    // below.
    clearLinks();
    engine::Dictionary* equipment = engine::Dictionary::create();
    for (int type = 0; type < 6; ++type) {
        // Row "0" has the range "10~30" as its property and the other five have the single value
        // "20", so both spellings are present.
        equipment->setObject(std::to_string(type),
                             texts({{"equipmenttype", std::to_string(type)}, {"level", "1"}, {"profession", "0"},
                                    {"suitId", "-1"}, {"property", type == 0 ? "10~30" : "20"}}));
    }
    engine::Dictionary* grade = engine::Dictionary::create();
    engine::Dictionary* maxima = engine::Dictionary::create();
    engine::Dictionary* gradeRow = engine::Dictionary::create();
    engine::Dictionary* maxRow = engine::Dictionary::create();
    for (const std::string& key : attributeTypeKeys()) {
        gradeRow->setObject(key, engine::String::create("1"));
        maxRow->setObject(key, engine::String::create("50"));
    }
    grade->setObject("0", gradeRow);
    maxima->setObject("1", maxRow);
    // The RefPtrs keep the tables alive for as long as the links may hand them out.
    equipmentTable = equipment;
    gradeTable = grade;
    maximaTable = maxima;
    SaveLinks& links = saveLinks();
    links.equipmentTable = [] { return equipmentTable.get(); };
    links.attributeGradeTable = [] { return gradeTable.get(); };
    links.attributeMaxTable = [] { return maximaTable.get(); };
    // The lambda reads playerHero when called, so a hero assigned after installTables is still
    // found.
    links.currentHero = [] { return playerHero; };
}

void dropTables() {
    // The links go first because they return raw pointers into the tables released next.
    clearLinks();
    equipmentTable.reset();
    gradeTable.reset();
    maximaTable.reset();
    playerHero = nullptr;
}

engine::Dictionary* pieceDictionary(int type) {
    return texts({{"id", std::to_string(type)}, {"quality", "4"}, {"upgradeLevel", "5"},
                  {"attribute", "0,40,50;4,30,50;9,20,50;14,45,50"}, {"baseAtt", ""}});
}

engine::Dictionary* savedHero() {
    // storage_size matches the 20 storage entries written below; change the two together.
    engine::Dictionary* hero = texts({{"roleName", "Bench"}, {"level", "40"}, {"profession", "0"},
                                      {"itemList", "1,2,3,4,5,6,7"}, {"storage_size", "20"},
                                      {"curHp", "1000"}, {"curSp", "100"}, {"teamList", "0,0,1,1"}});
    for (int k = 0; k < 6; ++k) hero->setObject("equipment" + std::to_string(k), pieceDictionary(k));
    // The types repeat in turn: storage5 holds type 5, storage6 type 0 and storage7 type 1.
    for (int l = 0; l < 20; ++l) hero->setObject("storage" + std::to_string(l), pieceDictionary(l % 6));
    engine::Dictionary* mercenaries = engine::Dictionary::create();
    // With six pieces for each mercenary, the whole save holds 6 + 20 + 2 * 6 = 38 piece
    // dictionaries.
    for (int i = 0; i < 2; ++i) {
        engine::Dictionary* mercenary = texts({{"level", "30"}, {"profession", "0"}});
        for (int k = 0; k < 6; ++k) mercenary->setObject("equipment" + std::to_string(k), pieceDictionary(k));
        mercenaries->setObject("mercenary" + std::to_string(i), mercenary);
    }
    hero->setObject("mercenaryList", mercenaries);
    return hero;
}

void BM_HeroAttributeGetters(benchmark::State& state) {
    // The pool is opened before anything is created and popped last, so the autoreleased setup
    // objects outlive the loop.
    engine::AutoreleasePool::push();
    installTables();
    auto* hero = new RQHero(savedHero());
    for (auto _ : state) {
        // One iteration is eleven getter calls, so the reported time is for all of them together.
        // The sum gives DoNotOptimize one value that depends on each call.
        int sum = hero->getHp() + hero->getSp() + hero->getSpeed() + hero->getMaxAttack() + hero->getMinAttack() +
                  hero->getDefend() + hero->getDodge() + hero->getHit() + hero->getCritical() + hero->getBreakDef() +
                  hero->getToughness();
        benchmark::DoNotOptimize(sum);
    }
    hero->release();
    dropTables();
    engine::AutoreleasePool::pop();
}
BENCHMARK(BM_HeroAttributeGetters);

void BM_HeroFromSavedDictionary(benchmark::State& state) {
    engine::AutoreleasePool::push();
    installTables();
    // Built once outside the loop, so the time covers reading the dictionary and not composing it.
    engine::Dictionary* saved = savedHero();
    for (auto _ : state) {
        auto* hero = new RQHero(saved);
        benchmark::DoNotOptimize(hero->getHp());
        // Gives up the reference from new inside the loop, so the hero's release is part of the
        // measured time.
        hero->release();
    }
    dropTables();
    engine::AutoreleasePool::pop();
}
BENCHMARK(BM_HeroFromSavedDictionary);

void BM_CheckedRerollAgainstFullStorage(benchmark::State& state) {
    engine::AutoreleasePool::push();
    installTables();
    auto* hero = new RQHero(savedHero());
    // Makes the currentHero link return this hero, whose storage has 20 pieces in 20 places,
    // before the first re-roll runs.
    playerHero = hero;
    auto* piece = new RQEquipment(tableRow(equipmentTable.get(), 1), 1, 4, 0);
    // The check prints its working to standard output; send it to /dev/null while measuring (the
    // reporter writes its table after this function returns).
    std::fflush(stdout);
    // Keeps a second descriptor for the real standard output, without which it could not be
    // restored after the loop.
    const int console = dup(STDOUT_FILENO);
    const int sink = open("/dev/null", O_WRONLY);
    // If /dev/null cannot be opened, the output stays where it was and the benchmark still runs.
    if (sink >= 0) dup2(sink, STDOUT_FILENO);
    for (auto _ : state) {
        piece->creatRandomAttribute();
        benchmark::DoNotOptimize(piece->randomAttributes.data());
    }
    // Flushed while the descriptor still leads to /dev/null; text left in the buffer would
    // otherwise appear on the console after the restore.
    std::fflush(stdout);
    if (console >= 0) {
        dup2(console, STDOUT_FILENO);
        close(console);
    }
    if (sink >= 0) close(sink);
    piece->release();
    // playerHero still points at this hero until dropTables clears it, so nothing may follow the
    // currentHero link in between.
    hero->release();
    dropTables();
    engine::AutoreleasePool::pop();
}
BENCHMARK(BM_CheckedRerollAgainstFullStorage);

}  // namespace
