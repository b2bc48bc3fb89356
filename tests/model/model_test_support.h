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
#include "src/model/model_services.h"

namespace model_test {

// An autoreleased dictionary of texts.
inline engine::Dictionary* texts(std::initializer_list<std::pair<const char*, std::string>> entries) {
    engine::Dictionary* dictionary = engine::Dictionary::create();
    for (const auto& [key, value] : entries) dictionary->setObject(key, engine::String::create(value));
    return dictionary;
}

// Takes over the creation reference of a new object.
template <class T>
engine::RefPtr<T> adopt(T* object) {
    engine::RefPtr<T> held(object);
    object->release();
    return held;
}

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

// Every model test: its own autorelease pool, the small fixture tables, and hooks that count calls.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AutoreleasePool::push();
        ModelServices& services = ModelServices::shared();
        services.reset();
        engine::Dictionary* tables =
            engine::plist::dictionaryWithContentsOfFile(std::string(RQ_TEST_FIXTURES) + "/model/tables.plist");
        ASSERT_NE(tables, nullptr);
        services.equipmentTable = tables->dictionaryForKey("equipment");
        services.attributeGradeTable = tables->dictionaryForKey("attributeGrade");
        services.attributeMaxTable = tables->dictionaryForKey("attributeMax");
        services.suitTable = tables->dictionaryForKey("suit");
        services.itemTable = tables->dictionaryForKey("item");
        services.markSaveRepaired = [this] { saveRepaired = true; };
        services.markSaveDamaged = [this] { saveDamaged = true; };
        services.resetTimes = [this] { return resetTimes; };
        services.saveTask = [this] { ++taskSaves; };
        services.addCompletedTaskCountDay = [this](int n) { completedToday += n; };
        services.heroNeedsUpload = [this] { ++uploads; };
        services.runInSaveBatch = [this](const std::function<void()>& work) {
            ++batches;
            work();
        };
        srand48(12345);
    }

    void TearDown() override {
        ModelServices::shared().reset();
        engine::AutoreleasePool::pop();
    }

    static engine::Dictionary* equipmentRow(int id) {
        return ModelServices::rowOf(ModelServices::shared().equipmentTable, id);
    }

    bool saveRepaired = false;
    bool saveDamaged = false;
    int resetTimes = 0;
    int taskSaves = 0;
    int completedToday = 0;
    int uploads = 0;
    int batches = 0;
};

}  // namespace model_test
