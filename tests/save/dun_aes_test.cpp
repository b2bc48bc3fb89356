/*
 * Pins down the byte format of the save cipher, from one AES block up to whole files. The text
 * tests build their expected bytes chunk by chunk with the single-block call and compare them with
 * what encryptText writes, so the cutting and padding rules are checked apart from the cipher
 * itself. Decryption is then tested for its text and for the flag that tells whether the blocks
 * look as the encryption would write them. The last test swaps the shared save settings and must
 * put them back for the tests after it.
 */
#include "src/save/dun_aes.h"

#include <gtest/gtest.h>

#include <string>

#include "save_test_support.h"
#include "src/save/middle.h"
#include "src/save/save_settings.h"

namespace {

using Block = Dun_AES::Block;

// The loop variable is unsigned on purpose: as a signed char, a byte such as 0xd8 would shift to a
// negative index. Here it gives 13 and 8, so "d8".
std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char c : bytes) {
        text.push_back(digits[c >> 4]);
        text.push_back(digits[c & 15]);
    }
    return text;
}

// Encrypts one chunk as the text format does: the chunk is copied over sixteen zeros, so "ab\n"
// becomes 3 bytes and 13 zeros. The encrypt key has to be set before my_encrypt; setting it on
// each call keeps the helper independent of what the cipher did before.
std::string blockOf(Dun_AES& aes, const std::string& chunk) {
    unsigned char plain[16] = {};
    chunk.copy(reinterpret_cast<char*>(plain), 16);
    aes.SetEncryptKey();
    Block block = aes.my_encrypt(plain);
    return std::string(block.begin(), block.end());
}

// The key starts with a zero byte, so its string needs the explicit length 16. Each direction sets
// its own key before its block call.
TEST(DunAes, SingleBlockIsPlainAes128) {
    // FIPS-197 appendix C.1.
    const std::string key("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f", 16);
    const unsigned char plain[16] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                                     0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};
    Dun_AES aes(key);
    aes.SetEncryptKey();
    Block encrypted = aes.my_encrypt(plain);
    EXPECT_EQ(hex(std::string(encrypted.begin(), encrypted.end())), "69c4e0d86a7b0430d8cdb78070b4c55a");
    aes.SetDecryptKey();
    Block decrypted = aes.my_decrypt(encrypted.data());
    EXPECT_TRUE(std::equal(decrypted.begin(), decrypted.end(), plain));
}

TEST(DunAes, TextIsCutIntoLineWiseChunksOfAtMost15Bytes) {
    struct Case {
        const char* what;
        std::string plain;
        std::vector<std::string> chunks;
    };
    const std::string fifteen = "abcdefghijklmno";
    const Case cases[] = {
        {"3 bytes, no line feed: one block", "abc", {"abc"}},
        {"15 bytes: a further all-zero block", fifteen, {fifteen, ""}},
        {"16 bytes: 15 and 1", fifteen + "p", {fifteen, "p"}},
        {"20 bytes: 15 and 5", fifteen + "pqrst", {fifteen, "pqrst"}},
        {"two lines of 2 and 1 bytes", "ab\nc", {"ab\n", "c"}},
        {"a final line feed: a further all-zero block", "ab\n", {"ab\n", ""}},
        {"empty: exactly one all-zero block", "", {""}},
        {"line feed as the 15th byte", "abcdefghijklmn\nx", {"abcdefghijklmn\n", "x"}},
    };
    Dun_AES aes("0123456789abcdef");
    for (const Case& c : cases) {
        std::string expected;
        // Plain concatenation is enough because blocks are not chained: equal chunks give equal
        // blocks wherever they stand. A chunk holds at most 15 bytes, so each block keeps at least
        // one zero to mark its end.
        for (const std::string& chunk : c.chunks) expected += blockOf(aes, chunk);
        std::string encrypted = aes.encryptText(c.plain);
        EXPECT_EQ(hex(encrypted), hex(expected)) << c.what;
        bool asWritten = false;
        EXPECT_EQ(aes.decryptText(encrypted, &asWritten), c.plain) << c.what;
        EXPECT_TRUE(asWritten) << c.what;
    }
}

