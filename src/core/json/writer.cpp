/*
 * Turns an element tree into text by recursion: the held type selects a write overload, and the
 * container overloads call back for their children. All output gathers in one string, which the
 * stream versions send only once it is complete. A depth counter shared by the overloads sets the
 * indentation of arrays.
 */
#include "src/core/json/writer.h"

#include <charconv>
#include <ostream>

namespace json {
namespace {

class TextWriter {
public:
    explicit TextWriter(std::string& out) : out_(out) {}

    void write(const UnknownElement& element) {
        // Each held type needs its own overload: one without would convert back to UnknownElement
        // and recurse here without end.
        element.visit([this](const auto& value) { write(value); });
    }

    void write(const Object& object) {
        if (object.empty()) {
            out_ += "{}";
            return;
        }
        // An object adds no line breaks itself but still counts as a level for arrays inside it:
        // {"a" : [1]} puts two tabs before the 1 and one before the closing bracket.
        ++depth_;
        out_ += '{';
        bool first = true;
        for (const auto& member : object) {
            if (!first) out_ += ',';
            first = false;
            writeQuoted(member.name);
            out_ += " : ";
            write(member.element);
        }
        out_ += '}';
        --depth_;
    }

    void write(const Array& array) {
        if (array.empty()) {
            out_ += "[]";
            return;
        }
        ++depth_;
        out_ += "[\n";
        // Counts down so that the last element, where left reaches 0, gets no comma.
        std::size_t left = array.size();
        for (const auto& element : array) {
            out_.append(depth_, '\t');
            write(element);
            if (--left != 0) out_ += ',';
            out_ += '\n';
        }
        --depth_;
        out_.append(depth_, '\t');
        out_ += ']';
    }

    void write(const String& text) { writeQuoted(text.value()); }

    void write(const Number& number) {
        // Locale-independent, and the same digits as printf's "%.20g".
        char digits[64];
        auto result = std::to_chars(digits, digits + sizeof digits, number.value(), std::chars_format::general, 20);
        // to_chars writes no terminating zero, so result.ptr is what marks the end of the digits.
        out_.append(digits, result.ptr);
    }

    void write(const Boolean& value) { out_ += value.value() ? "true" : "false"; }
    void write(const Null&) { out_ += "null"; }

private:
    void writeQuoted(const std::string& text) {
        out_ += '"';
        for (char c : text) {
            switch (c) {
                case '"': out_ += "\\\""; break;
                case '\\': out_ += "\\\\"; break;
                case '\b': out_ += "\\b"; break;
                case '\f': out_ += "\\f"; break;
                case '\n': out_ += "\\n"; break;
                case '\r': out_ += "\\r"; break;
                case '\t': out_ += "\\t"; break;
                default:
                    if (static_cast<unsigned char>(c) < 0x20) {
                        // A raw control byte would make the text unreadable to any JSON reader.
                        static constexpr char kHex[] = "0123456789abcdef";
                        out_ += "\\u00";
                        out_ += kHex[(c >> 4) & 0xF];
                        out_ += kHex[c & 0xF];
                    } else {
                        out_ += c;
                    }
            }
        }
        out_ += '"';
    }

    std::string& out_;
    std::size_t depth_ = 0;
};

template <class Element>
std::string textOf(const Element& element) {
    // Each call starts a new TextWriter at depth 0, and the template passes an Object or Array
    // straight on without copying it into an UnknownElement.
    std::string out;
    TextWriter(out).write(element);
    return out;
}

}  // namespace

void Writer::write(const Object& object, std::ostream& output) { output << textOf(object); }
void Writer::write(const Array& array, std::ostream& output) { output << textOf(array); }
void Writer::write(const UnknownElement& element, std::ostream& output) { output << textOf(element); }

std::string Writer::toString(const Object& object) { return textOf(object); }
std::string Writer::toString(const Array& array) { return textOf(array); }
std::string Writer::toString(const UnknownElement& element) { return textOf(element); }

}  // namespace json
