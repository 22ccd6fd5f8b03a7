/*
 * Damages one thing at a time in a temporary copy of the game's data, runs the label audit on that
 * copy and looks for the finding in its report. The fixture makes and removes the copy, Change
 * edits the JSON of one file on disk, and Audit then reads the folder afresh, so an edit must come
 * before the audit. The tests expect 1 back and search the report for pieces of text, so other
 * lines in it do no harm.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/tools/LabelAudit.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The object of a scene or template tree with this id, and the sum of the positions from the
// root down to it (the level places nothing rotated or scaled on the way).
json* FindById(json& node, const std::string& id, json::array_t& at, json::array_t offset = {0.0, 0.0, 0.0}) {
    // The node's own position goes in before its id is compared, so the sum handed back includes
    // the object itself. The offset is passed by value, which keeps one branch's positions out of
    // its siblings' sums.
    if (node.contains("position"))
        for (int i = 0; i < 3; ++i) offset[i] = offset[i].get<double>() + node["position"][i].get<double>();
    if (node.value("id", "") == id) {
        at = offset;
        return &node;
    }
    // Depth first, and the first match wins. The pointer leads into the caller's tree, so writing
    // through it edits the document that Change saves.
    if (node.contains("children"))
        for (json& child : node["children"])
            if (json* found = FindById(child, id, at, offset)) return found;
    return nullptr;
}

// A copy of the shipped data with one file changed, audited at one screen size.
class LabelAuditTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep tests that run at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("storeys-labels-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::copy(STOREYS_SOURCE_DATA_DIR, dir, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Hands only the "root" object to the callback, then writes the whole document back. Both
    // streams are temporaries that close at the end of their statement, so the file is complete
    // before an audit opens it.
    void Change(const std::string& file, const std::function<void(json&)>& change) {
        json doc;
        std::ifstream(dir / file) >> doc;
        change(doc["root"]);
        std::ofstream(dir / file, std::ios::trunc) << doc.dump(1);
    }

    int Audit(std::string& report) {
        app::LabelAudit audit({dir.string(), {{540, 960}}, ""});
        return audit.Run(&report);
    }

    fs::path dir;
};

TEST_F(LabelAuditTest, APriceTagMovedOntoAnotherNamesBoth) {
    Change("levels/Level1.json", [](json& level) {
        json::array_t target, moved;
        // A failed ASSERT in here leaves only the lambda: Change still writes the file and the
        // test goes on to the audit.
        ASSERT_NE(FindById(level, "shopGroundRightUnlockPrice", target), nullptr);
        json* price = FindById(level, "standGroundUnlockPrice", moved);
        ASSERT_NE(price, nullptr);
        // The position is relative to the parent, so it is shifted by the difference of the two
        // sums. With a local x of 1, a sum of 4 and a target sum of 10, the new x is 1 + 10 - 4 =
        // 7, and the tag's sum becomes 10. This holds only while no parent is rotated or scaled.
        for (int i = 0; i < 3; ++i)
            (*price)["position"][i] =
                (*price)["position"][i].get<double>() + target[i].get<double>() - moved[i].get<double>();
    });
    std::string report;
    EXPECT_EQ(Audit(report), 1);
    EXPECT_NE(report.find("\"200\" Level1/Floor0/StandGround/UnlockArea/Price"), std::string::npos) << report;
    EXPECT_NE(report.find(": overlaps: \"1400\" Level1/Floor0/ShopGroundRight/UnlockArea/Price"),
              std::string::npos)
        << report;
}

TEST_F(LabelAuditTest, APriceTagMovedOffTheScreenIsNamed) {
    Change("levels/Level1.json", [](json& level) {
        json::array_t at;
        json* price = FindById(level, "shopGroundLeftUnlockPrice", at);
        ASSERT_NE(price, nullptr);
        (*price)["position"][0] = -30.0;
    });
    std::string report;
    EXPECT_EQ(Audit(report), 1);
    EXPECT_NE(report.find("\"300\" Level1/Floor0/ShopGroundLeft/UnlockArea/Price (levels/Level1.json"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("off the screen past its left edge"), std::string::npos) << report;
}

// A price tag shrunk below a legible size, and one pushed behind the back wall: each finding
// names the tag, its place in the data, and for the wall what covers it.
TEST_F(LabelAuditTest, ATagTooSmallOrBehindTheSceneIsNamed) {
    struct Case {
        const char* id;
        std::function<void(json&)> change;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"shopGroundLeftUnlockPrice",
         [](json& price) { price["components"][0]["size"] = 0.15; },
         {"\"300\" Level1/Floor0/ShopGroundLeft/UnlockArea/Price (levels/Level1.json /root/",
          ": capital letters 2.5 px high, under 10.0 px"}},
        {"standGroundUnlockPrice",
         [](json& price) { price["position"][2] = 6.0; },
         {"\"200\" Level1/Floor0/StandGround/UnlockArea/Price (levels/Level1.json /root/",
          "by the scene in front of it: Level1/Shell/BackWall (levels/Level1.json /root/"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The fixture's steps are run by hand to give each case a fresh copy. Otherwise the
        // shrunken tag of the first case would still be in Level1.json when the second is audited.
        TearDown();
        SetUp();
        Change("levels/Level1.json", [&c](json& level) {
            json::array_t at;
            json* price = FindById(level, c.id, at);
            ASSERT_NE(price, nullptr);
            c.change(*price);
        });
        std::string report;
        EXPECT_EQ(Audit(report), 1);
        for (const std::string& part : c.expected) EXPECT_NE(report.find(part), std::string::npos) << report;
    }
}

// Two widgets on each other, and two parts of one widget (a button's price and its coin).
TEST_F(LabelAuditTest, ScreenElementsOnTopOfEachOtherAreNamed) {
    struct Case {
        const char* id;
        const char* anchor;  // the RectTransform field moved
        json to;
        std::string first, second;
    };
    // A braced pair of numbers becomes a JSON array, the form in which these fields are stored.
    const Case cases[] = {
        {"popularityButton",
         "anchorMin",
         {0.3, 0},
         "picture Canvas/Overlay/IncomeButton (ui/Canvas.json",
         "overlaps: picture Canvas/Overlay/PopularityButton"},
        {"incomeMoneyIcon",
         "anchoredPosition",
         {14, 0},
         "picture Canvas/Overlay/IncomeButton/MoneyIcon",
         "overlaps: \"150\" Canvas/Overlay/IncomeButton/Cost"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        TearDown();
        SetUp();
        Change("ui/Canvas.json", [&c](json& canvas) {
            json::array_t at;
            json* element = FindById(canvas, c.id, at);
            ASSERT_NE(element, nullptr);
            for (json& component : (*element)["components"])
                if (component["type"] == "RectTransform") {
                    component[c.anchor] = c.to;
                    // Both anchors go to the same point, so they span no area and the element is
                    // moved rather than stretched.
                    if (std::string(c.anchor) == "anchorMin") component["anchorMax"] = c.to;
                }
        });
        std::string report;
        EXPECT_EQ(Audit(report), 1);
        EXPECT_NE(report.find(c.first), std::string::npos) << report;
        EXPECT_NE(report.find(c.second), std::string::npos) << report;
    }
}

TEST_F(LabelAuditTest, DataThatDoesNotPlayIsAnErrorNamingTheFile) {
    // Written directly because Change can only produce well-formed JSON; this text breaks off
    // inside an array.
    std::ofstream(dir / "scenes/Main.json", std::ios::trunc) << "{\"objects\": [";
    std::string report;
    EXPECT_EQ(Audit(report), 1);
    EXPECT_NE(report.find("scenes/Main.json"), std::string::npos) << report;
}

}  // namespace
