// The layout check learns which pictures carry words and which are frame pieces from the picture
// generator's lists; a line it cannot read would hide a picture from the mirrored-words check.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/host/screen_layout_check.h"

TEST(PictureParts, EveryLineOfTheGeneratorsListsIsRead) {
    std::size_t lines = 0;
    for (const auto& file : std::filesystem::directory_iterator(RQ_PICTURE_WORDS_DIR)) {
        std::ifstream in(file.path());
        std::string line;
        while (std::getline(in, line)) {
            ++lines;
        }
    }
    std::size_t read = 0;
    for (const auto& [path, boxes] : screen_layout::pictureParts().words) read += boxes.size();
    for (const auto& [path, boxes] : screen_layout::pictureParts().framePieces) read += boxes.size();
    EXPECT_EQ(read, lines);
    // The arena's portrait sheets have a space in their names.
    EXPECT_EQ(screen_layout::pictureParts().words.count("ChessBoardRes/images/fang touxiang.png"), 1u);
}
