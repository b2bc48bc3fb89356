/*
 * Supplies a text input that needs no player: the factory runs the input before it returns, so the
 * caller's first poll already finds the entered state and a text built from a listed name and a
 * clock suffix.
 */
#include "src/core/input_field.h"

#include "engine/base/array.h"
#include "engine/base/string_object.h"
#include "engine/resources/file_utils.h"
#include "engine/resources/plist_reader.h"
#include "src/core/game_tools_random.h"
#include "src/core/shared_constants.h"

namespace GameTools {

const std::string DummyInputField::sNameMetaData = std::string(sPathWord) + "testNames.plist";

InputField* InputField::buildInputField() {
    InputField* field = new DummyInputField();
    field->input();
    return field;
}

void DummyInputField::input() {
    engine::Dictionary* root = engine::plist::dictionaryWithContentsOfFile(
        engine::FileUtils::getInstance().fullPathFromRelativePath(sNameMetaData));
    engine::Array* names = root ? root->objectAs<engine::Array>("names") : nullptr;
    const auto now = static_cast<unsigned long>(secondsNow());
    // An empty or missing list leaves the time suffix alone (and no division by zero).
    std::string name;
    if (names != nullptr && names->count() > 0) {
        if (auto* picked = names->objectAs<engine::String>(now % names->count())) name = picked->getString();
    }
    // The suffix is not zero-padded: with three names, a clock of 1700000042 picks index 2 and
    // appends "42".
    text_ = name + std::to_string(now % 1000);
    state_ = kEntered;
}

}  // namespace GameTools
