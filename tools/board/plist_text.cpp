/*
 * Turns a tree of property-list values into tab-indented XML. document() wraps the header and
 * closing tag around write(), which calls itself for each member or item one level deeper. Members
 * sit in a std::map, so the order in which keys were set does not change the output.
 */
#include "tools/board/plist_text.h"

namespace board_content {

namespace {

// Quotes pass unchanged, which XML allows between tags but not inside an attribute.
std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

Plist& Plist::operator[](const std::string& key) {
  // Set on every access, so a text value becomes a dictionary and write() then ignores its text_.
  kind_ = Kind::Dict;
  return members_[key];
}

void Plist::write(std::string& out, int depth) const {
  const std::string indent(static_cast<std::size_t>(depth), '\t');
  switch (kind_) {
    case Kind::Text:
      out += indent + "<string>" + escaped(text_) + "</string>\n";
      break;
    case Kind::Dict:
      out += indent + "<dict>\n";
      for (const auto& [key, value] : members_) {
        out += indent + "\t<key>" + escaped(key) + "</key>\n";
        value.write(out, depth + 1);
      }
      out += indent + "</dict>\n";
      break;
    case Kind::Array:
      out += indent + "<array>\n";
      for (const Plist& item : items_) item.write(out, depth + 1);
      out += indent + "</array>\n";
      break;
  }
}

std::string Plist::document() const {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
  write(out, 0);
  out += "</plist>\n";
  return out;
}

std::string pair(int a, int b) { return "{" + std::to_string(a) + "," + std::to_string(b) + "}"; }
std::string quad(int a, int b, int c, int d) {
  return "{" + std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c) + "," + std::to_string(d) + "}";
}

}  // namespace board_content
