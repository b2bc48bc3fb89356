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

// Recover keeps what parses; NONET and the absence of DTDLOAD/NOENT keep outside files out.
// NOBLANKS drops the indentation between entries, never a value's own
// blanks (libxml keeps blank text that is an element's only content).
constexpr int kParseOptions =
    XML_PARSE_RECOVER | XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

}  // namespace

namespace {

// Names are written as they are, unescaped, so they must be UTF-8 as well as XML names.
std::string storableText(std::string_view text);

bool isXmlName(const xmlChar* name) { return name && xmlCheckUTF8(name) && xmlValidateNameValue(name) == 1; }

void appendEntry(xmlNode* root, const xmlChar* name, const xmlChar* text) {
    xmlNode* entry = xmlNewChild(root, nullptr, name, nullptr);
    if (!entry || !text) return;
    // Recover mode can hand back bytes that are not UTF-8.
    const std::string storable = storableText(reinterpret_cast<const char*>(text));
    xmlNodeAddContentLen(entry, reinterpret_cast<const xmlChar*>(storable.data()), static_cast<int>(storable.size()));
}

// Recover mode can keep nodes that would not read back once written (odd names, processing
// instructions, markup inside a value). The store keeps only what its format has: one element per
// key under the root, holding text; everything else is dropped when the file is read.
Document cleanCopyOf(xmlDoc* parsed) {
    xmlNode* root = xmlDocGetRootElement(parsed);
    if (!root || !isXmlName(root->name)) return nullptr;
    Document clean(xmlNewDoc(asXml("1.0")));
    xmlNode* cleanRoot = clean ? xmlNewNode(nullptr, root->name) : nullptr;
    if (!cleanRoot) return nullptr;
    xmlDocSetRootElement(clean.get(), cleanRoot);
    for (xmlNode* child = root->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE || !isXmlName(child->name)) continue;
        xmlChar* content = xmlNodeGetContent(child);
        appendEntry(cleanRoot, child->name, content);
        xmlFree(content);
    }
    return clean;
}

// XML 1.0 can hold neither the C0 controls (tab, line feed and carriage return apart) nor bytes
// that are not UTF-8; written anyway they would not read back. Controls are dropped, broken
// sequences become U+FFFD.
std::string storableText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size;) {
        const unsigned char lead = bytes[i];
        if (lead < 0x80) {
            if (lead >= 0x20 || lead == '\t' || lead == '\n' || lead == '\r') out.push_back(static_cast<char>(lead));
            ++i;
            continue;
        }
        const int length = lead >= 0xF0 ? (lead <= 0xF4 ? 4 : 0) : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
        bool valid = length > 0 && i + length <= size;
        unsigned codePoint = length == 4 ? lead & 0x07u : length == 3 ? lead & 0x0Fu : lead & 0x1Fu;
        for (int k = 1; valid && k < length; ++k) {
            valid = (bytes[i + k] & 0xC0) == 0x80;
            codePoint = (codePoint << 6) | (bytes[i + k] & 0x3Fu);
        }
        valid = valid && !(length == 3 && (codePoint < 0x800 || (codePoint >= 0xD800 && codePoint <= 0xDFFF) ||
                                           codePoint == 0xFFFE || codePoint == 0xFFFF)) &&
                !(length == 4 && (codePoint < 0x10000 || codePoint > 0x10FFFF));
        if (valid) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            out.append("\xEF\xBF\xBD");
            ++i;
        }
    }
    return out;
}

}  // namespace

namespace {

struct ParserDeleter {
    void operator()(xmlParserCtxt* parser) const { xmlFreeParserCtxt(parser); }
};

// Without NOENT the library leaves references as nodes, but reading a node's content still
// substitutes their text, so the declaration itself must not pass. It stops the parse; the caller
// refuses the document.
void refuseEntityDeclaration(void* context, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) {
    auto* parser = static_cast<xmlParserCtxtPtr>(context);
    *static_cast<bool*>(parser->_private) = true;
    xmlStopParser(parser);
}

}  // namespace

ParseResult parseReporting(std::string_view text) {
    ParseResult result;
    if (text.empty() || text.size() > static_cast<std::size_t>(INT_MAX)) return result;
    std::unique_ptr<xmlParserCtxt, ParserDeleter> parser(xmlNewParserCtxt());
    if (!parser || !parser->sax) return result;
    bool declaredEntity = false;
    parser->_private = &declaredEntity;
    parser->sax->entityDecl = refuseEntityDeclaration;
    Document parsed(
        xmlCtxtReadMemory(parser.get(), text.data(), static_cast<int>(text.size()), nullptr, "UTF-8", kParseOptions));
    // Recover mode turns pure noise into a document without a root; writing that back would
    // replace a damaged but recoverable file with nothing, so it counts as nothing parsed.
    if (declaredEntity || !parsed || !xmlDocGetRootElement(parsed.get())) return result;
    result.wellFormed = parser->wellFormed != 0;
    result.document = cleanCopyOf(parsed.get());
    return result;
}

Document parse(std::string_view text) { return parseReporting(text).document; }

bool sameEntries(xmlDoc* left, xmlDoc* right) {
    xmlNode* a = rootOf(left);
    xmlNode* b = rootOf(right);
    if (!a || !b || xmlStrcmp(a->name, b->name) != 0) return false;
    auto nextElement = [](xmlNode* node) {
        while (node && node->type != XML_ELEMENT_NODE) node = node->next;
        return node;
    };
    a = nextElement(a->children);
    b = nextElement(b->children);
    for (; a && b; a = nextElement(a->next), b = nextElement(b->next)) {
        if (xmlStrcmp(a->name, b->name) != 0) return false;
        xmlChar* textA = xmlNodeGetContent(a);
        xmlChar* textB = xmlNodeGetContent(b);
        const bool same = xmlStrcmp(textA, textB) == 0;
        xmlFree(textA);
        xmlFree(textB);
        if (!same) return false;
    }
    return a == nullptr && b == nullptr;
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
    if (!root || !isXmlName(asXml(key))) return false;
    if (value.size() > static_cast<std::size_t>(INT_MAX)) return false;
    xmlNode* entry = findEntry(document, key);
    if (entry) {
        xmlNodeSetContent(entry, nullptr);
    } else {
        entry = xmlNewChild(root, nullptr, asXml(key), nullptr);
        if (!entry) return false;
    }
    // Added as a text node, not as markup: the library escapes it when saving.
    const std::string text = storableText(value);
    xmlNodeAddContentLen(entry, reinterpret_cast<const xmlChar*>(text.data()), static_cast<int>(text.size()));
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
