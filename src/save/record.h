#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "src/save/xml_file_access.h"
#include "src/save/xml_key_value.h"

// One small XML key/value file in the writable folder (root "RecordRoot"): the server and account
// list, the hero names, the last notice. Same typed interface as the save store; every set writes
// the file at once unless a `Record::Batch` is open on it. Every object open on one file shares
// one document, so a write through one never drops a key another set in between; a file changed
// on disk by anything else is read again before the next write or the next object opening it.
// An encrypted record is kept as W + name with the record cipher; a plain one, and any record in
// test mode, is its work file W + name + "_tmp". Only a record holding all six server keys
// refreshes its backup W + name + "_bak".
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

    // Holds back the writes of every object on this file until the outermost batch closes, then
    // writes once (nothing when nothing was set), so that a cut leaves no half-written record.
    class Batch {
    public:
        explicit Batch(Record& record);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Record& record_;
    };

    // Gives a record that nothing could be read from (the file and its backup) an empty document,
    // so that what is set next is kept; true when it did. The unreadable file stays until then.
    bool startAfresh();

    // Reads the file into the shared document; with `reload` the document in memory is dropped
    // first (for every object on the file).
    void readAndDecrypt(bool reload);
    // Writes the document; false when nothing reached the disk (the previous file then stays).
    bool savnAndEncrypt();

    // False while nothing could be parsed: keys read as absent and sets are dropped.
    bool isDocumentLoaded() const;
    xmlDoc* document() const;
    const std::string& name() const { return name_; }

    // The document and write state every object on one file shares (record.cpp).
    struct Shared;

private:
    // Reads the file again when something other than a record wrote it since.
    void followDisk();
    // The file that holds the record: the encrypted one, or the work file for plain records and
    // in test mode.
    const std::string& fileOnDisk() const;
    // Writes now, or when the open batch closes.
    void written();

    std::shared_ptr<Shared> shared_;
    save_files::FilePaths paths_;
    bool pathsSet_ = false;
    std::string name_;
    bool encrypt_ = false;
    // The hero-name record: kept with a backup and digests (guarded_plain_record.h).
    bool guarded_ = false;
};
