// The game tables' two readers must agree on every text: the fast one builds what the exact one
// would, or refuses the text and leaves it to the exact one.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/ref.h"
#include "src/save/json_table.h"

namespace {

bool same(const engine::Dictionary& a, const engine::Dictionary& b) {
    if (a.count() != b.count()) return false;
    for (auto left = a.begin(), right = b.begin(); left != a.end(); ++left, ++right) {
        if (left->first != right->first) return false;
        const auto* leftTable = dynamic_cast<const engine::Dictionary*>(left->second.get());
        const auto* rightTable = dynamic_cast<const engine::Dictionary*>(right->second.get());
        if (leftTable || rightTable) {
            if (!leftTable || !rightTable || !same(*leftTable, *rightTable)) return false;
            continue;
        }
        const auto* leftText = dynamic_cast<const engine::String*>(left->second.get());
        const auto* rightText = dynamic_cast<const engine::String*>(right->second.get());
        if (!leftText || !rightText || leftText->getString() != rightText->getString()) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::Dictionary* exact = engine::Dictionary::create();
    json_table::readExactly(text, exact);
    engine::Dictionary* fast = engine::Dictionary::create();
    const bool taken = json_table::readWellFormed(text, fast);
    if (taken ? !same(*fast, *exact) : fast->count() != 0) std::abort();
    engine::AutoreleasePool::current().drain();
    return 0;
}
