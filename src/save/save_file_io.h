#pragma once

#include <optional>
#include <string>
#include <string_view>

// Plain-file operations on the writable folder that the save files are built on.
namespace save_io {

// The whole file, byte for byte; nothing when it cannot be opened or read.
std::optional<std::string> readWholeFile(const std::string& path);

// Replaces the file so that it holds either its old bytes or all of the new ones, never a part:
// the bytes go to a temporary file beside it, are flushed to the disk and renamed over it.
// On failure the old file is untouched and the temporary file removed.
bool writeFileAtomically(const std::string& path, std::string_view bytes);

// Writes the file in place without flushing it to the disk: for throwaway work copies only.
bool writeFileQuickly(const std::string& path, std::string_view bytes);

// The temporary name writeFileAtomically uses for a path (a leftover after a crash is garbage).
std::string partialPathFor(const std::string& path);

// Copies the file byte for byte, replacing the destination whole or not at all. Prints why it
// failed ("Cannot open source file." and the like, one line on standard output); 0 or -1.
int copyFileReporting(const std::string& source, const std::string& destination);

bool fileExists(const std::string& path);
// Whether the file can be opened for reading.
bool canOpenForReading(const std::string& path);
// Removes the file; a missing file is not an error.
void removeFile(const std::string& path);

}  // namespace save_io
