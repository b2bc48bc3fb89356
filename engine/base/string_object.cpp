/*
 * Creates autoreleased texts, which a caller must retain to keep past the next pool drain, and
 * parses them as numbers.
 */
#include "engine/base/string_object.h"

#include <cstdlib>

namespace engine {

String* String::create(std::string text) {
    auto* object = new String(std::move(text));
    object->autorelease();
    return object;
}

int String::intValue() const { return std::atoi(text_.c_str()); }

double String::doubleValue() const { return std::strtod(text_.c_str(), nullptr); }

}  // namespace engine
