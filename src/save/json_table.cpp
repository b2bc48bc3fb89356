#include "src/save/json_table.h"

#include <simdjson.h>

#include <algorithm>
#include <vector>

#include "engine/base/string_object.h"
#include "src/core/json/reader.h"

namespace json_table {
namespace {

engine::String* emptyText() { return engine::String::create(std::string()); }

// The exact reader refuses a name repeated in any object, also one inside an array, which the
// conversion itself never looks into.
bool namesUnique(simdjson::dom::element element) {
    simdjson::dom::array array;
    if (element.get(array) == simdjson::SUCCESS) {
        for (simdjson::dom::element item : array) {
            if (!namesUnique(item)) return false;
        }
        return true;
    }
    simdjson::dom::object object;
    if (element.get(object) != simdjson::SUCCESS) return true;  // a scalar
    std::vector<std::string_view> names;
    for (simdjson::dom::key_value_pair member : object) {
        if (!namesUnique(member.value)) return false;
        names.push_back(member.key);
    }
    std::sort(names.begin(), names.end());
    return std::adjacent_find(names.begin(), names.end()) == names.end();
}

// False on a repeated name; the dictionary is then incomplete and must be dropped.
bool build(simdjson::dom::object object, engine::Dictionary* dictionary) {
    for (simdjson::dom::key_value_pair member : object) {
        engine::Ref* value = nullptr;
        std::string_view text;
        simdjson::dom::object nested;
        switch (member.value.type()) {
            case simdjson::dom::element_type::STRING:
                if (member.value.get(text) != simdjson::SUCCESS) return false;
                value = engine::String::create(std::string(text));
                break;
            case simdjson::dom::element_type::OBJECT: {
                if (member.value.get(nested) != simdjson::SUCCESS) return false;
                if (nested.size() == 0) {
                    value = emptyText();
                    break;
                }
                engine::Dictionary* inner = engine::Dictionary::create();
                if (!build(nested, inner)) return false;
                value = inner;
                break;
            }
            case simdjson::dom::element_type::ARRAY:
                if (!namesUnique(member.value)) return false;
                value = emptyText();
                break;
            default:
                value = emptyText();
                break;
        }
        // The dictionary keeps the first of two equal names, where the exact reader stops.
        if (!dictionary->addObjectIfAbsent(std::string(member.key), value)) return false;
    }
    return true;
}

// A parser's buffers come to several times the largest text it has read, and it never gives them
// back; texts up to this size share one kept parser, a larger one gets a parser of its own that goes
// once it is read, so that the biggest table's buffers do not stay for the whole game.
constexpr std::size_t kSharedParserCapacity = 64 * 1024;

// Null when its buffers could not be had; every read then takes the exact path.
simdjson::dom::parser* threadParser() {
    // Kept between reads, so that the many small files reuse one set of buffers. The depth limit
    // makes simdjson refuse what the exact reader refuses as too deep.
    thread_local simdjson::dom::parser parser;
    thread_local const bool ready =
        parser.allocate(kSharedParserCapacity, json::Reader::maxDepth) == simdjson::SUCCESS;
    return ready ? &parser : nullptr;
}

bool readWith(simdjson::dom::parser& parser, const std::string& text, engine::Dictionary* dictionary) {
    simdjson::dom::object object;
    if (parser.parse(text).get_object().get(object) != simdjson::SUCCESS) return false;
    if (build(object, dictionary)) return true;
    dictionary->removeAllObjects();
    return false;
}

}  // namespace

bool readWellFormed(const std::string& text, engine::Dictionary* dictionary) {
    if (text.size() <= kSharedParserCapacity) {
        simdjson::dom::parser* parser = threadParser();
        return parser != nullptr && readWith(*parser, text, dictionary);
    }
    simdjson::dom::parser ownParser;
    return ownParser.allocate(text.size(), json::Reader::maxDepth) == simdjson::SUCCESS &&
           readWith(ownParser, text, dictionary);
}

bool readExactly(std::string_view text, engine::Dictionary* dictionary) {
    json::Object object;
    bool whole = true;
    try {
        json::Reader::read(object, text);
    } catch (const json::Exception&) {
        whole = false;  // what was complete before the error is kept
    }
    fill(std::move(object), dictionary);
    return whole;
}

bool read(const std::string& text, engine::Dictionary* dictionary) {
    return readWellFormed(text, dictionary) || readExactly(text, dictionary);
}

void fill(json::Object object, engine::Dictionary* dictionary) {
    for (json::Object::Member& member : object) {
        json::UnknownElement& value = member.element;
        if (value.is<json::Object>() && !value.as<json::Object>().empty()) {
            engine::Dictionary* nested = engine::Dictionary::create();
            fill(std::move(value.as<json::Object>()), nested);
            dictionary->addObjectIfAbsent(member.name, nested);
        } else if (value.is<json::String>()) {
            dictionary->addObjectIfAbsent(member.name, engine::String::create(value.as<json::String>().value()));
        } else {
            dictionary->addObjectIfAbsent(member.name, emptyText());
        }
    }
}

}  // namespace json_table
