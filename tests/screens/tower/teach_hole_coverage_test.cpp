// Every shipped tutorial step with a hole has a row in one of the screens' hole tables, so that a
// new step cannot ship with a hole nobody has checked against its node.
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "engine/resources/file_utils.h"
#include "src/core/shared_constants.h"
#include "src/core/utility_nodes.h"
#include "src/screens/tower/teach_layer.h"
#include "tests/screens/hub/teach_steps.h"
#include "tests/screens/tower/tutorial_test_support.h"

namespace tutorial_test {
namespace {

class TeachHoleCoverageTest : public TutorialTest {};

TEST_F(TeachHoleCoverageTest, EveryShippedStepWithAHoleHasARowInAHoleTable) {
    const std::filesystem::path folder = engine::FileUtils::getInstance().fullPathFromRelativePath(sPathTeachScript);
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    std::set<std::string> withHoles;
    int scripts = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string file = entry.path().filename().string();
        if (!entry.is_regular_file() || file.rfind("teach", 0) != 0 || entry.path().extension() != ".plist") continue;
        const std::string name = std::filesystem::relative(entry.path(), folder).generic_string();
        ++scripts;
        TeachLayer* overlay = TeachLayer::layerWithScript(screen, name);
        ASSERT_NE(overlay, nullptr) << name;
        // A script with a hole dims around it: its layer holds the band below the hole.
        if (Utility::getNodeByTag(overlay, "2,7", 0) != nullptr) withHoles.insert(name);
    }
    EXPECT_GT(scripts, 0);
    EXPECT_FALSE(withHoles.empty()) << "no step with a hole found: the scan reads the scripts wrongly";
    for (const std::string& name : withHoles) {
        EXPECT_EQ(teach_steps::scriptsWithHoleRows().count(name), 1u) << name << " has a hole but no row in a hole table";
    }
    for (const std::string& name : teach_steps::scriptsWithHoleRows()) {
        EXPECT_EQ(withHoles.count(name), 1u) << name << " has a row but no shipped hole";
    }
    std::printf("%zu of %d shipped tutorial scripts have holes, %zu rows cover them\n", withHoles.size(), scripts,
                teach_steps::scriptsWithHoleRows().size());
}

}  // namespace
}  // namespace tutorial_test
