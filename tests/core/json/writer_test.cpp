/*
 * Compares the output of json::Writer with exact texts, including blanks, tabs and line breaks,
 * and then reads written text back. objectOf and arrayOf build nested values inside a single
 * expression, so a table row can show the value beside its text. The layout under test keeps
 * objects on one line and spreads the items of a filled array over lines of their own.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "src/core/json/json.h"

namespace {

// Members go in by assignment, in list order. A repeated name would therefore overwrite the
// earlier value and leave its place unchanged.
json::Object objectOf(std::initializer_list<std::pair<const char*, json::UnknownElement>> members) {
    json::Object object;
    for (const auto& [name, element] : members) object[name] = element;
    return object;
}

json::Array arrayOf(std::initializer_list<json::UnknownElement> elements) {
    json::Array array;
    for (const auto& element : elements) array.append(element);
    return array;
}

struct WriteCase {
    const char* what;
    json::UnknownElement element;
    std::string text;
};

// In arrays inside objects the items are indented by the number of enclosing containers: in the
// row with "d" the object and the array give two tabs, and the closing bracket gets one. Numbers
// carry up to 20 significant digits, so 1e19 with its 20 digits is written whole while 1e21 takes
// an exponent.
TEST(JsonWriter, WritesTheFixedLayoutByteForByte) {
    const WriteCase cases[] = {
        {"empty object", json::Object(), "{}"},
        {"empty array", json::Array(), "[]"},
        {"request envelope on one line", objectOf({{"c", "GetTime"}, {"pf", "android"}}), R"({"c" : "GetTime","pf" : "android"})"},
        {"empty containers inside an object", objectOf({{"a", json::Object()}, {"b", json::Array()}}), R"({"a" : {},"b" : []})"},
        {"nested objects stay on one line", objectOf({{"d", objectOf({{"n", 1}, {"o", objectOf({{"x", true}})}})}}),
         R"({"d" : {"n" : 1,"o" : {"x" : true}}})"},
        {"array in an object: one tab per enclosing container", objectOf({{"d", arrayOf({1, "x"})}}),
         "{\"d\" : [\n\t\t1,\n\t\t\"x\"\n\t]}"},
        {"top-level array with a nested array", arrayOf({1, arrayOf({2, 3})}), "[\n\t1,\n\t[\n\t\t2,\n\t\t3\n\t]\n]"},
        {"object inside an array inside an array",
         arrayOf({arrayOf({objectOf({{"a", arrayOf({json::Null()})}})})}),
         "[\n\t[\n\t\t{\"a\" : [\n\t\t\t\tnull\n\t\t\t]}\n\t]\n]"},
        {"every escape", "\"\\\b\f\n\r\t/", R"("\"\\\b\f\n\r\t/")"},
        {"other control bytes as \\u00XX, DEL unchanged", std::string("a\x01\x1f\x7f", 4) + std::string(1, '\0'),
         "\"a\\u0001\\u001f\x7f\\u0000\""},
        {"UTF-8 passed through", "\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80", "\"\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80\""},
        {"a name is escaped like a string", objectOf({{"say \"hi\"\\", 1}}), R"({"say \"hi\"\\" : 1})"},
        {"0.1 with 20 significant digits", 0.1, "0.10000000000000000555"},
        {"1e21 in exponent form", 1e21, "1e+21"},
        {"1e19 still whole", 1e19, "10000000000000000000"},
        {"negative zero", -0.0, "-0"},
        {"whole number without point", 3, "3"},
        {"negative fraction", -7.5, "-7.5"},
        {"version number", 1019, "1019"},
        {"small number", 1e-7, "9.9999999999999995475e-08"},
        {"literals", arrayOf({true, false, json::Null()}), "[\n\ttrue,\n\tfalse,\n\tnull\n]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(json::Writer::toString(c.element), c.text);
    }
}

TEST(JsonWriter, StreamAndTypedOverloadsWriteTheSameText) {
    json::Object object = objectOf({{"data", arrayOf({objectOf({{"e", "rival"}, {"win", 1}})})}});
    std::ostringstream stream;
    json::Writer::write(object, stream);
    // The literal fixes the expected text once; the two toString overloads are then measured
    // against the stream's result.
    EXPECT_EQ(stream.str(), "{\"data\" : [\n\t\t{\"e\" : \"rival\",\"win\" : 1}\n\t]}");
    EXPECT_EQ(json::Writer::toString(object), stream.str());
    EXPECT_EQ(json::Writer::toString(json::UnknownElement(object)), stream.str());
}

TEST(JsonWriter, WhatItWritesReadsBackUnchanged) {
    // The values are those that formatting or escaping could damage: a quoted name with a line
    // break, a control byte, a very small number and empty containers.
    json::Object original = objectOf({
        {"name \"quoted\"\n", "tab\there \x01 \xE5\x90\x8D"},
        {"numbers", arrayOf({0.1, -0.5, 1e21, 123456789012.0, 1e-300})},
        {"nested", objectOf({{"list", arrayOf({arrayOf({}), objectOf({}), json::Null(), false})}})},
    });
    json::Object copy;
    json::Reader::read(copy, json::Writer::toString(original));
    // Equality includes member order, so this also shows that the order survives the round trip.
    EXPECT_EQ(copy, original);
}

}  // namespace
