#pragma once

#include <libxml/tree.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The XML key/value documents of the save store and the record files: one child element of the
// root per key, the key as the element's name and the value as its text.
namespace save_xml {

struct DocumentDeleter {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};
using Document = std::unique_ptr<xmlDoc, DocumentDeleter>;

// Parses from memory as UTF-8 in recover mode, so a damaged text keeps what can be read; null
// when nothing parses, a document without a root included. Only the root and its child elements
// with their text are kept. DTDs are never loaded, the network never used, and a text that
// declares an entity is refused whole (null): its references would otherwise read as the entity's
// text, and nested ones grow a small file into gigabytes.
Document parse(std::string_view text);

struct ParseResult {
    Document document;  // as parse gives it
    bool wellFormed = false;  // the text needed no recovery
};
// parse, and whether the text was well-formed XML as written.
ParseResult parseReporting(std::string_view text);

// A new document, version "1.0", holding an empty root element of that name.
Document createEmpty(const char* rootName);
// The document as UTF-8 XML text, one key per line.
std::string serialise(xmlDoc* document);
// Whether both documents have the same root name and the same entries in the same order.
bool sameEntries(xmlDoc* left, xmlDoc* right);

// The root element; null for a null document or one without a root.
xmlNode* rootOf(xmlDoc* document);
// The first child element of the root named like the key; null when there is none.
xmlNode* findEntry(xmlDoc* document, const char* key);
// The entry's text; nothing when the key is absent.
std::optional<std::string> valueOf(xmlDoc* document, const char* key);
// Replaces the entry's text, or appends a new entry after all others. The text is stored as
// text, so "&", "<" and any other UTF-8 round-trip; control characters XML cannot hold (all
// below 0x20 but tab, line feed and carriage return) are dropped and bytes that are not UTF-8
// become U+FFFD. False (nothing changed) without a root, or
// for a key that is not an XML name, which would make the whole document unreadable.
bool setValue(xmlDoc* document, const char* key, std::string_view value);

// The value encodings shared by every typed accessor.
std::string encodeInt(int value);        // "%d"
std::string encodeDouble(double value);  // "%f"
std::string encodeBool(bool value);      // "true" / "false"
int decodeInt(const std::string& text);        // atoi: "12abc" is 12, "abc" is 0
double decodeDouble(const std::string& text);  // strtod: the longest valid prefix
bool decodeBool(const std::string& text);      // only exactly "true"

}  // namespace save_xml
