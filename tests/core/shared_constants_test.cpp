/*
 * Pins the contents of the shared constant tables and the start values of the configuration
 * globals, so that an accidental edit shows up as a failing test. The map checks build on each
 * other: a count of the names in the table, the list derived from it, and the digests compared
 * with the map files in the build's asset folder. There is no fixture, so the configuration test
 * resets the globals itself before reading them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "src/core/configuration.h"
#include "src/core/shared_constants.h"
#include "src/core/utility_nodes.h"

namespace {

TEST(SharedConstants, BoardMapListSkipsEmptyCellsAndTheLastRow) {
    const std::vector<std::string> names = boardMapNames();
    // The table holds 49 names, and leaving out the three of its last row gives 46.
    ASSERT_EQ(names.size(), 46u);
    EXPECT_EQ(names.front(), "1-1.map");
    EXPECT_EQ(names[1], "1-2.map");
    EXPECT_EQ(names[2], "2-2.map");
    EXPECT_EQ(names.back(), "17-1.map");
    for (const std::string& name : names) EXPECT_NE(name.substr(0, 3), "18-");
}

TEST(SharedConstants, MapTableHoldsFortyNineNames) {
    int count = 0;
    // Reads the first character of each cell, so an unused cell has to be an empty string; a null
    // pointer would crash here.
    for (const auto& row : sMapFileTable)
        for (const char* name : row) count += *name != '\0';
    EXPECT_EQ(count, 49);
    for (int column = 0; column < 3; ++column) EXPECT_STREQ(sMapFileTable[17][column], sLastMapRow[column]);
}

TEST(SharedConstants, DigestsExistOnlyWhereTheMapTableHasAName) {
    // Stops at row 16, since row 17 is the last map row, which boardMapNames() leaves out too.
    for (int row = 0; row < 17; ++row) {
        for (int column = 0; column < 3; ++column) {
            const std::string digest = sMapFileDigest[row][column];
            if (*sMapFileTable[row][column] == '\0') {
                EXPECT_EQ(digest, "") << row << "," << column;
                continue;
            }
            // A shipped map has the digest of its bytes; a map not shipped yet has none.
            std::ifstream file(std::string(RQ_ASSET_BUILD_DIR) + "/" + sPathBoardMap + sMapFileTable[row][column],
                               std::ios::binary);
            std::ostringstream bytes;
            if (file) bytes << file.rdbuf();
            // The digest covers the raw bytes, hence the binary mode above. When a map is added or
            // edited its digest must change with it: a file without a digest fails, and so does a
            // digest without a file.
            EXPECT_EQ(digest, file ? Utility::getMD5FromString(bytes.str()) : "") << sMapFileTable[row][column];
        }
    }
}

TEST(SharedConstants, SharedNamesKeepTheirValues) {
    EXPECT_STREQ(sTaskKind[0], "boss");
    EXPECT_STREQ(sEventTypeName[2], "boss");
    EXPECT_STREQ(sEventTypeName[4], sEventTypeName[14]);
    EXPECT_STREQ(sEventTypeName[8], sEventTypeName[15]);
    EXPECT_STREQ(sEventTypeName[17], "lastbossdice");
    EXPECT_STREQ(sFontTitle, "Georgia-BoldItalic");
    EXPECT_STREQ(sFontButton, "Helvetica-Bold");
    EXPECT_STREQ(sActionVerb[24], "ActOver");
    EXPECT_STREQ(sNodeType[7], "initExistTTF");
    EXPECT_STREQ(sTextColor[4], sTextColor[5]);
    EXPECT_EQ(sColorList[8], (engine::Color3B{237, 212, 136}));
    EXPECT_EQ(sColorList[16], (engine::Color3B{255, 210, 0}));
    EXPECT_EQ(std::string(sPathWord) + "x.plist", "word/x.plist");
}

TEST(Configuration, StartValues) {
    resetConfigurationGlobals();
    EXPECT_EQ(iPlatfrom, 0);
    EXPECT_EQ(iLanguage, 3);
    EXPECT_EQ(custom_font_size[7], 23);
    EXPECT_EQ(custom_font_size[13], 8);
    // These samples are half their index, rounded down: 0 gives 0, 3 gives 1 and 50 gives 25.
    EXPECT_EQ(iFontSize[0], 0);
    EXPECT_EQ(iFontSize[3], 1);
    EXPECT_EQ(iFontSize[50], 25);
    EXPECT_EQ(g_iPlayVideoState, -1);
    EXPECT_EQ(iMaxDia, 28001);
    EXPECT_EQ(sCurServerUrl, sDefaultServerHost + "/Rivenquest.php");
    EXPECT_FALSE(isConneting.load());
    EXPECT_FALSE(isTestMode || isTestServer || isOpenAllLevel || isShowTouchRect || isWinQuickly || isFixRecordMode);
}

}  // namespace
