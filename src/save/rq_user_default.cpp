/*
 * Keeps the open save as one XML document in memory and turns typed reads and writes into text
 * lookups on it. The first access fixes the file paths, makes sure a work file exists and reads
 * the document. Setters change the document and mark it as changed; the file is written when the
 * outermost SaveCounter closes. A missing document makes the store inert: sets are dropped and
 * nothing is written. Purging drops the document, so that the next access opens the account then
 * named by sCurRecordFile.
 */
#include "src/save/rq_user_default.h"

#include <utility>

#include "engine/base/log.h"
#include "src/save/save_backup_rules.h"
#include "src/core/configuration.h"
#include "src/save/save_file_io.h"
#include "src/save/xml_file_access.h"
#include "src/save/xml_key_value.h"

RQUserDefault* RQUserDefault::m_spUserDefault = nullptr;

namespace {

constexpr char kRootName[] = "userDefaultRoot";
constexpr int kChangedBit = 1;

struct StoreState {
    // Null while the store is not open or is inert; the writing code tests this before it touches
    // a file.
    save_xml::Document document;
    // The files of the account the document was read from; writes go there even when
    // `sCurRecordFile` has moved on, so one account's save never lands in another's file.
    save_files::FilePaths paths;
    bool m_sbIsFilePathInitialized = false;
    // The number of open SaveCounters; a write can happen only when it falls back to 0.
    int s_saveCount = 0;
    // Pending change bits. They outlive the batch when a write fails, which is how the change gets
    // another try.
    int s_change = 0;
    bool lastWriteOk = true;
    unsigned long writes = 0;
    // The document came from the backup because the file was damaged (or failed its
    // verification): the next write must not copy that file over the backup.
    bool keepBackup = false;
};

StoreState& store() {
    // Built on first use, so the state is ready even for a call made during static initialisation.
    static StoreState s;
    return s;
}

void setPathsFromRecordName() { store().paths = save_files::pathsFor(sCurRecordFile); }

std::string getValueForKey(const char* key) {
    return save_xml::valueOf(store().document.get(), key).value_or(std::string());
}

void storeValue(const char* key, const std::string& value) {
    if (store().document && !save_xml::setValue(store().document.get(), key, value)) {
        engine::log("tobrenk save key refused: %s", key);
    }
}

void setValueForKey(const char* key, const std::string& value) {
    if (!key) return;
    // Outside any other batch this counter is the outermost, so its close writes the whole save as
    // soon as the value is stored. Inside one it only marks the change.
    RQUserDefault::SaveCounter batch(kChangedBit);
    storeValue(key, value);
}

}  // namespace

void setValueForKeySkipCounter(const char* key, const std::string& value) {
    if (key) storeValue(key, value);
}

RQUserDefault::SaveCounter::SaveCounter() { ++store().s_saveCount; }

RQUserDefault::SaveCounter::SaveCounter(int bits) {
    store().s_change |= bits;
    ++store().s_saveCount;
}

RQUserDefault::SaveCounter::~SaveCounter() {
    StoreState& s = store();
    // An inner close only lowers the count. The outermost one writes only if a change is pending,
    // which may also be one left over from an earlier failed write.
    if (--s.s_saveCount > 0 || !(s.s_change & kChangedBit)) return;
    if (RQUserDefault::savnAndEncrypt()) {
        s.s_change = 0;
    } else if (!s.document) {
        // Inert: the sets were dropped, so there is nothing left to write later.
        s.s_change = 0;
    }
}

RQUserDefault* RQUserDefault::sharedUserDefault() {
    // Must come before the read: it creates the empty work file for a new account.
    initXMLFilePath();
    if (!m_spUserDefault) {
        m_spUserDefault = new RQUserDefault();
        readAndDecrypt(false);
    }
    return m_spUserDefault;
}

// Nothing is written here, so sets still waiting in an open batch are lost with the document.
// Close the batches before purging.
void RQUserDefault::purgeSharedUserDefault() {
    delete m_spUserDefault;
    m_spUserDefault = nullptr;
    store().document.reset();
    store().m_sbIsFilePathInitialized = false;
}

void RQUserDefault::initXMLFilePath() {
    if (store().m_sbIsFilePathInitialized) return;
    setPathsFromRecordName();
    store().m_sbIsFilePathInitialized = true;
    if (!isXMLFileExist()) createXMLFile();
}

