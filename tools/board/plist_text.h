// A property-list value of the content pack (texts, dictionaries, arrays) and its XML text.
// Every leaf is a text, as the readers of the pack expect; dictionary keys are written in
// ascending byte order, which is also the order in which the readers visit them.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace board_content {

class Plist {
public:
  Plist() = default;
  Plist(const char* text) : kind_(Kind::Text), text_(text) {}
  Plist(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}
  Plist(int number) : kind_(Kind::Text), text_(std::to_string(number)) {}

  static Plist dict() { Plist p; p.kind_ = Kind::Dict; return p; }
  static Plist array(std::vector<Plist> items = {}) {
    Plist p;
    p.kind_ = Kind::Array;
    p.items_ = std::move(items);
    return p;
  }

  // Dictionary member (created when missing); turns an empty value into a dictionary.
  Plist& operator[](const std::string& key);
  void push(Plist item) { items_.push_back(std::move(item)); }

  // The whole document with its XML header.
  std::string document() const;

private:
  enum class Kind { Text, Dict, Array };
  void write(std::string& out, int depth) const;

  Kind kind_ = Kind::Dict;
  std::string text_;
  std::map<std::string, Plist> members_;
  std::vector<Plist> items_;
};

// "{a,b}" and "{a,b,c,d}", the pack's point and rectangle texts.
std::string pair(int a, int b);
std::string quad(int a, int b, int c, int d);

}  // namespace board_content
