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

namespace {

struct FileRead {
    bool found = false;
    save_xml::Document document;
    bool clean = false;  // the file reads as written: intact cipher blocks and well-formed XML
};

FileRead readOne(const std::string& path, bool plain) {
    std::optional<std::string> bytes = save_io::readWholeFile(path);
    if (!bytes) return {};
    bool asWritten = true;
    const std::string text = plain ? *bytes : Middle::shared()->getAES()->decryptText(*bytes, &asWritten);
    save_xml::ParseResult parsed = save_xml::parseReporting(text);
    return FileRead{true, std::move(parsed.document), asWritten && parsed.wellFormed};
}

// Keeps the damaged file's recovery unless the backup reads cleanly.
ReadResult preferCleanBackup(FileRead damaged, const FilePaths& paths, bool plain, const std::string& damagedPath) {
    FileRead backup = readOne(paths.backup, plain);
    if (!backup.clean) return ReadResult{std::move(damaged.document), false};
    engine::log("tobrenk save %s is damaged, its backup is read instead", damagedPath.c_str());
    return ReadResult{std::move(backup.document), true};
}

}  // namespace

save_xml::Document readCleanBackup(const FilePaths& paths, bool encrypted) {
    FileRead backup = readOne(paths.backup, isPlain(encrypted));
    return backup.clean ? std::move(backup.document) : nullptr;
}

ReadResult readDocument(const FilePaths& paths, bool encrypted) {
    // The flag asks for one backup read: whichever file is read next takes it.
    const bool fromBackup = std::exchange(isUserBakRecord, false);
    const bool plain = isPlain(encrypted);
    const std::string& source = fromBackup ? paths.backup : plain ? paths.work : paths.encrypted;
    FileRead read = readOne(source, plain);
    const bool found = read.found;
    if (!found && !plain) {
        // As the cipher does for a source it cannot open: the work file keeps what it held (a new
        // account's empty document).
        engine::log("tobrenk Dun_AES::Decrypt can not open file %s", source.c_str());
        read = readOne(paths.work, true);
    }
    if (!plain) save_io::removeFile(paths.work);
    if (!found || read.clean || fromBackup) return ReadResult{std::move(read.document), false};
    return preferCleanBackup(std::move(read), paths, plain, source);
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
        const save_io::WriteOutcome outcome = save_io::replaceFile(paths.work, text);
        if (outcome != save_io::WriteOutcome::Written) {
            engine::log("tobrenk save write failed (%s): %s", save_io::describe(outcome), paths.work.c_str());
            return false;
        }
        if (refreshBackup) save_io::copyFileReporting(paths.work, paths.backup);
        return true;
    }
    const std::string encryptedText = Middle::shared()->getAES()->encryptText(text);
    if (encryptedText.empty()) {
        engine::log("tobrenk save write failed (encryption): %s", paths.encrypted.c_str());
        return false;
    }
    // A write that changes nothing would make the backup a copy of this very save and lose the
    // only older one, which a save changed outside the game still needs. A failed copy is printed
    // and does not stop the write.
    if (refreshBackup && save_io::readWholeFile(paths.encrypted) != encryptedText) {
        save_io::copyFileReporting(paths.encrypted, paths.backup);
    }
    const save_io::WriteOutcome outcome = save_io::replaceFile(paths.encrypted, encryptedText);
    if (outcome != save_io::WriteOutcome::Written) {
        engine::log("tobrenk save write failed (%s): %s", save_io::describe(outcome), paths.encrypted.c_str());
        return false;
    }
    save_io::removeFile(paths.work);
    return true;
}

}  // namespace save_files
