// Shared helpers of the table generator: every scalar of a game table is a JSON string,
// and rows keep the order in which they were added.
#pragma once

#include <nlohmann/json.hpp>

#include <concepts>
#include <string>

namespace tables {

using Json = nlohmann::ordered_json;

template <std::integral T>
std::string text(T value) { return std::to_string(value); }

// Two decimals at most, no trailing zeros: "0.5", "1.25", "3".
std::string decimal(double value);

// Writes `table` to `root/relativePath`, creating folders; returns false with a message on failure.
bool writeTable(const std::string& root, const std::string& relativePath, const Json& table);

}  // namespace tables
