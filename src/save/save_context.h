#pragma once

#include <string>

// What the save files read of the running game: the current account's record name and the two
// switches that change how files are read and written.
namespace save_context {

// The record name of the current account's hero save (`sCurRecordFile`).
const std::string& currentRecordFile();
void setCurrentRecordFile(const std::string& name);

// Save files are written as plain XML (`isTestMode`).
bool testMode();
void setTestMode(bool on);

// The next file read takes its backup instead (`isUserBakRecord`); reading it clears the flag.
bool takeUseBackupRecord();
void setUseBackupRecord(bool on);

// The engine's writable folder, ending in "/".
std::string writablePath();

}  // namespace save_context