bool RQUserDefault::isXMLFileExist() { return save_io::canOpenForReading(store().paths.work); }

bool RQUserDefault::createXMLFile() { return save_files::createEmptyWorkFile(store().paths, kRootName); }

void RQUserDefault::readAndDecrypt(bool) {
    // Taken again from the current record name, so that the paths and the document read next
    // belong to the same account.
    setPathsFromRecordName();
    save_files::ReadResult read = save_files::readDocument(store().paths, true);
    store().document = std::move(read.document);
    // Remembers that the file on disk was the bad one, so the next write leaves the backup it was
    // read from in place.
    store().keepBackup = read.backupReplacedDamagedFile;
    if (!store().document) {
        engine::log("tobrenk save %s could not be read; the store stays empty and writes nothing",
                    store().paths.encrypted.c_str());
    }
}

bool RQUserDefault::savnAndEncrypt() {
    StoreState& s = store();
    if (!s.document) return false;
    const bool complete = !Utility::isUseBakRecordFromAccount();
    // The backup is renewed only when the account is not running on its backup record and the file
    // on disk was not the refused one.
    s.lastWriteOk = save_files::writeDocument(s.document.get(), s.paths, true, complete && !s.keepBackup);
    if (s.lastWriteOk) {
        ++s.writes;
        // The file on disk is now a good one, so later writes may copy it to the backup again.
        // After a failed write the protection stays.
        s.keepBackup = false;
    }
    return s.lastWriteOk;
}

bool RQUserDefault::useBackupIf(const std::function<bool()>& accept) {
    StoreState& s = store();
    save_xml::Document backup = save_files::readCleanBackup(s.paths, true);
    if (!s.document || !backup) return false;
    // Whatever the test sets is written, if at all, once the choice is made.
    SaveCounter decideFirst;
    // While `accept` runs, all reads and sets go to the backup's document. If it returns false,
    // its sets vanish with that document, but the change mark remains and the closing counter then
    // writes the restored one.
    save_xml::Document current = std::exchange(s.document, std::move(backup));
    if (accept()) {
        s.keepBackup = true;
        return true;
    }
    s.document = std::move(current);
    return false;
}

const std::string& RQUserDefault::getXMLFilePath() { return store().paths.work; }
const std::string& RQUserDefault::getEncryptFilePath() { return store().paths.encrypted; }

// All typed setters end in setValueForKey, so batching and the null key test apply to every type.
void RQUserDefault::setStringForKey(const char* key, const std::string& value) { setValueForKey(key, value); }
void RQUserDefault::setIntegerForKey(const char* key, int value) { setValueForKey(key, save_xml::encodeInt(value)); }
void RQUserDefault::setDoubleForKey(const char* key, double value) {
    setValueForKey(key, save_xml::encodeDouble(value));
}
void RQUserDefault::setFloatForKey(const char* key, float value) { setDoubleForKey(key, value); }
void RQUserDefault::setBoolForKey(const char* key, bool value) { setValueForKey(key, save_xml::encodeBool(value)); }

// Typed getters decode the stored text on every call. The type is not recorded, so a key must be
// read with the type it was written with.
std::string RQUserDefault::getStringForKey(const char* key) { return getValueForKey(key); }
int RQUserDefault::getIntegerForKey(const char* key) { return save_xml::decodeInt(getValueForKey(key)); }
double RQUserDefault::getDoubleForKey(const char* key) { return save_xml::decodeDouble(getValueForKey(key)); }
float RQUserDefault::getFloatForKey(const char* key) { return static_cast<float>(getDoubleForKey(key)); }
bool RQUserDefault::getBoolForKey(const char* key) { return save_xml::decodeBool(getValueForKey(key)); }
bool RQUserDefault::isExistNode(const char* key) { return save_xml::findEntry(store().document.get(), key) != nullptr; }

bool RQUserDefault::tempUnlock(const std::string&) { return true; }
void RQUserDefault::unlockRecord(const std::string&) {}

bool RQUserDefault::isDocumentLoaded() { return store().document != nullptr; }
bool RQUserDefault::lastWriteSucceeded() { return store().lastWriteOk; }
unsigned long RQUserDefault::writeCount() { return store().writes; }
