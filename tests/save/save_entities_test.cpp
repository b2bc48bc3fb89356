/*
 * Checks that the save store and the record reader refuse XML that declares entities, whether the
 * file is encrypted or plain. A table of forms says which file a reader opens and how to open it,
 * and a table of documents holds the kinds of declaration; the test crosses the two. A refused
 * document must give no value and leave its file as it was. Afterwards a document without a
 * declaration must read in the same form, which shows that the declaration was the cause of the
 * refusal.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "save_test_support.h"
#include "src/save/middle.h"
#include "src/save/dun_aes.h"
#include "src/save/record.h"

namespace {

// Every reader of saves and records, in each form its file can take on disk.
struct Form {
    const char* what;
    bool testMode;
    const char* file;  // the name the form is read from
    bool encrypted;
    // Opens the file; the value of "v" when a document was read, nothing when it was refused.
    std::function<std::optional<std::string>()> open;
};

// The purge comes first because the shared store would otherwise keep the document it has already
// loaded. Asking isDocumentLoaded separates a refused file from one whose "v" is merely empty.
std::optional<std::string> openStore() {
    RQUserDefault::purgeSharedUserDefault();
    RQUserDefault* store = RQUserDefault::sharedUserDefault();
    if (!RQUserDefault::isDocumentLoaded()) return std::nullopt;
    return store->getStringForKey("v");
}

// Takes the name without the "_tmp" ending under which the plain form lies on disk: "name_android"
// is read from "name_android_tmp".
std::optional<std::string> openRecord(const char* name, bool encrypt) {
    Record record(name, encrypt);
    if (!record.isDocumentLoaded()) return std::nullopt;
    return record.getStringForKey("v");
}

std::string withEntities(const std::string& declarations, const std::string& value) {
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE RecordRoot [" + declarations + "]>\n<RecordRoot><v>" + value +
           "</v><w>5</w></RecordRoot>\n";
}

// Ten references a level, six levels: three million bytes from a file of a few hundred.
std::string nestedEntities() {
    std::string declarations = "<!ENTITY l0 \"lol\">";
    for (int level = 1; level <= 6; ++level) {
        declarations += "<!ENTITY l" + std::to_string(level) + " \"";
        // Each level is ten times as long as the one below: l0 is 3 bytes, l1 is 30, l2 is 300,
        // and so on up to l6.
        for (int k = 0; k < 10; ++k) declarations += "&l" + std::to_string(level - 1) + ";";
        declarations += "\">";
    }
    return declarations;
}

class SaveEntities : public save_test::WritableFolderTest {};

TEST_F(SaveEntities, EveryReaderRefusesADocumentThatDeclaresEntities) {
    const Form forms[] = {
        {"encrypted save", false, "a_file_android_1_0", true, openStore},
        {"plain save in test mode", true, "a_file_android_1_0_tmp", false, openStore},
        {"encrypted record", false, "a_server_android", true, [] { return openRecord("a_server_android", true); }},
        {"plain record", false, "name_android_tmp", false, [] { return openRecord("name_android", false); }},
    };
    write("secret", "the secret");
    const struct {
        const char* what;
        std::string text;
    } documents[] = {
        {"an internal entity", withEntities("<!ENTITY e \"inner\">", "x&e;y")},
        {"an outside file", withEntities("<!ENTITY e SYSTEM \"file://" + path("secret") + "\">", "&e;")},
        {"nested entities", withEntities(nestedEntities(), "&l6;")},
        {"a parameter entity", withEntities("<!ENTITY % p \"<!ENTITY e 'inner'>\"> %p;", "&e;")},
    };
    for (const Form& form : forms) {
        for (const auto& document : documents) {
            // Set before the file is written and opened, since the mode decides which of the two
            // save files the store reads.
            isTestMode = form.testMode;
            const std::string bytes = form.encrypted ? Middle::shared()->getAES()->encryptText(document.text) : document.text;
            write(form.file, bytes);
            const std::optional<std::string> value = form.open();
            // gtest evaluates the streamed part only when the check fails, and then the value is
            // there to be dereferenced. The cut to 40 characters keeps an expanded entity from
            // flooding the output.
            EXPECT_FALSE(value.has_value()) << form.what << ", " << document.what << ": " << value->substr(0, 40);
            EXPECT_EQ(read(form.file), bytes) << form.what << ", " << document.what;
        }
        // The same file without the declaration reads.
        const std::string plain = "<?xml version=\"1.0\"?>\n<RecordRoot><v>x&amp;y</v></RecordRoot>\n";
        // The predefined &amp; needs no declaration, so it must still be decoded.
        write(form.file, form.encrypted ? Middle::shared()->getAES()->encryptText(plain) : plain);
        EXPECT_EQ(form.open(), std::optional<std::string>("x&y")) << form.what;
    }
}

}  // namespace
