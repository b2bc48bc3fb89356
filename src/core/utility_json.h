#pragma once

// Utility: JSON documents as assets (tables, arena metadata) or as small files of the current
// account beside its save (the offline queue, the arena's rival files). A missing or broken file
// never stops the game: the caller always gets an object, empty when nothing could be read.

#include <string>

#include "src/core/json/json.h"

namespace Utility {

// The file of that name beside the current save: the save store's work-file path (writable path +
// sCurRecordFile + "_tmp") followed directly by the name. Empty while no save store is open: then
// there is no such file, and nothing beside the save is read or written.
std::string pathBesideSave(const std::string& name);

// Writes the object beside the save (created or truncated); failures are ignored, and with no save
// open the write is refused with a log line.
void writeJsonToFile(const json::Object& object, const std::string& name);
// Leaves the file beside the save existing and empty (refused like a write while no save is open).
void removeFileContent(const std::string& name);
// The text of the file beside the save (besideSave true) or of the asset of that name; empty when
// the file is missing. A missing file beside the save is no fault; a missing asset is reported
// to the engine's failure notice.
std::string getJsonText(const std::string& name, bool besideSave);
// The object in the file beside the save (besideSave true) or in the asset of that name. Empty when
// the file is missing or empty, partly filled when its text is broken; an asset missing or broken
// is reported to the engine's failure notice.
json::Object getJsonObject(const std::string& name, bool besideSave);
// The decimal value (atoi) of a JSON string; 0 for any other kind of element.
int getIntFromJsonString(const json::UnknownElement& element);
// The object's text and a line end on standard output.
void printdebugJson(const json::Object& object);

}  // namespace Utility
