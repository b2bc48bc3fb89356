/*
 * Checks that reading a JSON text into a dictionary gives the same result whether the fast path or
 * the exact reader does the work. The table pairs each text with the dictionary expected from it
 * and with whether the fast path may take it. Each row goes through the combined reader, the exact
 * reader and the fast path, and describe flattens every result into one string for comparison. A
 * byte order mark has its own test, because there the fast path is free to accept or decline.
 */
#include "src/save/json_table.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/ref.h"

namespace {

using namespace std::string_literals;

// Flattens a dictionary by recursion, in its iteration order, so the expected texts list the keys
// sorted even where the input does not. A value that is neither a dictionary nor a string, or is
// null, prints as "?", so a wrong type fails the comparison instead of vanishing.
std::string describe(const engine::Dictionary& dictionary) {
    std::string out = "{";
    for (const auto& [key, value] : dictionary) {
        // The opening brace alone makes the size 1, so the comma goes before every entry but the
        // first.
        if (out.size() > 1) out += ',';
        out += key + ":";
        if (const auto* nested = dynamic_cast<const engine::Dictionary*>(value.get())) {
            out += describe(*nested);
        } else if (const auto* text = dynamic_cast<const engine::String*>(value.get())) {
            out += "'" + text->getString() + "'";
        } else {
            out += "?";
        }
    }
    return out + "}";
}

// nested(3) gives "[[[]]]". The rows put it inside an object, which adds a level: nested(511)
// reaches 512 levels in all and nested(512) reaches 513.
std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Longer than the buffers the parser shared between reads keeps, so that such a text gets its own.
const std::string kLong(70 * 1024, 'x');

struct TableCase {
    const char* what;
    // A std::string, so that a row can carry a zero byte. Such rows use the s suffix, since
    // converting a plain literal would stop at its first zero.
    std::string text;
    std::string filled;  // the dictionary after the read
    bool fast;           // whether the fast path takes the text
};

// Where the exact reader stops early, the expected text holds only the members finished before
// that point. In the row with a, b, a, c the second a ends the read, so a keeps '1', b stays and c
// is never reached.
const TableCase kCases[] = {
    {"a text longer than the shared buffers", "{\"p\":\"" + kLong + "\",\"a\":{\"k\":\"1\"}}",
     "{a:{k:'1'},p:'" + kLong + "'}", true},
    {"a long text with a repeated name", "{\"a\":\"1\",\"p\":\"" + kLong + "\",\"a\":\"2\"}",
     "{a:'1',p:'" + kLong + "'}", false},
    {"a long text nested past the depth limit", "{\"p\":\"" + kLong + "\",\"b\":" + nested(512) + "}",
     "{p:'" + kLong + "'}", false},
    {"strings, nested objects, and empty texts for the rest",
     R"({"b":{"x":"1","y":{"z":"deep"}},"a":"t","n":12,"f":true,"u":null,"l":["s",{"k":"v"}],"e":{}})",
     "{a:'t',b:{x:'1',y:{z:'deep'}},e:'',f:'',l:'',n:'',u:''}", true},
    {"escapes and UTF-8", R"({"s":"q\"\\\u00e9\ud83d\ude00","\u540d":"x"})", "{s:'q\"\\\xC3\xA9\xF0\x9F\x98\x80',\xE5\x90\x8D:'x'}",
     true},
    {"a zero character in a name and a value", R"({"a\u0000b":"c\u0000"})", "{a\0b:'c\0'}"s, true},
    {"blanks around the object", " \r\n\t{ \"a\" : \"1\" } \n", "{a:'1'}", true},
    {"empty object", "{}", "{}", true},
    {"the same name in sibling objects", R"({"a":{"k":"1"},"b":{"k":"2"}})", "{a:{k:'1'},b:{k:'2'}}", true},
    {"nesting at the depth limit", "{\"a\":" + nested(511) + ",\"b\":\"1\"}", "{a:'',b:'1'}", true},

    {"a repeated top-level name keeps what came before it", R"({"a":"1","b":"2","a":"3","c":"4"})", "{a:'1',b:'2'}", false},
    {"a repeated nested name drops that member", R"({"x":"0","o":{"k":"1","k":"2"},"y":"1"})", "{x:'0'}", false},
    {"a repeated name inside an array drops that member", R"({"x":"0","l":[1,{"k":1,"k":2}],"y":"1"})", "{x:'0'}", false},
    {"nesting past the depth limit", "{\"a\":\"1\",\"b\":" + nested(512) + "}", "{a:'1'}", false},
    {"cut off inside a member", R"({"a":"1","b":{"c":"2")", "{a:'1'}", false},
    {"a word after the object keeps the object", R"({"a":"1"} x)", "{a:'1'}", false},
    {"text after a zero byte keeps the object", "{\"a\":\"1\"}\0x"s, "{a:'1'}", false},
    {"a number beyond the doubles", R"({"a":"1","x":1e400})", "{a:'1'}", false},
    {"a lone low surrogate", R"({"a":"1","s":"\udc00"})", "{a:'1'}", false},
    {"a lone high surrogate", R"({"a":"1","s":"\ud800x"})", "{a:'1'}", false},
    {"a control byte in a string", "{\"a\":\"1\",\"s\":\"\x01\"}", "{a:'1'}", false},
    {"ill-formed UTF-8", "{\"a\":\"1\",\"s\":\"\xC3\x28\"}", "{a:'1'}", false},
    {"an encoded surrogate", "{\"a\":\"1\",\"s\":\"\xED\xA0\x80\"}", "{a:'1'}", false},
    {"a leading zero ends the number before it", R"({"a":"1","n":01,"b":"2"})", "{a:'1',n:''}", false},
    {"a top-level array", R"(["a"])", "{}", false},
    {"a top-level string", R"("a")", "{}", false},
    {"empty text", "", "{}", false},
};

