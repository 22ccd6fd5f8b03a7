/*
 * Runs the data library's validation over faulty fixture files, where it must name exactly the
 * wrong fields, and over the shipped money files, where it must find nothing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/data/DataLibrary.h"
#include "game/GameTypes.h"

namespace game {
namespace {

// Reduces the errors to their paths; as a set, their order and repeats do not matter. An error
// from another file fails here.
std::set<std::string> Paths(const engine::DataErrors& errors, const std::string& file) {
    std::set<std::string> paths;
    for (const engine::DataError& e : errors) {
        EXPECT_EQ(e.file, file) << e.ToString();
        paths.insert(e.path);
    }
    return paths;
}

TEST(MoneyData, APileWithoutPlacesAndPricesBelowZeroAreRejectedByField) {
    RegisterAllTypes();
    engine::DataLibrary library((std::filesystem::path(STOREYS_TESTS_DIR) / "game/money/fixtures").string());
    EXPECT_EQ(Paths(library.ValidateFile("BadPile.json"), "BadPile.json"),
              (std::set<std::string>{"/root/components/0/xCount", "/root/components/0/maxStashHeight"}));
    // Entries count from zero, so the third price is the one rejected.
    EXPECT_EQ(Paths(library.ValidateFile("BadCosts.json"), "BadCosts.json"),
              (std::set<std::string>{"/CostList/2"}));
}

TEST(MoneyData, TheShippedMoneyDataIsValid) {
    RegisterAllTypes();
    engine::DataLibrary library(STOREYS_SOURCE_DATA_DIR);
    for (const char* file : {"money/Money.json", "money/IncomeCosts.json", "money/PopularityCosts.json"})
        EXPECT_TRUE(library.ValidateFile(file).empty()) << file;
}

}  // namespace
}  // namespace game
