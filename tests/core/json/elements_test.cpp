/*
 * Pins down how the JSON value types behave when they are changed, read, converted, copied and
 * compared. Reads through a non-const object or array may add members or grow it, while the same
 * reads through a const reference throw, so several tests bind a const reader to the same data.
 * Casting with as leaves an element as it is, whereas convertTo replaces one of the wrong type.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "src/core/json/elements.h"

namespace {

// Joins the names in stored order, so one string comparison checks presence, absence and order
// together.
std::string memberNames(const json::Object& object) {
    std::string names;
    for (const auto& member : object) names += member.name + ";";
    return names;
}

TEST(JsonObject, MembersKeepInsertionOrderAndAssignmentKeepsThePlace) {
    json::Object object;
    object["c"] = "GetTime";
    object["d"] = json::Object();
    object["a"] = 1;
    object["d"] = json::Array();  // an existing member stays where it is
    EXPECT_EQ(memberNames(object), "c;d;a;");
    EXPECT_TRUE(object["d"].is<json::Array>());
    EXPECT_EQ(object.size(), 3u);

    EXPECT_TRUE(object.erase("d"));
    // The second erase finds nothing and reports that by its result, not by an exception.
    EXPECT_FALSE(object.erase("d"));
    EXPECT_EQ(memberNames(object), "c;a;");
    EXPECT_EQ(object.find("zz"), object.end());
}

TEST(JsonObject, NonConstReadAppendsNullButConstReadThrows) {
    json::Object object;
    object["a"] = true;
    // Looking is enough to add the member here, which is why code that only reads should hold a
    // const reference or ask contains first.
    EXPECT_TRUE(object["missing"].is<json::Null>());
    EXPECT_EQ(memberNames(object), "a;missing;");

    const json::Object& reader = object;
    EXPECT_TRUE(reader["a"].as<json::Boolean>().value());
    try {
        (void)reader["absent"];
        ADD_FAILURE() << "no exception";
    } catch (const json::Exception& e) {
        EXPECT_EQ(std::string(e.what()), "Object member not found: absent");
    }
    EXPECT_FALSE(reader.contains("absent"));
}

TEST(JsonElement, AsThrowsBadCastAndNeverChangesTheElement) {
    json::UnknownElement element = "text";
    EXPECT_EQ(element.as<json::String>().value(), "text");
    try {
        (void)element.as<json::Number>();
        ADD_FAILURE() << "no exception";
    } catch (const json::Exception& e) {
        EXPECT_EQ(std::string(e.what()), "Bad cast");
    }
    const json::UnknownElement& reader = element;
    EXPECT_THROW((void)reader.as<json::Object>(), json::Exception);
    EXPECT_EQ(element.type(), json::Type::String);

    // The cast yields a reference into the element, so the change is visible to the next read.
    element.as<json::String>().value() += "!";
    EXPECT_EQ(element.as<json::String>().value(), "text!");
}

TEST(JsonElement, ConvertToLeavesTheTypesDefaultInPlace) {
    // A description read for a number where it holds text keeps a 0 there afterwards.
    json::Object description;
    description["tag"] = "seven";
    // The text is lost: the member becomes a number holding 0, and its place in the object stays.
    EXPECT_EQ(description["tag"].convertTo<json::Number>().value(), 0.0);
    EXPECT_TRUE(description["tag"].is<json::Number>());
    // This name did not exist. The non-const index first appends a null, which convertTo then
    // turns into an empty array.
    EXPECT_TRUE(description["tagArray"].convertTo<json::Array>().empty());
    EXPECT_EQ(description["text"].convertTo<json::String>().value(), "");
    EXPECT_EQ(memberNames(description), "tag;tagArray;text;");

    description["z"] = 4;
    EXPECT_EQ(description["z"].convertTo<json::Number>().value(), 4.0);  // the right type is kept
}

TEST(JsonArray, NonConstIndexGrowsWithNullsButConstIndexThrows) {
    json::Array array;
    array.append(1);
    // Writing index 3 of a one-element array fills indexes 1 and 2 with nulls and makes the size
    // 4.
    array[3] = "d";
    ASSERT_EQ(array.size(), 4u);
    EXPECT_TRUE(array[1].is<json::Null>());
    EXPECT_TRUE(array[2].is<json::Null>());

    const json::Array& reader = array;
    EXPECT_EQ(reader[3].as<json::String>().value(), "d");
    EXPECT_THROW((void)reader[4], json::Exception);

    // From 1, null, null, "d" the insert makes false, 1, null, null, "d"; erasing index 1 then
    // removes the number, so the size is 4 again.
    array.insert(array.begin(), false);
    array.erase(array.begin() + 1);
    EXPECT_TRUE(array[0].is<json::Boolean>());
    EXPECT_EQ(array.size(), 4u);
}

TEST(JsonElement, CopiesAreDeepAndCompareByValue) {
    json::Object original;
    original["list"] = json::Array();
    original["list"].as<json::Array>().append(json::Object());
    original["list"][0]["name"] = "first";

    json::Object copy = original;
    EXPECT_EQ(copy, original);
    // The change lies three levels down, so a copy that shared its inner containers would alter
    // the original as well.
    copy["list"][0]["name"] = "changed";
    EXPECT_EQ(original["list"][0]["name"].as<json::String>().value(), "first");
    EXPECT_NE(copy, original);

    json::Object moved = std::move(copy);
    EXPECT_EQ(moved["list"][0]["name"].as<json::String>().value(), "changed");

    json::Object reordered;
    reordered["b"] = 1;
    reordered["a"] = 2;
    json::Object ordered;
    ordered["a"] = 2;
    ordered["b"] = 1;
    EXPECT_NE(reordered, ordered);  // member order is part of the value
}

TEST(JsonElement, ConstructorsPickTheElementType) {
    struct Case {
        json::UnknownElement element;
        json::Type type;
    };
    // Guards against overloads catching the wrong argument: a text literal, for instance, could
    // convert to bool and end up as a Boolean.
    const Case cases[] = {
        {json::UnknownElement(), json::Type::Null}, {json::Null(), json::Type::Null},
        {true, json::Type::Boolean},                {3, json::Type::Number},
        {2.5f, json::Type::Number},                 {std::size_t{7}, json::Type::Number},
        {"c", json::Type::String},                  {std::string("s"), json::Type::String},
        {json::Object(), json::Type::Object},       {json::Array(), json::Type::Array},
    };
    for (const auto& c : cases) EXPECT_EQ(c.element.type(), c.type);
    EXPECT_EQ(json::UnknownElement(3).as<json::Number>().value(), 3.0);
}

}  // namespace
