// Include directions, read from the #include lines of every source file: the engine includes
// nothing of the system, a lower layer includes only itself and the layers below it, and none of
// them includes the game library (battle, board, the screens) or the wiring above it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = fs::path(RQ_TEST_FIXTURES).parent_path().parent_path();

// Lowest first.
const std::vector<std::string> kLowerLayers = {"core", "model", "save", "presentation", "widgets", "net"};

struct Include {
    std::string file;    // relative to the root
    std::string target;  // as written between the quotes
};

std::vector<Include> includesBelow(const std::string& folder) {
    static const std::regex line(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<Include> found;
    const fs::path top = kRoot / folder;
    if (!fs::exists(top)) return found;
    for (const auto& entry : fs::recursive_directory_iterator(top)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string text;
        std::smatch match;
        while (std::getline(in, text)) {
            if (std::regex_search(text, match, line)) {
                found.push_back({fs::relative(entry.path(), kRoot).string(), match[1].str()});
            }
        }
    }
    return found;
}

// The lower layer a "src/..." include names, or its index past the lower layers (the game
// library, the wiring) when it names none.
std::size_t layerOf(const std::string& target) {
    for (std::size_t i = 0; i < kLowerLayers.size(); ++i) {
        if (target.rfind("src/" + kLowerLayers[i] + "/", 0) == 0) return i;
    }
    return kLowerLayers.size();
}

TEST(IncludeDirections, TheEngineIncludesNothingOfTheSystemOrTheHost) {
    const std::vector<Include> includes = includesBelow("engine");
    ASSERT_FALSE(includes.empty()) << "no engine sources under " << kRoot;
    for (const Include& include : includes) {
        EXPECT_NE(include.target.rfind("src/", 0), 0u) << include.file << " includes " << include.target;
        EXPECT_NE(include.target.rfind("host/", 0), 0u) << include.file << " includes " << include.target;
    }
}

TEST(IncludeDirections, EachLowerLayerIncludesOnlyItselfAndTheLayersBelow) {
    for (std::size_t layer = 0; layer < kLowerLayers.size(); ++layer) {
        for (const Include& include : includesBelow("src/" + kLowerLayers[layer])) {
            EXPECT_NE(include.target.rfind("host/", 0), 0u) << include.file << " includes " << include.target;
            if (include.target.rfind("src/", 0) != 0) continue;
            EXPECT_LE(layerOf(include.target), layer) << include.file << " includes " << include.target;
        }
    }
}

TEST(IncludeDirections, TheCheckTellsTheLayersApart) {
    EXPECT_EQ(layerOf("src/core/links/links.h"), 0u);
    EXPECT_EQ(layerOf("src/net/client.h"), 5u);
    EXPECT_EQ(layerOf("src/screens/front/scene_codes.h"), kLowerLayers.size());
    EXPECT_EQ(layerOf("src/battle/battle_layer.h"), kLowerLayers.size());
    EXPECT_EQ(layerOf("src/link_whole_game.h"), kLowerLayers.size());
    EXPECT_EQ(layerOf("src/coreish/x.h"), kLowerLayers.size());
}

}  // namespace
