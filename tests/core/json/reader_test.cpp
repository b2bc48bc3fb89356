/*
 * Feeds texts to json::Reader and checks both the exception's message and what the target holds
 * afterwards. The second part matters because a failed read does not empty the target: members
 * completed before the error stay, and an unfinished one is dropped whole. The helpers
 * compactObject and compact call each other to turn a value into one short string for comparison.
 * One table drives the object cases, a second one the zero-byte cases, and single tests cover
 * array, any-value and stream targets.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "src/core/json/json.h"

namespace {

// A compact rendering that is independent of json::Writer, so that reader cases read at a glance
// and a writer fault cannot hide a reader fault.
std::string compact(const json::UnknownElement& element);

std::string compactObject(const json::Object& object) {
    std::string out = "{";
    for (const auto& member : object) {
        // The opening brace is already in the text, so a length above 1 means that a member came
        // before and a comma is due.
        if (out.size() > 1) out += ',';
        out += member.name + ":" + compact(member.element);
    }
    return out + "}";
}

std::string compact(const json::UnknownElement& element) {
    switch (element.type()) {
        case json::Type::Null: return "null";
        case json::Type::Boolean: return element.as<json::Boolean>().value() ? "true" : "false";
        case json::Type::Number: {
            char text[40];
            // Seventeen significant digits tell any two doubles apart, so a slightly misread
            // number cannot pass. The price is that 0.1 appears as 0.10000000000000001 in the
            // expected texts.
            std::snprintf(text, sizeof text, "%.17g", element.as<json::Number>().value());
            return text;
        }
        case json::Type::String: return "'" + element.as<json::String>().value() + "'";
        case json::Type::Object: return compactObject(element.as<json::Object>());
        case json::Type::Array: {
            std::string out = "[";
            for (const auto& item : element.as<json::Array>()) {
                if (out.size() > 1) out += ',';
                out += compact(item);
            }
            return out + "]";
        }
    }
    // Reached only if an element reports a type that none of the cases names.
    return "?";
}

// Builds the openings first and then as many closings, so nested(2, "[", "]") gives [[]]. A loop
// rather than recursion lets the table ask for 200000 levels.
std::string nested(int depth, const char* open, const char* close) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

// One read into an object. Both outcomes are described in every row, since a row that expects an
// error also states which members survive it.
struct ReadCase {
    const char* what;
    std::string text;
    std::string filled;  // the target after the read, in compact form
    const char* error;   // nullptr: the read succeeds; else the start of the exception's message
};

// The depth rows count the outer object as a level: 511 arrays inside it make 512 and are
// accepted, 512 arrays make 513 and are refused. Texts holding a zero byte need an explicit
// length, as in the row with 9 bytes, because a plain literal would end at that byte.
const ReadCase kReadCases[] = {
    {"nested objects and arrays keep member order", R"({"z":1,"a":[true,false,null,"x",{"c":{}}],"m":{"e":[]}})",
     "{z:1,a:[true,false,null,'x',{c:{}}],m:{e:[]}}", nullptr},
    {"blanks between tokens", " \n\t{ \"a\" :\r\n 1 , \"b\" : [ ] }  \n", "{a:1,b:[]}", nullptr},
    {"string escapes decode, surrogate pairs to UTF-8", R"({"s":"q\"b\\s\/\b\f\n\r\t\u00e9\ud83d\ude00"})",
     "{s:'q\"b\\s/\b\f\n\r\t\xC3\xA9\xF0\x9F\x98\x80'}", nullptr},
    {"raw UTF-8 in names and strings", "{\"\xE5\x90\x8D\":\"\xE6\x97\xA5\xE6\x9C\xAC\"}", "{\xE5\x90\x8D:'\xE6\x97\xA5\xE6\x9C\xAC'}", nullptr},
    {"a number past the range of doubles", R"({"i":-12,"x":1e400})", "{i:-12}", "number overflow"},
    {"integers, fractions and exponents", R"({"i":-12,"f":2.5e3,"u":18446744073709551615,"d":0.1})",
     "{i:-12,f:2500,u:1.8446744073709552e+19,d:0.10000000000000001}", nullptr},
    {"empty object", "{}", "{}", nullptr},

    {"cut off between members keeps the complete ones", R"({"a":1,"b":"two",)", "{a:1,b:'two'}", "parse error at line 1"},
    {"a member without value is left out", R"({"a":1,"b":})", "{a:1}", "parse error"},
    {"an error inside a nested object drops that whole member", R"({"a":1,"b":{"c":2,"d":x}})", "{a:1}", "parse error"},
    {"an error inside a nested array drops that whole member", R"({"a":1,"b":[1,2,)", "{a:1}", "parse error"},
    {"unterminated string", R"({"a":1,"b":"abc)", "{a:1}", "parse error"},
    {"a control byte inside a string", "{\"a\":1,\"b\":\"x\x01y\"}", "{a:1}", "parse error"},
    {"ill-formed UTF-8 inside a string", "{\"a\":1,\"b\":\"\xC3\x28\"}", "{a:1}", "parse error"},
    {"empty text", "", "{}", "parse error"},
    {"top-level array", "[1,2]", "{}", "Expected an object at the top level"},
    {"top-level string", R"("text")", "{}", "Expected an object at the top level"},

    {"a repeated name stops the read before it", R"({"a":1,"b":2,"a":3,"c":4})", "{a:1,b:2}", "Duplicate object member: a"},
    {"a repeated name in a nested object drops that member", R"({"x":0,"o":{"k":1,"k":2},"y":1})", "{x:0}", "Duplicate object member: k"},
    {"a repeated name in a large object",
     R"({"m0":0,"m1":1,"m2":2,"m3":3,"m4":4,"m5":5,"m6":6,"m7":7,"m8":8,"m9":9,"m10":10,"m11":11,"m12":12,"m13":13,"m14":14,"m15":15,"m16":16,"m3":3})",
     "{m0:0,m1:1,m2:2,m3:3,m4:4,m5:5,m6:6,m7:7,m8:8,m9:9,m10:10,m11:11,m12:12,m13:13,m14:14,m15:15,m16:16}", "Duplicate object member: m3"},
    {"the same name in sibling objects is no repetition", R"({"a":{"k":1},"b":{"k":2}})", "{a:{k:1},b:{k:2}}", nullptr},

    {"a word after the object", R"({"a":1} x)", "{a:1}", "Expected End of token stream; found x"},
    {"a second object", R"({"a":1}{"b":2})", "{a:1}", "Expected End of token stream; found {"},
    {"a number after the object", "{} 12", "{}", "Expected End of token stream; found 12"},
    {"a bracket after an object whose strings hold brackets", "{\"a\":\"}]\\\"{\"}\n]", "{a:'}]\"{'}",
     "Expected End of token stream; found ]"},
    {"text after a zero byte", std::string("{\"a\":1}\0x", 9), "{a:1}", "Expected End of token stream; found <U+0000>x"},
    {"a string after the object", "{}\"tail\" 1", "{}", "Expected End of token stream; found \"tail\""},

    {"nesting at the depth limit", "{\"a\":" + nested(511, "[", "]") + "}", "{a:" + nested(511, "[", "]") + "}", nullptr},
    {"nesting past the depth limit", "{\"a\":1,\"b\":" + nested(512, "[", "]") + "}", "{a:1}", "Nesting deeper than 512 levels"},
    {"very deep input is refused without recursion", "{\"b\":" + nested(200000, "[", "]") + "}", "{}", "Nesting deeper than 512 levels"},
};

TEST(JsonReader, ReadsObjectsAndKeepsWhatWasCompleteBeforeAnError) {
    for (const auto& c : kReadCases) {
        SCOPED_TRACE(c.what);
        json::Object target;
        // A leftover member shows that read clears the target before it parses; if it did not,
        // "stale" would turn up in every compact text, including those of failed reads.
        target["stale"] = "emptied first";
        std::string message;
        try {
            json::Reader::read(target, c.text);
        } catch (const json::Exception& e) {
            message = e.what();
        }
        if (c.error == nullptr) {
            EXPECT_EQ(message, "");
        } else {
            // Only the start of the message is compared, so a row may say "parse error" and leave
            // the position open. The full message is printed on a mismatch.
            EXPECT_EQ(message.substr(0, std::string(c.error).size()), c.error) << message;
        }
        if (!c.filled.empty()) {
            EXPECT_EQ(compactObject(target), c.filled);
        }
    }
}

TEST(JsonReader, ArrayAndAnyValueTargets) {
    json::Array array;
    json::Reader::read(array, "[1,{\"a\":[]},\"x\"]");
    EXPECT_EQ(compact(array), "[1,{a:[]},'x']");
    // An array target refuses an object at the top level, the counterpart of the rows above that
    // refuse an array for an object.
    EXPECT_THROW(json::Reader::read(array, "{}"), json::Exception);

    json::UnknownElement element;
    json::Reader::read(element, " \"text\" ");
    EXPECT_EQ(compact(element), "'text'");
    // The same element is reused with another type: the string from the read before gives way to
    // an array.
    json::Reader::read(element, "[1,[2,3]]");
    EXPECT_EQ(compact(element), "[1,[2,3]]");

    try {
        json::Reader::read(element, "[1,[2,3],{\"a\":}]");
        ADD_FAILURE() << "no exception";
    } catch (const json::Exception&) {
        // The array keeps its two finished items, and the object that broke off at its member is
        // dropped whole, just as with an object target.
        EXPECT_EQ(compact(element), "[1,[2,3]]");
    }
    // The first null is read and kept; the second is trailing text and causes the exception.
    EXPECT_THROW(json::Reader::read(element, "null null"), json::Exception);
    EXPECT_EQ(compact(element), "null");
}

// The parser stops at a zero byte as at the end of the text, so each bare value needs the same
// trailing-text check as objects and arrays; the value read before it stays in the target.
TEST(JsonReader, TextAfterAZeroByteBehindABareValueIsTrailingText) {
    using namespace std::string_literals;
    // The s suffix makes each literal a std::string with its full length. As plain literals the
    // texts would end at the zero byte and the check for trailing text would have nothing to find.
    const struct {
        std::string text;
        const char* kept;
        const char* found;
    } cases[] = {
        {"123\0abc"s, "123", "<U+0000>abc"},
        {"-1.5e2\0 1"s, "-150", "<U+0000>"},
        {"null\0x"s, "null", "<U+0000>x"},
        {"true\0x"s, "true", "<U+0000>x"},
        {"false\0"s, "false", "<U+0000>"},
        {" 7 \0\0"s, "7", "<U+0000><U+0000>"},
        {"\"s\"\0x"s, "'s'", "<U+0000>x"},
        {"[1]\0x"s, "[1]", "<U+0000>x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept);
        json::UnknownElement element;
        std::string message;
        try {
            json::Reader::read(element, c.text);
        } catch (const json::Exception& e) {
            message = e.what();
        }
        // The whole message is compared here, so the way a zero byte is spelled and where the
        // quoted text ends are both part of the expectation. In the second row the blank ends it,
        // and the 1 behind it is not quoted.
        EXPECT_EQ(message, std::string("Expected End of token stream; found ") + c.found);
        EXPECT_EQ(compact(element), c.kept);
    }
    json::UnknownElement element;
    // The counterpart without a zero byte: a bare number that ends with the text must not count as
    // having something behind it.
    EXPECT_NO_THROW(json::Reader::read(element, "123"));
    EXPECT_EQ(compact(element), "123");
}

TEST(JsonReader, ReadsFromAStream) {
    std::istringstream input(R"({"c":"GetTime","d":{"n":3}})");
    json::Object target;
    json::Reader::read(target, input);
    EXPECT_EQ(compactObject(target), "{c:'GetTime',d:{n:3}}");
}

}  // namespace
