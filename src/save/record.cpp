#include "src/save/record.h"

#include <utility>

#include "engine/base/log.h"
#include "src/core/configuration.h"
#include "src/core/shared_constants.h"
#include "src/save/guarded_plain_record.h"
#include "src/save/save_backup_rules.h"
#include "src/save/save_file_io.h"

namespace {
constexpr char kRootName[] = "RecordRoot";
}

Record::Record(const std::string& name, bool encrypt)
    : name_(name), encrypt_(encrypt), guarded_(!encrypt && name == sServerListKey[1]) {
    initXMLFilePath(name);
    if (!isXMLFileExist()) createXMLFile();
    readAndDecrypt(false);
}

Record::~Record() = default;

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

bool Record::isExistNode(const char* key) const { return save_xml::findEntry(document_.get(), key) != nullptr; }

std::string Record::getStringForKey(const char* key) const {
    return save_xml::valueOf(document_.get(), key).value_or(std::string());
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
    if (!key || !document_) return;
    if (!save_xml::setValue(document_.get(), key, value)) {
        engine::log("tobrenk record key refused: %s", key);
        return;
    }
    savnAndEncrypt();
}

int Record::setStringsForKeys(const std::vector<std::pair<std::string, std::string>>& entries) {
    if (!document_) return 0;
    int set = 0;
    for (const auto& [key, value] : entries) {
        if (save_xml::setValue(document_.get(), key.c_str(), value)) {
            ++set;
        } else {
            engine::log("tobrenk record key refused: %s", key.c_str());
        }
    }
    if (set > 0) savnAndEncrypt();
    return set;
}

void Record::readAndDecrypt(bool reload) {
    if (reload) {
        document_.reset();
        if (!isXMLFileExist()) createXMLFile();
    }
    paths_ = save_files::pathsFor(name_);
    save_files::ReadResult read =
        guarded_ ? guarded_record::read(paths_) : save_files::readDocument(paths_, encrypt_);
    document_ = std::move(read.document);
    keepBackup_ = read.backupReplacedDamagedFile;
}

bool Record::savnAndEncrypt() {
    if (!document_) return false;
    if (guarded_) return guarded_record::write(document_.get(), paths_);
    // In test mode and for plain records the work file is the record and no backup is kept.
    const bool refreshBackup = encrypt_ && !isTestMode && !Utility::isUseBakRecordFromServer(this) && !keepBackup_;
    const bool written = save_files::writeDocument(document_.get(), paths_, encrypt_, refreshBackup);
    if (written) keepBackup_ = false;
    return written;
}
