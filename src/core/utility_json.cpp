#include "src/core/utility_json.h"

#include <fstream>
#include <iostream>

#include "engine/base/log.h"
#include "engine/resources/file_utils.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_text.h"
#include "src/core/links/save_links.h"

namespace Utility {

namespace {

// The path to write, or empty (and a log line) when no save is open yet.
std::string writablePathBesideSave(const std::string& name) {
    std::string path = pathBesideSave(name);
    if (path.empty()) engine::log("%s not written: no save is open yet", name.c_str());
    return path;
}

}  // namespace

std::string pathBesideSave(const std::string& name) {
    const std::string work = saveLinks().saveStoreWorkFilePath();
    // Before the save store is opened its path is empty, and the bare name would point into the
    // process's current folder.
    if (work.empty()) return std::string();
    return work + name;
}

void writeJsonToFile(const json::Object& object, const std::string& name) {
    const std::string path = writablePathBesideSave(name);
    if (path.empty()) return;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    json::Writer::write(object, file);
    file.flush();
}

void removeFileContent(const std::string& name) {
    const std::string path = writablePathBesideSave(name);
    if (path.empty()) return;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
}

std::string getJsonText(const std::string& name, bool besideSave) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string path = besideSave ? pathBesideSave(name) : name;
    if (path.empty()) return std::string();
    // The files beside the save are optional; the pack's own are needed.
    const bool notify = files.isPopupNotify();
    if (besideSave) files.setPopupNotify(false);
    std::optional<std::string> data = files.getFileData(path);
    files.setPopupNotify(notify);
    return data ? std::move(*data) : std::string();
}

json::Object getJsonObject(const std::string& name, bool besideSave) {
    const std::string text = getJsonText(name, besideSave);
    json::Object object;
    if (!text.empty()) {
        try {
            json::Reader::read(object, text);
        } catch (const json::Exception&) {
            // A broken file reads as what came before the error; a broken file of the pack is
            // damaged game data.
            if (!besideSave) engine::FileUtils::getInstance().reportUnreadable(name);
        }
    }
    return object;
}

int getIntFromJsonString(const json::UnknownElement& element) {
    try {
        return GameTools::leadingInt(element.as<json::String>().value());
    } catch (const json::Exception&) {
        return 0;
    }
}

void printdebugJson(const json::Object& object) {
    json::Writer::write(object, std::cout);
    std::cout << '\n';
}

}  // namespace Utility
