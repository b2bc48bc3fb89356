#pragma once

#include "src/save/xml_file_access.h"

// A plain record that nothing else can give back (the hero names: neither the hero save nor the
// server record holds a name) keeps, beside its work file W + N + "_tmp" (format unchanged), a
// byte copy W + N + "_bak" and W + N + "_md5": the digests of the texts last written, one a line
// (the newest, then the one before, so a write cut between two files still finds its text). A
// file is trusted when it is well-formed XML whose digest is listed; without a digest file (a
// record from before these were kept) a well-formed one is trusted. The work file, else the
// backup; with neither, no document (keys read as absent), never a garbled value.
namespace guarded_record {

// The document to use; backupReplacedDamagedFile when the backup stood in for the work file.
save_files::ReadResult read(const save_files::FilePaths& paths);
// Writes the digest, the work file and the backup, each replaced whole; false when the work file
// was not written.
bool write(xmlDoc* document, const save_files::FilePaths& paths);

}  // namespace guarded_record
