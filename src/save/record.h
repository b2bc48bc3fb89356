#pragma once

#include <string>
#include <utility>
#include <vector>

#include "src/save/xml_file_access.h"
#include "src/save/xml_key_value.h"

// One small XML key/value file in the writable folder (root "RecordRoot"): the server and account
// list, the hero names, the last notice. Same typed interface as the save store, but every object
// is independent and every set writes the file at once. An encrypted record is kept as W + name
// with the record cipher; a plain one, and any record in test mode, is its work file W + name +
// "_tmp". Only a record holding all six server keys refreshes its backup W + name + "_bak".
// The hero-name record alone also keeps a backup and digests, as guarded_plain_record.h says.
// It can also open a hero save (any root is accepted). Used on the GL thread only.
class Record {
public:
    // Reads the record; a missing file starts it empty.
    Record(const std::string& name, bool encrypt);
    // Releases the document; never writes.
    ~Record();
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;

    void initXMLFilePath(const std::string& name);
    const std::string& getXMLFilePath() const { return paths_.work; }
    const std::string& getEncryptFilePath() const { return paths_.encrypted; }
    bool isXMLFileExist() const;
    bool createXMLFile();

    // The first root child named like the key, or null; `root` receives the document's root (null
    // without one).
    xmlNode* getXMLNodeForKey(const char* key, xmlNode** root, xmlDoc* document) const;
    bool isExistNode(const char* key) const;

    std::string getStringForKey(const char* key) const;
    int getIntegerForKey(const char* key) const;
    double getDoubleForKey(const char* key) const;
    float getFloatForKey(const char* key) const;
    bool getBoolForKey(const char* key) const;

    // Each set writes the whole record at once, changed or not. A null key does nothing.
    void setStringForKey(const char* key, const std::string& value);
    void setIntegerForKey(const char* key, int value);
    void setDoubleForKey(const char* key, double value);
    void setFloatForKey(const char* key, float value);
    void setBoolForKey(const char* key, bool value);
    void setValueForKey(const char* key, const std::string& value);
    // Sets every pair, then writes the record once. A key refused as above is logged and skipped;
    // the number of keys set.
    int setStringsForKeys(const std::vector<std::pair<std::string, std::string>>& entries);

    // Reads the file into the document; with `reload` the document in memory is dropped first.
    void readAndDecrypt(bool reload);
    // Writes the document; false when nothing reached the disk (the previous file then stays).
    bool savnAndEncrypt();

    // False while nothing could be parsed: keys read as absent and sets are dropped.
    bool isDocumentLoaded() const { return document_ != nullptr; }
    xmlDoc* document() const { return document_.get(); }
    const std::string& name() const { return name_; }

private:
    save_xml::Document document_;
    save_files::FilePaths paths_;
    bool pathsSet_ = false;
    std::string name_;
    bool encrypt_ = false;
    // The file was damaged and the backup read instead: the next write leaves the backup alone.
    bool keepBackup_ = false;
    // The hero-name record: kept with a backup and digests (guarded_plain_record.h).
    bool guarded_ = false;
};
