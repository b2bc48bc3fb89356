#include "src/save/xml_key_value.h"

#include <libxml/parser.h>
#include <libxml/xmlsave.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace save_xml {

namespace {

const xmlChar* asXml(const char* text) { return reinterpret_cast<const xmlChar*>(text); }

// Recover keeps what parses; NONET and the absence of DTDLOAD/NOENT keep outside files and
// entity expansion out. NOBLANKS drops the indentation between entries, never a value's own
// blanks (libxml keeps blank text that is an element's only content).
constexpr int kParseOptions =
    XML_PARSE_RECOVER | XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

}  // namespace

Document parse(std::string_view text) {
    if (text.empty() || text.size() > static_cast<std::size_t>(INT_MAX)) return nullptr;
    Document document(xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8", kParseOptions));
    // Recover mode turns pure noise into a document without a root; writing that back would
    // replace a damaged but recoverable file with nothing, so it counts as nothing parsed.
    if (document && !xmlDocGetRootElement(document.get())) return nullptr;
    return document;
}

Document createEmpty(const char* rootName) {
    Document document(xmlNewDoc(asXml("1.0")));
    if (!document) return nullptr;
    xmlNode* root = xmlNewNode(nullptr, asXml(rootName));
    if (!root) return nullptr;
    xmlDocSetRootElement(document.get(), root);
    return document;
}

std::string serialise(xmlDoc* document) {
    if (!document) return {};
    xmlChar* memory = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(document, &memory, &size, "UTF-8", 1);
    std::string text;
    if (memory) {
        text.assign(reinterpret_cast<const char*>(memory), static_cast<std::size_t>(size));
        xmlFree(memory);
    }
    return text;
}

xmlNode* rootOf(xmlDoc* document) { return document ? xmlDocGetRootElement(document) : nullptr; }

xmlNode* findEntry(xmlDoc* document, const char* key) {
    xmlNode* root = rootOf(document);
    if (!root || !key) return nullptr;
    for (xmlNode* child = root->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE && xmlStrcmp(child->name, asXml(key)) == 0) return child;
    }
    return nullptr;
}

std::optional<std::string> valueOf(xmlDoc* document, const char* key) {
    xmlNode* entry = findEntry(document, key);
    if (!entry) return std::nullopt;
    xmlChar* content = xmlNodeGetContent(entry);
    std::string value = content ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return value;
}

bool setValue(xmlDoc* document, const char* key, std::string_view value) {
    xmlNode* root = rootOf(document);
    if (!root || !key || xmlValidateNameValue(asXml(key)) != 1) return false;
    if (value.size() > static_cast<std::size_t>(INT_MAX)) return false;
    xmlNode* entry = findEntry(document, key);
    if (entry) {
        xmlNodeSetContent(entry, nullptr);
    } else {
        entry = xmlNewChild(root, nullptr, asXml(key), nullptr);
        if (!entry) return false;
    }
    // Added as a text node, not as markup: the library escapes it when saving.
    xmlNodeAddContentLen(entry, reinterpret_cast<const xmlChar*>(value.data()), static_cast<int>(value.size()));
    return true;
}

std::string encodeInt(int value) { return std::to_string(value); }

std::string encodeDouble(double value) {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%f", value);
    return buffer;
}

std::string encodeBool(bool value) { return value ? "true" : "false"; }

// atoi's reading, with out-of-range texts clamped instead of left undefined.
int decodeInt(const std::string& text) {
    long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

double decodeDouble(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

bool decodeBool(const std::string& text) { return text == "true"; }

}  // namespace save_xml
