#pragma once

// A headless engine with the presentation fixtures as asset root, a running scene to put nodes
// in, and every presentation cache emptied after the test.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/array.h"
#include "engine/base/dictionary.h"
#include "engine/base/log.h"
#include "engine/base/string_object.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_harness.h"

namespace rqtest {

// Builds the string-keyed dictionaries that property lists read into: leaves are texts, values
// may nest. Dict{{"a", "1"}, {"b", Dict{{"c", "2"}}}, {"l", List{"x", "y"}}}.
struct Value;
using Dict = std::vector<std::pair<std::string, Value>>;
using List = std::vector<std::string>;
struct Value {
    std::variant<std::string, Dict, List> content;
    Value(const char* text) : content(std::string(text)) {}
    Value(std::string text) : content(std::move(text)) {}
    Value(Dict dict) : content(std::move(dict)) {}
    Value(List list) : content(std::move(list)) {}
};

engine::Dictionary* makeDictionary(const Dict& entries);

// Collects the engine's log lines while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& line) const;

private:
    std::vector<std::string> lines_;
};

class PresentationTest : public ::testing::Test {
protected:
    explicit PresentationTest(float contentScaleFactor = 1.0f);
    ~PresentationTest() override;

    // The running scene: the parent of whatever a test builds.
    engine::Scene* stage() const { return scene_; }
    // Steps the engine by exactly these seconds, in frames of 1/60 s.
    void play(float seconds) { harness_.advance(seconds); }

    EngineHarness harness_;
    engine::Scene* scene_ = nullptr;
};

}  // namespace rqtest
