// Property lists come from the content pack and from files a user can edit: any bytes must give
// a tree of dictionaries, arrays and strings, or null, never a crash, and nothing else.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/base/array.h"
#include "engine/base/dictionary.h"
#include "engine/base/ref.h"
#include "engine/base/string_object.h"
#include "engine/resources/plist_reader.h"

namespace {

void checkTree(const engine::Ref* value, int depth) {
    if (depth > 10000) std::abort();
    if (const auto* dictionary = dynamic_cast<const engine::Dictionary*>(value)) {
        for (const auto& [key, child] : *dictionary) checkTree(child.get(), depth + 1);
    } else if (const auto* array = dynamic_cast<const engine::Array*>(value)) {
        for (const auto& child : *array) checkTree(child.get(), depth + 1);
    } else if (!dynamic_cast<const engine::String*>(value)) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view xml(reinterpret_cast<const char*>(data), size);
    engine::AutoreleasePool::push();
    if (engine::Dictionary* dictionary = engine::plist::dictionaryWithData(xml, "fuzz")) checkTree(dictionary, 0);
    if (engine::Array* array = engine::plist::arrayWithData(xml, "fuzz")) checkTree(array, 0);
    engine::AutoreleasePool::pop();
    return 0;
}
