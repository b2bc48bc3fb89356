/*
 * Parses an XML property list with libxml2 and builds Dictionary, Array and String objects from
 * it. The text becomes an XML tree, the root element is checked against the kind the caller asked
 * for, and TreeBuilder then walks the nodes recursively. The tree lives only as long as readRoot
 * runs, so all text is copied out of it. A failure at any depth passes null up through every
 * level, so a caller never receives a partly filled container.
 */
#include "engine/resources/plist_reader.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>
#include <memory>

#include "engine/base/log.h"
#include "engine/base/string_object.h"
#include "engine/resources/file_utils.h"

namespace engine::plist {

namespace {

// Entity declarations are the door to expansion bombs and outside files; a property list has no
// use for them, so declaring one stops the parse and the document is refused.
void refuseEntityDeclaration(void* context, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) {
    auto* parser = static_cast<xmlParserCtxtPtr>(context);
    // parseDocument tests this flag, so a tree built before the stop is not accepted.
    parser->wellFormed = 0;
    xmlStopParser(parser);
}

// Keeps libxml2 from printing to stderr; readRoot logs a failure under the document's name
// instead.
void ignoreParserMessage(void*, const char*, ...) {}

// Freeing a parser context does not free the document it produced, so each has its own deleter and
// the document can outlive the parser.
struct DocumentDeleter {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
struct ParserDeleter {
    void operator()(xmlParserCtxt* parser) const { xmlFreeParserCtxt(parser); }
};
using DocumentPtr = std::unique_ptr<xmlDoc, DocumentDeleter>;

DocumentPtr parseDocument(std::string_view xml) {
    // libxml2 takes the length as an int, which a larger size would overflow.
    if (xml.size() > static_cast<std::size_t>(INT_MAX)) {
        return nullptr;
    }
    std::unique_ptr<xmlParserCtxt, ParserDeleter> parser(xmlNewParserCtxt());
    if (!parser || !parser->sax) {
        return nullptr;
    }
    // The handlers must be in place before reading starts. Replacing entityDecl also means that
    // libxml2's own handler, which would store the entity, does not run.
    parser->sax->entityDecl = refuseEntityDeclaration;
    parser->sax->error = ignoreParserMessage;
    parser->sax->warning = ignoreParserMessage;
    parser->vctxt.error = ignoreParserMessage;
    parser->vctxt.warning = ignoreParserMessage;
    // No XML_PARSE_NOENT, XML_PARSE_DTDLOAD, XML_PARSE_DTDATTR or XML_PARSE_RECOVER, ever.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;
    DocumentPtr doc(xmlCtxtReadMemory(parser.get(), xml.data(), static_cast<int>(xml.size()), nullptr,
                                      nullptr, options));  // the declared encoding, UTF-8 by default
    if (doc && !parser->wellFormed) {
        doc.reset();
    }
    return doc;
}

// The comparison is case-sensitive, so <Dict> is not a "dict".
bool isElement(const xmlNode* node, const char* name) {
    return node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

// Skips white space and comments; anything else between the structural elements is an error.
bool isIgnorable(const xmlNode* node) {
    if (node->type == XML_COMMENT_NODE || node->type == XML_PI_NODE) {
        return true;
    }
    if (node->type != XML_TEXT_NODE) {
        return false;
    }
    // Missing or empty content counts as blank. A line break with indentation passes, while the
    // same with one letter in it does not.
    for (const xmlChar* c = node->content; c && *c; ++c) {
        if (*c != ' ' && *c != '\t' && *c != '\n' && *c != '\r') {
            return false;
        }
    }
    return true;
}

// Use one builder per document, as error_ is not cleared. value() and the two container methods
// call each other, so the recursion is as deep as the document's nesting.
class TreeBuilder {
public:
    // The error text of the first failure, empty while all is well.
    const std::string& error() const { return error_; }

    // Null means failure, with the reason in error(). An empty container or string is a normal
    // result, not null.
    Ref* value(const xmlNode* node) {
        if (isElement(node, "dict")) {
            return dictionary(node);
        }
        if (isElement(node, "array")) {
            return array(node);
        }
        if (isElement(node, "true")) {
            return String::create("1");
        }
        if (isElement(node, "false")) {
            return String::create("0");
        }
        std::string content;
        if (isElement(node, "string")) {
            if (!text(node, content)) {
                return nullptr;
            }
            return String::create(std::move(content));
        }
        // The text is not checked as a number or date: <integer> 42 </integer> gives "42" and
        // <integer>abc</integer> gives "abc". Conversion is left to whoever reads the value.
        if (isElement(node, "integer") || isElement(node, "real") || isElement(node, "date") ||
            isElement(node, "data")) {
            if (!text(node, content)) {
                return nullptr;
            }
            return String::create(trimmed(content));
        }
        return fail(std::string("unexpected element <") + nodeName(node) + ">");
    }

private:
    // Children must alternate between key and value; haveKey tells which one is due next.
    Ref* dictionary(const xmlNode* node) {
        Dictionary* result = Dictionary::create();
        std::string key;
        bool haveKey = false;
        for (const xmlNode* child = node->children; child; child = child->next) {
            if (isIgnorable(child)) {
                continue;
            }
            if (!haveKey) {
                if (!isElement(child, "key")) {
                    return fail("a <dict> entry without a <key>");
                }
                // text() appends, so without this the keys "a" and "b" would be stored as "a" and
                // "ab".
                key.clear();
                if (!text(child, key)) {
                    return nullptr;
                }
                haveKey = true;
                continue;
            }
            Ref* entry = value(child);
            // The failure is already recorded below; the half-filled dictionary is left to the
            // autorelease pool.
            if (!entry) {
                return nullptr;
            }
            result->setObject(key, entry);
            haveKey = false;
        }
        // Catches a last <key> with nothing after it, which the loop alone would drop silently.
        if (haveKey) {
            return fail("the <key> \"" + key + "\" has no value");
        }
        return result;
    }

    // Keeps document order; one bad element fails the whole array.
    Ref* array(const xmlNode* node) {
        Array* result = Array::create();
        for (const xmlNode* child = node->children; child; child = child->next) {
            if (isIgnorable(child)) {
                continue;
            }
            Ref* entry = value(child);
            if (!entry) {
                return nullptr;
            }
            result->addObject(entry);
        }
        return result;
    }

    // Character data of a leaf element; nested elements or entity references make it malformed.
    bool text(const xmlNode* node, std::string& out) {
        // A comment splits text into several nodes, so the pieces are joined: "a", a comment and
        // "b" give "ab".
        for (const xmlNode* child = node->children; child; child = child->next) {
            if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
                if (child->content) {
                    out += reinterpret_cast<const char*>(child->content);
                }
            } else if (child->type != XML_COMMENT_NODE && child->type != XML_PI_NODE) {
                fail(std::string("<") + nodeName(node) + "> holds more than text");
                return false;
            }
        }
        return true;
    }

    static std::string trimmed(const std::string& text) {
        const char* space = " \t\r\n";
        const auto first = text.find_first_not_of(space);
        if (first == std::string::npos) {
            return {};
        }
        // A non-blank character exists here, so the second search succeeds too. For " 42\n" first
        // is 1 and the last is 2, giving a length of 2.
        return text.substr(first, text.find_last_not_of(space) - first + 1);
    }

    static const char* nodeName(const xmlNode* node) {
        return node->name ? reinterpret_cast<const char*>(node->name) : "?";
    }

    // Returns null so that callers can record a message and leave in one statement. Only the first
    // message is kept.
    Ref* fail(std::string message) {
        if (error_.empty()) {
            error_ = std::move(message);
        }
        return nullptr;
    }

    std::string error_;
};

// The single value under <plist>, or the root itself when the file has no <plist> wrapper.
const xmlNode* rootValue(const xmlDoc* doc) {
    const xmlNode* root = xmlDocGetRootElement(doc);
    if (!root || !isElement(root, "plist")) {
        return root;
    }
    const xmlNode* found = nullptr;
    for (const xmlNode* child = root->children; child; child = child->next) {
        if (isIgnorable(child)) {
            continue;
        }
        // A second element or stray text makes the root ambiguous and gives null. An empty
        // <plist/> also ends as null, since found is never set.
        if (found || child->type != XML_ELEMENT_NODE) {
            return nullptr;
        }
        found = child;
    }
    return found;
}

// T and expected must name the same kind, as the element name is checked first and the built
// object is then cast to T.
template <class T>
T* readRoot(std::string_view xml, const std::string& name, const char* expected) {
    DocumentPtr doc = parseDocument(xml);
    if (!doc) {
        log("plist: %s is not well-formed XML", name.c_str());
        return nullptr;
    }
    // This points into doc, which must stay alive until the builder has finished.
    const xmlNode* root = rootValue(doc.get());
    if (!root || !isElement(root, expected)) {
        log("plist: %s has no <%s> at its root", name.c_str(), expected);
        return nullptr;
    }
    TreeBuilder builder;
    // A cast of null stays null, so the one test below covers a failed build as well.
    auto* result = dynamic_cast<T*>(builder.value(root));
    if (!result) {
        log("plist: %s is malformed: %s", name.c_str(), builder.error().c_str());
    }
    return result;
}

template <class T>
T* readFile(const std::string& path, const char* expected) {
    const FileUtils& files = FileUtils::getInstance();
    std::optional<std::string> data = files.getFileData(path);
    if (!data) {
        log("plist: cannot read %s", files.fullPathFromRelativePath(path).c_str());
        return nullptr;
    }
    T* result = readRoot<T>(*data, path, expected);
    // readRoot has already logged the reason; this tells FileUtils about a file that was read but
    // gave no usable list.
    if (!result) files.reportUnreadable(path);
    return result;
}

}  // namespace

Dictionary* dictionaryWithContentsOfFile(const std::string& path) { return readFile<Dictionary>(path, "dict"); }
Array* arrayWithContentsOfFile(const std::string& path) { return readFile<Array>(path, "array"); }

// Memory input skips FileUtils, so a failure is only logged.
Dictionary* dictionaryWithData(std::string_view xml, const std::string& name) {
    return readRoot<Dictionary>(xml, name, "dict");
}
Array* arrayWithData(std::string_view xml, const std::string& name) { return readRoot<Array>(xml, name, "array"); }

}  // namespace engine::plist
