/*
 * Keeps the record name and two switches in one function-local static, built on first use.
 */
#include "src/save/save_context.h"

#include "engine/resources/file_utils.h"

namespace save_context {

namespace {
struct State {
    std::string recordFile;
    bool testMode = false;
    bool useBackupRecord = false;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

const std::string& currentRecordFile() { return state().recordFile; }
void setCurrentRecordFile(const std::string& name) { state().recordFile = name; }

bool testMode() { return state().testMode; }
void setTestMode(bool on) { state().testMode = on; }

// Reads and clears in one step, so one set flag serves one caller: after setUseBackupRecord(true)
// the first call returns true and the next false.
bool takeUseBackupRecord() {
    bool wasSet = state().useBackupRecord;
    state().useBackupRecord = false;
    return wasSet;
}
void setUseBackupRecord(bool on) { state().useBackupRecord = on; }

std::string writablePath() { return engine::FileUtils::getInstance().getWritablePath(); }

}  // namespace save_context
