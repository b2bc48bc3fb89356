#pragma once

#include <string>

#include "src/save/xml_key_value.h"

// How the save store and the record files put their documents on disk. A file named N in the
// writable folder W has three names:
//   W + N           the encrypted file (record cipher);
//   W + N + "_tmp"  the plain work copy: the file itself for plain records and in test mode;
//                   otherwise present only around a read;
//   W + N + "_bak"  the encrypted file as it was before the last write of a complete document.
namespace save_files {

struct FilePaths {
    std::string work;
    std::string encrypted;
    std::string backup;
};

// The three names of N in the writable folder.
FilePaths pathsFor(const std::string& name);

// Writes an empty document (version "1.0", that root) to the work file; false when it cannot.
bool createEmptyWorkFile(const FilePaths& paths, const char* rootName);

struct ReadResult {
    save_xml::Document document;  // null when nothing parses
    // The file was damaged and its backup was read in its place: the next write must not copy
    // the damaged file over the backup.
    bool backupReplacedDamagedFile = false;
};

// Reads the document. Encrypted files outside test mode: the encrypted file (or, when the
// use-backup flag is set, the backup; the flag is cleared) is decrypted, and when it cannot be
// opened the work file is read instead; the work file is then removed so no plain copy stays.
// Plain files and test mode: the work file, or the backup when the flag is set.
//
// A file that reads only with recovery, or not at all (cipher blocks not as written, XML not
// well-formed, entities declared), is damaged: when its backup reads cleanly, the backup is read
// in its place, with a log line. Without a clean backup the damaged file keeps what recovery
// gives.
ReadResult readDocument(const FilePaths& paths, bool encrypted);

// The backup alone, only when it reads cleanly (as above); null otherwise.
save_xml::Document readCleanBackup(const FilePaths& paths, bool encrypted);

// Writes the document; a null document writes nothing. With refreshBackup, the backup first
// becomes a copy of the file as it is on disk before this write, unless that file already holds
// exactly what is written (in test mode, a copy of the new work file after it). Each file is
// replaced whole or not at all, so a failed or interrupted write leaves the previous file; false
// when the document did not reach the disk.
bool writeDocument(xmlDoc* document, const FilePaths& paths, bool encrypted, bool refreshBackup);

}  // namespace save_files