TEST(DunAes, DecryptionTellsABlockTheEncryptionNeverWrites) {
    Dun_AES aes("0123456789abcdef");
    const std::string lines = aes.encryptText("<a>1</a>\n<b>two</b>\n");  // 3 blocks
    // The flag starts as true, so a false result must have been written by decryptText.
    auto intact = [&aes](const std::string& encrypted) {
        bool asWritten = true;
        aes.decryptText(encrypted, &asWritten);
        return asWritten;
    };
    std::string flipped = lines;
    // Byte 20 lies in the second block (bytes 16 to 31), so the damage hits the middle line and
    // leaves the first line and the final block whole.
    flipped[20] = static_cast<char>(flipped[20] ^ 1);
    const struct {
        const char* what;
        std::string encrypted;
        bool asWritten;
    } cases[] = {
        {"as written", lines, true},
        {"a byte changed", flipped, false},
        {"a trailing part", lines + "abc", false},
        {"the final all-zero block cut off", lines.substr(0, 32), false},
        // Whole lines cut out look as written; the XML around them tells.
        {"a whole line cut out", lines.substr(0, 16) + lines.substr(32), true},
        {"an all-zero block in the middle", aes.encryptText("ab\n") + lines, false},
        {"a short chunk that is not the last", aes.encryptText("abc") + lines, false},
        {"16 bytes without a zero", blockOf(aes, "abcdefghijklmnop"), false},
        {"nothing", "", false},
    };
    for (const auto& c : cases) EXPECT_EQ(intact(c.encrypted), c.asWritten) << c.what;
}

TEST(DunAes, DecryptionCutsAtZeroAndIgnoresATrailingPart) {
    Dun_AES aes("0123456789abcdef");
    // Each part is one zero-padded block, and the zeros of the first must not end the whole text:
    // the result is "abcdef".
    std::string encrypted = aes.encryptText("abc") + aes.encryptText("def");
    EXPECT_EQ(aes.decryptText(encrypted), "abcdef");
    // A truncated file: the part after the last whole block is dropped.
    EXPECT_EQ(aes.decryptText(encrypted.substr(0, 20)), "abc");
    // Fifteen bytes hold no whole block, so nothing is decrypted.
    EXPECT_EQ(aes.decryptText(encrypted.substr(0, 15)), "");
    // A different key gives garbage, never a crash.
    Dun_AES other("fedcba9876543210");
    EXPECT_NE(other.decryptText(encrypted), "abcdef");
}

class DunAesFiles : public save_test::WritableFolderTest {};

TEST_F(DunAesFiles, FileRoundTripAndMissingSource) {
    Dun_AES* aes = Middle::shared()->getAES();
    write("plain", "<a>1</a>\n<b>two</b>\n");
    ASSERT_TRUE(aes->Encrypt(path("plain"), path("sealed")));
    EXPECT_EQ(read("sealed").size(), 48u);  // "<a>1</a>\n", "<b>two</b>\n", the final zero block
    ASSERT_TRUE(aes->Decrypt(path("sealed"), path("opened")));
    EXPECT_EQ(read("opened"), "<a>1</a>\n<b>two</b>\n");

    // A missing source must be noticed before the target is created, or an empty output file would
    // be left behind.
    EXPECT_FALSE(aes->Encrypt(path("nothing"), path("out1")));
    EXPECT_FALSE(aes->Decrypt(path("nothing"), path("out2")));
    EXPECT_FALSE(exists("out1"));
    EXPECT_FALSE(exists("out2"));
    EXPECT_TRUE(logged("tobrenk  Dun_AES::Encrypt can not open file"));
    EXPECT_TRUE(logged("tobrenk Dun_AES::Decrypt can not open file"));
}

TEST(DunAesKeys, RecordAndDefaultKeysComeFromTheSettings) {
    const std::string plain = "same text";
    std::string withRecordKey = Dun_AES(saveSettings().recordKey).encryptText(plain);
    std::string withDefaultKey = Dun_AES().encryptText(plain);
    EXPECT_NE(withRecordKey, withDefaultKey);
    EXPECT_EQ(Middle::shared()->getRSA()->encryptText(plain), withDefaultKey);

    // A default-constructed cipher takes its key from the settings in force when it is built. The
    // five-character key is refused.
    SaveSettings replaced = saveSettings();
    replaced.defaultKey = "AAAAAAAAAAAAAAAA";
    ASSERT_TRUE(replaceSaveSettings(replaced));
    EXPECT_EQ(Dun_AES().encryptText(plain), Dun_AES("AAAAAAAAAAAAAAAA").encryptText(plain));
    replaced.defaultKey = "short";
    EXPECT_FALSE(replaceSaveSettings(replaced));
    // The settings are shared by the whole process, so later tests would encrypt with the replaced
    // key without this.
    restoreDefaultSaveSettings();
    EXPECT_EQ(Dun_AES().encryptText(plain), withDefaultKey);
}

}  // namespace
