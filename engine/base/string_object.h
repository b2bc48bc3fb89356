#pragma once

#include <string>

#include "engine/base/ref.h"

namespace engine {

// A reference-counted text: the leaf value of every property-list dictionary and array.
class String : public Ref {
public:
    static String* create(std::string text);  // autoreleased

    const std::string& getString() const { return text_; }
    const char* getCString() const { return text_.c_str(); }
    void setString(std::string text) { text_ = std::move(text); }
    std::size_t length() const { return text_.size(); }

    // C library semantics: atoi and strtod on the text ("12abc" is 12, "true" is 0).
    int intValue() const;
    double doubleValue() const;
    float floatValue() const { return static_cast<float>(doubleValue()); }

private:
    explicit String(std::string text) : text_(std::move(text)) {}
    std::string text_;
};

}  // namespace engine
