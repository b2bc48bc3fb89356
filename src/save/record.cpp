#include "src/save/record.h"

#include <filesystem>
#include <map>
#include <utility>

#include "engine/base/log.h"
#include "src/core/configuration.h"
#include "src/core/shared_constants.h"
#include "src/save/guarded_plain_record.h"
#include "src/save/save_backup_rules.h"
#include "src/save/save_file_io.h"

namespace {
constexpr char kRootName[] = "RecordRoot";

// What a file on disk was when a record last read or wrote it; a difference means another writer.
struct FileStamp {
    bool exists = false;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time{};
    bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const std::string& path) {
    std::error_code error;
    FileStamp stamp;
    stamp.size = std::filesystem::file_size(path, error);
    if (error) return {};
    stamp.time = std::filesystem::last_write_time(path, error);
    if (error) return {};
    stamp.exists = true;
    return stamp;
}

}  // namespace

struct Record::Shared {
    save_xml::Document document;
    // The file was damaged and the backup read instead: the next write leaves the backup alone.
    bool keepBackup = false;
    FileStamp stamp;
    int openBatches = 0;
    bool writeHeldBack = false;
};

namespace {

// Keyed by the work file and the kind: every object on one file finds the same document while
// any of them is open; the last one closed drops it.
std::map<std::string, std::weak_ptr<Record::Shared>>& openDocuments() {
    static std::map<std::string, std::weak_ptr<Record::Shared>> documents;
    return documents;
}

}  // namespace

Record::Record(const std::string& name, bool encrypt)
    : name_(name), encrypt_(encrypt), guarded_(!encrypt && name == sServerListKey[1]) {
    initXMLFilePath(name);
    auto& documents = openDocuments();
    std::erase_if(documents, [](const auto& entry) { return entry.second.expired(); });
    std::weak_ptr<Shared>& slot = documents[paths_.work + (encrypt ? "|encrypted" : "|plain")];
    if ((shared_ = slot.lock())) {
        followDisk();
        return;
    }
    shared_ = std::make_shared<Shared>();
    slot = shared_;
    if (!isXMLFileExist()) createXMLFile();
    readAndDecrypt(false);
}

Record::~Record() = default;

bool Record::isDocumentLoaded() const { return shared_->document != nullptr; }
xmlDoc* Record::document() const { return shared_->document.get(); }

Record::Batch::Batch(Record& record) : record_(record) { ++record_.shared_->openBatches; }

Record::Batch::~Batch() {
    Shared& shared = *record_.shared_;
    if (--shared.openBatches > 0 || !shared.writeHeldBack) return;
    shared.writeHeldBack = false;
    record_.savnAndEncrypt();
}

void Record::initXMLFilePath(const std::string& name) {
    if (pathsSet_) return;
    paths_ = save_files::pathsFor(name);
    pathsSet_ = true;
}

bool Record::isXMLFileExist() const { return save_io::canOpenForReading(paths_.work); }

bool Record::createXMLFile() { return save_files::createEmptyWorkFile(paths_, kRootName); }

xmlNode* Record::getXMLNodeForKey(const char* key, xmlNode** root, xmlDoc* document) const {
    if (root) *root = save_xml::rootOf(document);
    return save_xml::findEntry(document, key);
}

bool Record::isExistNode(const char* key) const { return save_xml::findEntry(document(), key) != nullptr; }

std::string Record::getStringForKey(const char* key) const {
    return save_xml::valueOf(document(), key).value_or(std::string());
}
int Record::getIntegerForKey(const char* key) const { return save_xml::decodeInt(getStringForKey(key)); }
double Record::getDoubleForKey(const char* key) const { return save_xml::decodeDouble(getStringForKey(key)); }
float Record::getFloatForKey(const char* key) const { return static_cast<float>(getDoubleForKey(key)); }
bool Record::getBoolForKey(const char* key) const { return save_xml::decodeBool(getStringForKey(key)); }

void Record::setStringForKey(const char* key, const std::string& value) { setValueForKey(key, value); }
void Record::setIntegerForKey(const char* key, int value) { setValueForKey(key, save_xml::encodeInt(value)); }
void Record::setDoubleForKey(const char* key, double value) { setValueForKey(key, save_xml::encodeDouble(value)); }
void Record::setFloatForKey(const char* key, float value) { setDoubleForKey(key, value); }
void Record::setBoolForKey(const char* key, bool value) { setValueForKey(key, save_xml::encodeBool(value)); }

void Record::setValueForKey(const char* key, const std::string& value) {
    if (!key) return;
    followDisk();
    if (!document()) return;
    if (!save_xml::setValue(document(), key, value)) {
        engine::log("tobrenk record key refused: %s", key);
        return;
    }
    written();
}

int Record::setStringsForKeys(const std::vector<std::pair<std::string, std::string>>& entries) {
    followDisk();
    if (!document()) return 0;
    int set = 0;
    for (const auto& [key, value] : entries) {
        if (save_xml::setValue(document(), key.c_str(), value)) {
            ++set;
        } else {
            engine::log("tobrenk record key refused: %s", key.c_str());
        }
    }
    if (set > 0) written();
    return set;
}

void Record::written() {
    if (shared_->openBatches > 0) {
        shared_->writeHeldBack = true;
        return;
    }
    savnAndEncrypt();
}

const std::string& Record::fileOnDisk() const { return encrypt_ && !isTestMode ? paths_.encrypted : paths_.work; }

void Record::followDisk() {
    // Sets held back in a batch are newer than the file: reading it would drop them.
    if (shared_->writeHeldBack || stampOf(fileOnDisk()) == shared_->stamp) return;
    engine::log("tobrenk record %s changed on disk; it is read again", name_.c_str());
    // A backup asked for belongs to the read its asker makes next, not to this one.
    const bool backupAskedFor = std::exchange(isUserBakRecord, false);
    readAndDecrypt(true);
    isUserBakRecord = backupAskedFor;
}

bool Record::startAfresh() {
    if (document()) return false;
    shared_->document = save_xml::createEmpty(kRootName);
    // Nothing of the damaged file is kept, so its backup is no older record to protect.
    shared_->keepBackup = false;
    return document() != nullptr;
}

void Record::readAndDecrypt(bool reload) {
    if (reload) {
        shared_->document.reset();
        if (!isXMLFileExist()) createXMLFile();
    }
    paths_ = save_files::pathsFor(name_);
    save_files::ReadResult read =
        guarded_ ? guarded_record::read(paths_) : save_files::readDocument(paths_, encrypt_);
    shared_->document = std::move(read.document);
    shared_->keepBackup = read.backupReplacedDamagedFile;
    shared_->stamp = stampOf(fileOnDisk());
}

bool Record::savnAndEncrypt() {
    if (!document()) return false;
    bool written = false;
    if (guarded_) {
        written = guarded_record::write(document(), paths_);
    } else {
        // In test mode and for plain records the work file is the record and no backup is kept.
        const bool refreshBackup =
            encrypt_ && !isTestMode && !Utility::isUseBakRecordFromServer(this) && !shared_->keepBackup;
        written = save_files::writeDocument(document(), paths_, encrypt_, refreshBackup);
        if (written) shared_->keepBackup = false;
    }
    if (written) shared_->stamp = stampOf(fileOnDisk());
    return written;
}
