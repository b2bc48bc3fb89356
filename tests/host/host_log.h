#pragma once

// What a host run logged to its --log file, for tests that follow a run from outside.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace host_test {

// The stage's screens as the host reported them in its log, in order ("MainMenuLayer",
// "ChessBoard, ...").
inline std::vector<std::string> scenesLogged(const std::filesystem::path& log) {
    const std::string start = "host: scene ";
    std::vector<std::string> scenes;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(start, 0) == 0) scenes.push_back(line.substr(start.size()));
    }
    return scenes;
}

}  // namespace host_test