// Every text reads as the exact reader's object converted, whichever path took it; the fast path
// takes only text that the exact reader accepts whole.
TEST(JsonTable, BothPathsGiveTheSameDictionary) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        engine::Dictionary* read = engine::Dictionary::create();
        json_table::read(c.text, read);
        EXPECT_EQ(describe(*read), c.filled);

        // Each reader gets a dictionary of its own, so entries left by one cannot hide what
        // another failed to fill.
        engine::Dictionary* exact = engine::Dictionary::create();
        json_table::readExactly(c.text, exact);
        EXPECT_EQ(describe(*exact), c.filled);

        engine::Dictionary* fast = engine::Dictionary::create();
        EXPECT_EQ(json_table::readWellFormed(c.text, fast), c.fast);
        // A refused text must leave the dictionary empty even when good members came before the
        // bad one, or the exact reader would start on a half-filled dictionary.
        EXPECT_EQ(describe(*fast), c.fast ? c.filled : "{}");
    }
    // Drained only here, after the last use of the raw pointers from create, which the test does
    // not release by hand.
    engine::AutoreleasePool::current().drain();
}

// The exact reader skips a byte order mark; the fast path either does the same or leaves the text to it.
TEST(JsonTable, AByteOrderMarkIsSkipped) {
    const std::string text = "\xEF\xBB\xBF{\"a\":\"1\"}";
    engine::Dictionary* read = engine::Dictionary::create();
    json_table::read(text, read);
    EXPECT_EQ(describe(*read), "{a:'1'}");
    engine::Dictionary* fast = engine::Dictionary::create();
    // Both answers are allowed, so the contents are compared only if the text was accepted.
    if (json_table::readWellFormed(text, fast)) {
        EXPECT_EQ(describe(*fast), "{a:'1'}") << "taken by the fast path";
    }
    engine::AutoreleasePool::current().drain();
}

}  // namespace
