// Access to the built content pack for the pack's consistency tests: the asset tree the
// build wrote, its JSON tables and its property-list word files. Header-only, since the test
// programs are built from their *_test.cpp files alone.
#pragma once

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace content_test {

using Json = nlohmann::ordered_json;


inline std::string assetPath(const std::string& relative) { return std::string(RQ_ASSET_BUILD_DIR) + "/" + relative; }

inline bool assetExists(const std::string& relative) { return std::filesystem::is_regular_file(assetPath(relative)); }

inline std::string readAsset(const std::string& relative) {
  std::ifstream in(assetPath(relative), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline Json table(const std::string& relative) {
  const std::string text = readAsset(relative);
  EXPECT_FALSE(text.empty()) << relative << " is missing or empty";
  Json parsed = Json::parse(text, nullptr, false);
  EXPECT_FALSE(parsed.is_discarded()) << relative << " is not valid JSON";
  return parsed.is_discarded() ? Json::object() : parsed;
}

inline Json gameTable(const std::string& name) { return table("ChessBoardRes/sprite/" + name); }

inline int number(const Json& row, const std::string& key) {
  if (!row.contains(key) || !row[key].is_string()) {
    ADD_FAILURE() << "missing text \"" << key << "\" in " << row.dump().substr(0, 200);
    return 0;
  }
  return std::atoi(row[key].get<std::string>().c_str());
}

namespace detail {

inline Json plistValue(xmlNodePtr node) {
  if (xmlStrcmp(node->name, BAD_CAST "dict") == 0) {
    Json out = Json::object();
    std::string key;
    for (xmlNodePtr n = node->children; n; n = n->next) {
      if (n->type != XML_ELEMENT_NODE) continue;
      if (xmlStrcmp(n->name, BAD_CAST "key") == 0) {
        xmlChar* text = xmlNodeGetContent(n);
        key = text ? reinterpret_cast<const char*>(text) : "";
        xmlFree(text);
      } else {
        out[key] = plistValue(n);
      }
    }
    return out;
  }
  if (xmlStrcmp(node->name, BAD_CAST "array") == 0) {
    Json out = Json::array();
    for (xmlNodePtr n = node->children; n; n = n->next)
      if (n->type == XML_ELEMENT_NODE) out.push_back(plistValue(n));
    return out;
  }
  xmlChar* text = xmlNodeGetContent(node);
  Json out = text ? reinterpret_cast<const char*>(text) : "";
  xmlFree(text);
  return out;
}

}  // namespace detail

// A property list below the asset tree as JSON: dictionaries, arrays and texts.
inline Json plist(const std::string& relative) {
  const std::string bytes = readAsset(relative);
  xmlDocPtr doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), relative.c_str(), "UTF-8", XML_PARSE_NONET);
  if (!doc) {
    ADD_FAILURE() << relative << " is not a readable property list";
    return Json::object();
  }
  Json out = Json::object();
  xmlNodePtr root = xmlDocGetRootElement(doc);
  for (xmlNodePtr n = root ? root->children : nullptr; n; n = n->next) {
    if (n->type == XML_ELEMENT_NODE) {
      out = detail::plistValue(n);
      break;
    }
  }
  xmlFreeDoc(doc);
  return out;
}

// Width and height of a PNG below the asset tree, {0, 0} when it is not one.
inline std::pair<int, int> pngSize(const std::string& relative) {
  const std::string bytes = readAsset(relative);
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  const auto be32 = [&](std::size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
           (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
  };
  return {be32(16), be32(20)};
}

inline std::string md5OfAsset(const std::string& relative) {
  const std::string bytes = readAsset(relative);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (bytes.empty() || EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) return "";
  std::string hex;
  char pair[3];
  for (unsigned int i = 0; i < length; ++i) {
    std::snprintf(pair, sizeof pair, "%02X", digest[i]);
    hex += pair;
  }
  return hex;
}

// What a UI or tutorial script builds, checked on the way: every picture and sprite it names
// exists, every label shows a text, and every node hangs below a node the script builds too.
struct Script {
  std::set<std::string> paths;  // tag paths of the nodes the script builds, "a,b,c"
  std::set<int> touchTags;
};

inline Script readScript(const std::string& relative) {
  Script out;
  const Json script = plist(relative);
  for (const auto& [key, entry] : script.items()) {
    const std::string type = entry.value("type", "");
    if (type == "Touch") {
      out.touchTags.insert(std::atoi(entry.value("touch_tag", "0").c_str()));
      continue;
    }
    // A label shows its "wordString", else the word of "key" in "wordFile" (default "word.plist").
    if (type == "LabelTTF" || type == "initExistTTF") {
      std::string text = entry.value("wordString", "");
      if (text.empty()) {
        const std::string file = entry.value("wordFile", "").empty() ? "word.plist" : entry["wordFile"].get<std::string>();
        const Json words = file.find(".json") != std::string::npos ? table("word/" + file) : plist("word/" + file);
        text = words.value(entry.value("key", ""), "");
      }
      EXPECT_FALSE(text.empty()) << relative << " " << key << " shows no text";
    }
    if (entry.contains("spriteImage")) {
      EXPECT_GT(pngSize(entry["spriteImage"].get<std::string>()).first, 0) << relative << " " << key;
    }
    if (entry.contains("spriteFile")) {
      const Json sprite = plist("ChessBoardRes/sprite/" + entry["spriteFile"].get<std::string>());
      EXPECT_TRUE(sprite["mapSpriteData"].contains(entry.value("spriteFile_spriteName", "")))
          << relative << " " << key;
    }
    if (!entry.contains("initProperty") || !entry["initProperty"].contains("tag")) continue;
    const std::string tag = entry["initProperty"]["tag"].get<std::string>();
    const std::string father = entry.value("fatherTagArray", "");
    out.paths.insert(father.empty() ? tag : father + "," + tag);
  }
  // A node can only hang below a node that the script builds too.
  for (const std::string& path : out.paths) {
    const std::size_t comma = path.find_last_of(',');
    if (comma != std::string::npos) {
      EXPECT_TRUE(out.paths.count(path.substr(0, comma))) << relative << " " << path;
    }
  }
  return out;
}

}  // namespace content_test
