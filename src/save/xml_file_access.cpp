#include "src/save/xml_file_access.h"

#include <optional>
#include <utility>

#include "engine/base/log.h"
#include "engine/resources/file_utils.h"
#include "src/save/dun_aes.h"
#include "src/save/middle.h"
#include "src/core/configuration.h"
#include "src/save/save_file_io.h"

namespace save_files {

namespace {

bool isPlain(bool encrypted) { return !encrypted || isTestMode; }

}  // namespace

FilePaths pathsFor(const std::string& name) {
    const std::string folder = engine::FileUtils::getInstance().getWritablePath();
    return FilePaths{folder + name + "_tmp", folder + name, folder + name + "_bak"};
}

bool createEmptyWorkFile(const FilePaths& paths, const char* rootName) {
    save_xml::Document document = save_xml::createEmpty(rootName);
    // An empty document needs no flush: losing it loses nothing.
    return document && save_io::writeFileQuickly(paths.work, save_xml::serialise(document.get()));
}

save_xml::Document readDocument(const FilePaths& paths, bool encrypted) {
    // The flag asks for one backup read: whichever file is read next takes it.
    const bool fromBackup = std::exchange(isUserBakRecord, false);
    if (isPlain(encrypted)) {
        std::optional<std::string> text = save_io::readWholeFile(fromBackup ? paths.backup : paths.work);
        return text ? save_xml::parse(*text) : nullptr;
    }
    const std::string& source = fromBackup ? paths.backup : paths.encrypted;
    std::optional<std::string> text;
    if (std::optional<std::string> encryptedText = save_io::readWholeFile(source)) {
        text = Middle::shared()->getAES()->decryptText(*encryptedText);
    } else {
        // As the cipher does for a source it cannot open: the work file keeps what it held.
        engine::log("tobrenk Dun_AES::Decrypt can not open file %s", source.c_str());
        text = save_io::readWholeFile(paths.work);
    }
    save_io::removeFile(paths.work);
    return text ? save_xml::parse(*text) : nullptr;
}

bool writeDocument(xmlDoc* document, const FilePaths& paths, bool encrypted, bool refreshBackup) {
    if (!document) return false;
    const std::string text = save_xml::serialise(document);
    // Never replace a file with text that would not read back as this document.
    save_xml::Document readBack = save_xml::parse(text);
    if (!readBack || !save_xml::sameEntries(document, readBack.get())) {
        engine::log("tobrenk save write refused, the document would not read back: %s", paths.encrypted.c_str());
        return false;
    }
    if (isPlain(encrypted)) {
        if (!save_io::writeFileAtomically(paths.work, text)) {
            engine::log("tobrenk save write failed: %s", paths.work.c_str());
            return false;
        }
        if (refreshBackup) save_io::copyFileReporting(paths.work, paths.backup);
        return true;
    }
    // A failed copy is printed and does not stop the write.
    if (refreshBackup) save_io::copyFileReporting(paths.encrypted, paths.backup);
    const std::string encryptedText = Middle::shared()->getAES()->encryptText(text);
    if (encryptedText.empty() || !save_io::writeFileAtomically(paths.encrypted, encryptedText)) {
        engine::log("tobrenk save write failed: %s", paths.encrypted.c_str());
        return false;
    }
    save_io::removeFile(paths.work);
    return true;
}

}  // namespace save_files
