// A hero save or record file is user-editable: any bytes on disk must open as a (possibly empty
// or inert) store through the cipher and the XML reader, never crash, and a store that did parse
// must write itself back and read back the same values.
//
// Input: the first byte chooses the form of the rest. Odd: the rest is plain text, encrypted
// with the record cipher before it is written (so mutations reach the XML reader). Even: the
// rest is the file's bytes as they are. With bit 2 set, a clean complete backup lies beside the
// file, so that a damaged file is read from it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "src/core/configuration.h"
#include "src/save/dun_aes.h"
#include "src/save/middle.h"
#include "src/save/record.h"
#include "src/save/rq_user_default.h"
#include "src/save/save_backup_rules.h"
#include "src/save/save_file_io.h"
#include "throwaway_folder.h"

namespace {

// A complete hero save that reads cleanly.
const std::string& cleanBackup() {
    static const std::string encrypted = [] {
        std::string plain = "<?xml version=\"1.0\"?>\n<userDefaultRoot>";
        for (const char* key : sAccountKey) plain += std::string("<") + key + ">1</" + key + ">";
        plain += "</userDefaultRoot>\n";
        return Middle::shared()->getAES()->encryptText(plain);
    }();
    return encrypted;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& writable = throwawayWritableFolder("record");
    if (size == 0) return 0;
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string bytes = (data[0] & 1) ? Middle::shared()->getAES()->encryptText(rest) : std::string(rest);

    sCurRecordFile = "fuzz_save";
    for (const char* suffix : {"", "_tmp", "_bak"}) save_io::removeFile(writable + "fuzz_save" + suffix);
    if (!save_io::writeFileAtomically(writable + "fuzz_save", bytes)) std::abort();
    if ((data[0] & 2) && !save_io::writeFileAtomically(writable + "fuzz_save_bak", cleanBackup())) std::abort();

    RQUserDefault::purgeSharedUserDefault();
    RQUserDefault* store = RQUserDefault::sharedUserDefault();
    const std::string gold = store->getStringForKey("intGoldNum");
    store->getIntegerForKey("user_id");
    store->getDoubleForKey("mbp");
    Utility::isUseBakRecordFromAccount();
    if (RQUserDefault::isDocumentLoaded()) {
        store->setStringForKey("fuzz_written", "a & b < c");
        RQUserDefault::purgeSharedUserDefault();
        store = RQUserDefault::sharedUserDefault();
        if (store->getStringForKey("fuzz_written") != "a & b < c") std::abort();
        if (store->getStringForKey("intGoldNum") != gold) std::abort();
    }
    RQUserDefault::purgeSharedUserDefault();

    Record record("fuzz_save", true);
    record.getStringForKey("server_count");
    Utility::isUseBakRecordFromServer(&record);
    return 0;
}
