#pragma once

#include <optional>
#include <string>
#include <string_view>

// Plain-file operations on the writable folder that the save files are built on.
namespace save_io {

// The whole file, byte for byte; nothing when it cannot be opened or read.
std::optional<std::string> readWholeFile(const std::string& path);

// How a replacement of a file ended.
enum class WriteOutcome {
    Written,
    CannotOpen,    // the temporary file could not be made
    WriteFailed,   // writing or flushing the temporary file failed
    CloseFailed,   // closing the temporary file failed
    RenameFailed,  // the temporary file could not take the file's name
    SyncFailed,    // the new file is in place, but its folder could not be flushed: it may not
                   // survive a power loss
};
// A short English name of the outcome for log lines ("rename failed" and the like).
const char* describe(WriteOutcome outcome);

// Replaces the file so that it holds either its old bytes or all of the new ones, never a part:
// the bytes go to a temporary file beside it, are flushed to the disk and renamed over it, and
// the folder is flushed so that the new name lasts. Before the rename, a failure leaves the old
// file untouched and removes the temporary file.
WriteOutcome replaceFile(const std::string& path, std::string_view bytes);
// Files replaceFile has put in place since start: how often the disk was written, for tests and
// benchmarks of batching.
unsigned long replacementCount();
// Whether replaceFile wrote the file and made it last.
bool writeFileAtomically(const std::string& path, std::string_view bytes);

// Flushing to the disk is on unless switched off. Only fuzz targets and tests switch it off: their
// folders are thrown away, and the flushes would bound their speed. The game never may.
void setFlushingToDisk(bool on);

// Writes the file in place without flushing it to the disk: for throwaway work copies only.
bool writeFileQuickly(const std::string& path, std::string_view bytes);

// The temporary name writeFileAtomically uses for a path (a leftover after a crash is garbage).
std::string partialPathFor(const std::string& path);

// Copies the file byte for byte, replacing the destination whole or not at all. Prints why it
// failed ("Cannot open source file." and the like, one line on standard output); 0 or -1. A
// destination that could not take the copy's name prints "Cannot replace destination file.".
int copyFileReporting(const std::string& source, const std::string& destination);

bool fileExists(const std::string& path);
// Whether the file can be opened for reading.
bool canOpenForReading(const std::string& path);
// Removes the file; a missing file is not an error.
void removeFile(const std::string& path);

}  // namespace save_io
