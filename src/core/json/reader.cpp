#include "src/core/json/reader.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <istream>
#include <iterator>
#include <string>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

namespace json {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isStructural(char c) { return c == '{' || c == '}' || c == '[' || c == ']' || c == ',' || c == ':'; }

// Index just past the string that opens at `at` (or the end of the text).
std::size_t skipString(std::string_view text, std::size_t at) {
    for (++at; at < text.size(); ++at) {
        if (text[at] == '\\') {
            ++at;
        } else if (text[at] == '"') {
            return at + 1;
        }
    }
    return text.size();
}

std::size_t skipBlanks(std::string_view text, std::size_t at) {
    while (at < text.size() && isBlank(text[at])) ++at;
    return at;
}

std::size_t skipWord(std::string_view text, std::size_t at) {
    while (at < text.size() && !isBlank(text[at]) && !isStructural(text[at]) && text[at] != '"') ++at;
    return at;
}

// The first token behind the top-level value of text, which the parser has already accepted as
// valid JSON. nlohmann's own token text is not usable here: it runs on across structural characters.
std::string_view tokenAfterValue(std::string_view text) {
    std::size_t at = 0;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") at = 3;  // the parser skips a UTF-8 byte order mark
    at = skipBlanks(text, at);
    if (at < text.size() && (text[at] == '{' || text[at] == '[')) {
        std::size_t depth = 0;
        while (at < text.size()) {
            char c = text[at];
            if (c == '"') {
                at = skipString(text, at);
                continue;
            }
            ++at;
            if (c == '{' || c == '[') {
                ++depth;
            } else if ((c == '}' || c == ']') && --depth == 0) {
                break;
            }
        }
    } else if (at < text.size() && text[at] == '"') {
        at = skipString(text, at);
    } else {
        // A bare value ends at a zero byte as well: the parser stops there as at the end of the text.
        at = std::min(skipWord(text, at), text.find('\0', at));
    }
    std::size_t start = skipBlanks(text, at);
    if (start >= text.size()) return {};
    std::size_t end = start + 1;
    if (text[start] == '"') {
        end = skipString(text, start);
    } else if (!isStructural(text[start])) {
        end = skipWord(text, start);
    }
    return text.substr(start, end - start);
}

}  // namespace

// Builds elements in place from nlohmann's SAX events: each open container is filled where it
// will stay, so nothing is moved on close, and an error only has to drop the unfinished member
// of the top level.
class Reader::Builder {
public:
    Builder(Object& root, std::string_view text) : objectRoot_(&root), text_(text) {}
    Builder(Array& root, std::string_view text) : arrayRoot_(&root), text_(text) {}
    Builder(UnknownElement& root, std::string_view text) : anyRoot_(&root), text_(text) {}

    bool null() { return placeScalar(Null()); }
    bool boolean(bool value) { return placeScalar(Boolean(value)); }
    bool number_integer(std::int64_t value) { return placeScalar(Number(static_cast<double>(value))); }
    bool number_unsigned(std::uint64_t value) { return placeScalar(Number(static_cast<double>(value))); }
    bool number_float(double value, const std::string&) { return placeScalar(Number(value)); }
    bool string(std::string& value) { return placeScalar(String(std::move(value))); }
    bool binary(nlohmann::json::binary_t&) { return fail("Binary values are not JSON text"); }

    bool start_object(std::size_t) {
        if (!roomForOneMoreLevel()) return false;
        Object* object = nullptr;
        if (stack_.empty()) {
            if (objectRoot_ != nullptr) {
                object = objectRoot_;
            } else if (anyRoot_ != nullptr) {
                *anyRoot_ = Object();
                object = &anyRoot_->as<Object>();
            } else {
                return fail("Expected an array at the top level");
            }
        } else {
            object = &place(Object()).as<Object>();
        }
        stack_.push_back(Frame{object, nullptr, {}, {}});
        return true;
    }

    bool start_array(std::size_t) {
        if (!roomForOneMoreLevel()) return false;
        Array* array = nullptr;
        if (stack_.empty()) {
            if (arrayRoot_ != nullptr) {
                array = arrayRoot_;
            } else if (anyRoot_ != nullptr) {
                *anyRoot_ = Array();
                array = &anyRoot_->as<Array>();
            } else {
                return fail("Expected an object at the top level");
            }
        } else {
            array = &place(Array()).as<Array>();
        }
        stack_.push_back(Frame{nullptr, array, {}, {}});
        return true;
    }

