#include "src/save/guarded_plain_record.h"

#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "src/save/middle.h"
#include "src/save/save_file_io.h"

namespace guarded_record {

namespace {

constexpr char kRootName[] = "RecordRoot";

std::string digestPath(const save_files::FilePaths& paths) { return paths.encrypted + "_md5"; }

// Empty when no digest file exists.
std::optional<std::vector<std::string>> listedDigests(const save_files::FilePaths& paths) {
    const std::optional<std::string> text = save_io::readWholeFile(digestPath(paths));
    if (!text) return std::nullopt;
    std::vector<std::string> digests;
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        if (line.size() == 32 && line.find_first_not_of("0123456789ABCDEF") == std::string::npos) digests.push_back(line);
    }
    return digests;
}

bool listed(const std::optional<std::vector<std::string>>& digests, const std::string& text) {
    if (!digests) return true;
    const std::string digest = md5UpperHex(text);
    for (const std::string& d : *digests) {
        if (d == digest) return true;
    }
    return false;
}

save_xml::Document wellFormed(const std::optional<std::string>& text) {
    if (!text) return nullptr;
    save_xml::ParseResult parsed = save_xml::parseReporting(*text);
    return parsed.wellFormed ? std::move(parsed.document) : nullptr;
}

}  // namespace

save_files::ReadResult read(const save_files::FilePaths& paths) {
    const std::optional<std::string> work = save_io::readWholeFile(paths.work);
    const std::optional<std::string> backup = save_io::readWholeFile(paths.backup);
    const std::optional<std::vector<std::string>> digests = listedDigests(paths);
    save_xml::Document fromWork = wellFormed(work);
    // Two well-formed copies alike outvote a digest file that lists nothing readable.
    const bool digestsDamaged = digests && digests->empty();
    if (fromWork && (listed(digests, *work) || (digestsDamaged && work == backup))) return {std::move(fromWork), false};
    if (!work && !backup) return {save_xml::createEmpty(kRootName), false};  // a new record
    if (save_xml::Document fromBackup = wellFormed(backup); fromBackup && listed(digests, *backup)) {
        engine::log("tobrenk save %s is damaged, its backup is read instead", paths.work.c_str());
        return {std::move(fromBackup), true};
    }
    // As for any record nothing of which can be trusted: keys read as absent, sets are dropped,
    // and the files stay as they are for whoever can mend them.
    engine::log("tobrenk save %s and its backup are damaged, the record is not read", paths.work.c_str());
    return {nullptr, true};
}

bool write(xmlDoc* document, const save_files::FilePaths& paths) {
    if (!document) return false;
    const std::string text = save_xml::serialise(document);
    const std::string digest = md5UpperHex(text);
    // The text on disk stays listed until the new one is in place: a write cut after the digest
    // still finds the old work file trusted.
    std::string digests = digest + "\n";
    const std::optional<std::string> old = save_io::readWholeFile(paths.work);
    if (wellFormed(old) && listed(listedDigests(paths), *old) && md5UpperHex(*old) != digest) {
        digests += md5UpperHex(*old) + "\n";
    }
    if (save_io::replaceFile(digestPath(paths), digests) != save_io::WriteOutcome::Written) {
        engine::log("tobrenk save write failed (digest): %s", paths.work.c_str());
        return false;
    }
    const save_io::WriteOutcome outcome = save_io::replaceFile(paths.work, text);
    if (outcome != save_io::WriteOutcome::Written) {
        engine::log("tobrenk save write failed (%s): %s", save_io::describe(outcome), paths.work.c_str());
        return false;
    }
    if (save_io::replaceFile(paths.backup, text) != save_io::WriteOutcome::Written) {
        engine::log("tobrenk save backup write failed: %s", paths.backup.c_str());
    }
    return true;
}

}  // namespace guarded_record
