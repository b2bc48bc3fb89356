#pragma once

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/base/dictionary.h"
#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/base/string_object.h"
#include "engine/resources/plist_reader.h"
#include "src/core/links/links.h"
#include "src/model/table_rows.h"

namespace model_test {

// An autoreleased dictionary of texts.
inline engine::Dictionary* texts(std::initializer_list<std::pair<const char*, std::string>> entries) {
    engine::Dictionary* dictionary = engine::Dictionary::create();
    for (const auto& [key, value] : entries) dictionary->setObject(key, engine::String::create(value));
    return dictionary;
}

using engine::adopt;

// The first seed from which the draws that `draws` makes satisfy it; the generator is left seeded
// with it, so the code under test sees exactly those draws.
inline long seedWhere(const std::function<bool()>& draws) {
    for (long seed = 1; seed < 2000000; ++seed) {
        srand48(seed);
        if (draws()) {
            srand48(seed);
            return seed;
        }
    }
    ADD_FAILURE() << "no seed gives the wanted draws";
    return 0;
}

// Collects the engine log while alive.
class LogCapture {
public:
    LogCapture() { engine::setLogSink(&LogCapture::collect, this); }
    ~LogCapture() { engine::setLogSink(nullptr, nullptr); }
    bool contains(const std::string& text) const { return all_.find(text) != std::string::npos; }

private:
    static void collect(const std::string& line, void* self) { static_cast<LogCapture*>(self)->all_ += line + "\n"; }
    std::string all_;
};

// Every model test: its own autorelease pool, the small fixture tables as the game data's, and
// save services that count calls.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AutoreleasePool::push();
        clearLinks();
        current_ = this;
        tables_ = engine::plist::dictionaryWithContentsOfFile(std::string(RQ_TEST_FIXTURES) + "/model/tables.plist");
        ASSERT_NE(tables_.get(), nullptr);
        SaveLinks& links = saveLinks();
        links.equipmentTable = [] { return current_->table("equipment"); };
        links.attributeGradeTable = [] { return current_->table("attributeGrade"); };
        links.attributeMaxTable = [] { return current_->table("attributeMax"); };
        links.suitTable = [] { return current_->table("suit"); };
        links.itemTable = [] { return current_->table("item"); };
        links.currentHero = [] { return current_->playerHero; };
        links.markSaveRepaired = [] { current_->saveRepaired = true; };
        links.markSaveDamaged = [] { current_->saveDamaged = true; };
        links.resetTimes = [] { return current_->resetTimes; };
        links.saveTask = [] { ++current_->taskSaves; };
        links.addCompletedTaskCountDay = [](int n) { current_->completedToday += n; };
        links.runInSaveBatch = [](const std::function<void()>& work) {
            ++current_->batches;
            work();
        };
        netLinks().heroNeedsUpload = [] { ++current_->uploads; };
        srand48(12345);
    }

    void TearDown() override {
        clearLinks();
        current_ = nullptr;
        tables_.reset();
        engine::AutoreleasePool::pop();
    }

    engine::Dictionary* table(const char* name) const { return tables_->dictionaryForKey(name); }
    static engine::Dictionary* equipmentRow(int id) { return tableRow(current_->table("equipment"), id); }

    RQHero* playerHero = nullptr;  // what the game data gives as the player's hero
    bool saveRepaired = false;
    bool saveDamaged = false;
    int resetTimes = 0;
    int taskSaves = 0;
    int completedToday = 0;
    int uploads = 0;
    int batches = 0;

private:
    static inline ModelTest* current_ = nullptr;
    engine::RefPtr<engine::Dictionary> tables_;
};

}  // namespace model_test