    bool key(std::string& name) {
        Frame& top = stack_.back();
        if (isRepeated(top, name)) return fail("Duplicate object member: " + name);
        top.pendingName = std::move(name);
        return true;
    }

    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        if (rootDone_) return failOnTextAfterValue();
        return fail(withoutLibraryPrefix(error.what()));
    }

    // nlohmann stops at a zero byte as at the end of the text; whatever follows the value is still
    // text after it.
    void checkForTextAfterZeroByte() {
        if (text_.find('\0') != std::string_view::npos && !tokenAfterValue(text_).empty()) failOnTextAfterValue();
    }

    bool failed() const { return failed_; }
    const std::string& message() const { return message_; }

    // Drops the top-level member or element that was still being read when the parse stopped.
    void discardUnfinished() {
        if (stack_.size() > 1) {
            Frame& root = stack_.front();
            if (root.object != nullptr) {
                root.object->erase(std::prev(root.object->end()));
            } else {
                root.array->erase(std::prev(root.array->end()));
            }
        }
        stack_.clear();
    }

private:
    // Below this many members a linear scan for repeated names is cheaper than hashing.
    static constexpr std::size_t kHashedNamesFrom = 16;

    struct Frame {
        Object* object;  // exactly one of object and array is set
        Array* array;
        std::string pendingName;
        std::unordered_set<std::string> names;  // filled once the object has kHashedNamesFrom members
    };

    bool placeScalar(UnknownElement value) {
        if (stack_.empty()) {
            if (anyRoot_ == nullptr) {
                return fail(objectRoot_ != nullptr ? "Expected an object at the top level" : "Expected an array at the top level");
            }
            *anyRoot_ = std::move(value);
            rootDone_ = true;
            return true;
        }
        place(std::move(value));
        return true;
    }

    UnknownElement& place(UnknownElement value) {
        Frame& top = stack_.back();
        if (top.object != nullptr) return top.object->appendUnchecked(std::move(top.pendingName), std::move(value));
        return top.array->append(std::move(value));
    }

    bool close() {
        stack_.pop_back();
        if (stack_.empty()) rootDone_ = true;
        return true;
    }

    bool roomForOneMoreLevel() {
        if (stack_.size() < Reader::maxDepth) return true;
        return fail("Nesting deeper than " + std::to_string(Reader::maxDepth) + " levels");
    }

    static bool isRepeated(Frame& frame, const std::string& name) {
        if (frame.object->size() < kHashedNamesFrom) return frame.object->contains(name);
        if (frame.names.empty()) {
            for (const auto& member : *frame.object) frame.names.insert(member.name);
        }
        return !frame.names.insert(name).second;
    }

    static std::string withoutLibraryPrefix(std::string_view message) {
        // "[json.exception.parse_error.101] parse error at line 1, ..." -> "parse error at line 1, ..."
        if (!message.empty() && message.front() == '[') {
            auto end = message.find("] ");
            if (end != std::string_view::npos) message.remove_prefix(end + 2);
        }
        return std::string(message);
    }

    bool failOnTextAfterValue() {
        std::string token;
        for (char c : tokenAfterValue(text_)) {
            if (static_cast<unsigned char>(c) < 0x20) {
                char code[12];
                std::snprintf(code, sizeof code, "<U+%04X>", static_cast<unsigned>(c));
                token += code;
            } else {
                token += c;
            }
        }
        return fail("Expected End of token stream; found " + token);
    }

    bool fail(std::string message) {
        failed_ = true;
        message_ = std::move(message);
        return false;
    }

    Object* objectRoot_ = nullptr;
    Array* arrayRoot_ = nullptr;
    UnknownElement* anyRoot_ = nullptr;
    std::string_view text_;
    std::vector<Frame> stack_;
    bool rootDone_ = false;
    bool failed_ = false;
    std::string message_;
};

void Reader::parse(Builder& builder, std::string_view text) {
    bool accepted = nlohmann::json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json, true);
    if (accepted) builder.checkForTextAfterZeroByte();
    if (accepted && !builder.failed()) return;
    builder.discardUnfinished();
    throw Exception(builder.failed() ? builder.message() : "Unreadable JSON text");
}

void Reader::read(Object& target, std::string_view text) {
    target.clear();
    Builder builder(target, text);
    parse(builder, text);
}

void Reader::read(Object& target, std::istream& input) {
    std::string text{std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
    read(target, text);
}

void Reader::read(Array& target, std::string_view text) {
    target.clear();
    Builder builder(target, text);
    parse(builder, text);
}

void Reader::read(UnknownElement& target, std::string_view text) {
    target = UnknownElement();
    Builder builder(target, text);
    parse(builder, text);
}

}  // namespace json
