#pragma once

#include <functional>
#include <string>

// The save store of the account being played: typed keys whose values all live as text in one
// XML document (root "userDefaultRoot"), kept on disk encrypted as W + N, with N =
// `sCurRecordFile` (see xml_file_access.h for the "_tmp" and "_bak" files).
//
// Writes are batched: a set inside a SaveCounter is written when the outermost counter closes; a
// set outside any counter writes the whole save at once. A save that cannot be parsed at all
// leaves the store inert: every key reads as its default and nothing is written, so the files on
// disk stay as they are. All state is static; the instance only gives the member-call syntax.
// Used on the GL thread only.
class RQUserDefault {
public:
    // A batch level for the scope of a multi-key update.
    class SaveCounter {
    public:
        SaveCounter();
        // ORs the bits into the pending changes first; only bit 1 ever causes a write.
        explicit SaveCounter(int bits);
        // The outermost close writes the save when bit 1 is pending.
        ~SaveCounter();
        SaveCounter(const SaveCounter&) = delete;
        SaveCounter& operator=(const SaveCounter&) = delete;
    };

    // Opens the current account's save on the first call after start or a purge.
    static RQUserDefault* sharedUserDefault();
    // Forgets the instance and its document; the next access opens the then current account.
    static void purgeSharedUserDefault();

    // Once per account: sets both paths and writes an empty document to the work file when none exists.
    static void initXMLFilePath();
    static bool isXMLFileExist();
    static bool createXMLFile();
    // Reads the save into the document; the argument is ignored (the system always passes false).
    static void readAndDecrypt(bool reload);
    // Writes the document (only the closing SaveCounter calls this); false when nothing reached the
    // disk, in which case the previous file stays and the change stays pending for the next write.
    static bool savnAndEncrypt();
    // Puts the backup of the save in the document's place while `accept` runs, and keeps it when
    // `accept` returns true (the next write then leaves the backup alone, since the file it would
    // copy there was refused); otherwise the document comes back. False without a document or a
    // backup that reads cleanly, and then `accept` is not called. Writes wait until the choice.
    static bool useBackupIf(const std::function<bool()>& accept);
    // W + N + "_tmp"; side files of the save are named after it.
    static const std::string& getXMLFilePath();
    // W + N.
    static const std::string& getEncryptFilePath();

    // Setters store "%d", "%f", "true"/"false" or the text as it is. A null key does nothing; a key
    // must be an XML name (letters, digits, "_", "."), any other is refused with a log line.
    static void setStringForKey(const char* key, const std::string& value);
    static void setIntegerForKey(const char* key, int value);
    static void setDoubleForKey(const char* key, double value);
    static void setFloatForKey(const char* key, float value);
    static void setBoolForKey(const char* key, bool value);
    // Absent keys read as "", 0, 0.0 and false; booleans are true only for exactly "true".
    static std::string getStringForKey(const char* key);
    static int getIntegerForKey(const char* key);
    static double getDoubleForKey(const char* key);
    static float getFloatForKey(const char* key);
    static bool getBoolForKey(const char* key);
    static bool isExistNode(const char* key);

    // The save-reload lock is not part of this system: the start is never locked.
    static bool isUserNotSL() { return true; }
    static bool tempUnlock(const std::string& recordName);
    static void unlockRecord(const std::string& recordName);

    // False while the store is inert (nothing parsed) or not open.
    static bool isDocumentLoaded();
    // Whether the last attempted write reached the disk.
    static bool lastWriteSucceeded();
    // Completed writes since start, for callers that must know whether a batch wrote.
    static unsigned long writeCount();

    static RQUserDefault* m_spUserDefault;

private:
    RQUserDefault() = default;
};

// Stores the value as the setters do, but opens no batch level: it never writes by itself and
// marks nothing pending, so the value reaches the disk only with a write that something else
// causes. A null key does nothing.
void setValueForKeySkipCounter(const char* key, const std::string& value);
