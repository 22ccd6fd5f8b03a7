#pragma once

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace storeys::test {

// The level templates of the shipped level list, in play order ("levels/Level1.json", ...), so
// that a test of the shipped buildings covers every building the list names.
inline std::vector<std::string> ShippedLevels() {
    std::ifstream in(std::filesystem::path(STOREYS_SOURCE_DATA_DIR) / "levels/LevelManager.json");
    const nlohmann::json manager = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::string> out;
    if (manager.is_discarded()) return out;
    for (const nlohmann::json& component : manager["root"]["components"])
        if (component.value("type", "") == "LevelManager")
            for (const nlohmann::json& level : component["levels"])
                out.push_back(level.value("levelTemplate", ""));
    return out;
}

// A test name part from a level's path: "levels/Level2.json" gives "Level2".
inline std::string LevelName(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

}  // namespace storeys::test
