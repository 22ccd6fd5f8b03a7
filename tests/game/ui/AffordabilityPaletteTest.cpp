/*
 * Checks that the cues telling "can buy" from "cannot" stay distinct for colour-blind players once
 * the switch is on, and keep their designed look while it is off. The fixture builds one price
 * label and one upgrade indicator, both priced at 100, so moving the currency between 100 and 99
 * flips the two together. Colours are read from the components or averaged from rendered pixels,
 * then put through a colour-blindness matrix and compared in CIELAB. The last test loads the main
 * scene instead. Preferences are global, so a fresh store is installed before DataManager is used
 * and removed at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/DataLibrary.h"
#include "engine/render/GameWindow.h"
#include "engine/store/MemoryPreferencesStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldSprite.h"
#include "engine/ui/WorldText.h"
#include "game/GameTypes.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/level/StairsUnlockArea.h"
#include "game/level/Store.h"
#include "game/level/StoreController.h"
#include "game/level/UnlockArea.h"
#include "game/level/UpgradeButton.h"
#include "game/money/IncomeButton.h"
#include "game/money/PopularityButton.h"
#include "game/ui/AffordabilityPalette.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIOverlay.h"

namespace game {
namespace {

using Rgb = std::array<double, 3>;
using Matrix = std::array<Rgb, 3>;

// The usual simulations of the three common colour blindnesses: the plain ones on sRGB values
// (deuteranopia as 0.625/0.375/0, 0.7/0.3/0, 0/0.3/0.7), and Machado, Oliveira and Fernandes'
// (2009, full severity) on linear values.
struct Simulation {
    const char* name;
    // Row i holds the weights of input red, green and blue for output channel i. Each row sums to
    // 1 up to rounding (0.567 + 0.433 + 0 in the first), so white and greys pass through
    // unchanged; a new matrix should keep this.
    Matrix m;
    // True makes Simulate linearise the channels before the matrix and encode them again
    // afterwards; false applies the matrix to the sRGB values as they are.
    bool linear;
};
// The order matters: one test picks entry 4, the second deuteranopia matrix, by index.
const Simulation kSimulations[] = {
    {"protanopia", {{{0.567, 0.433, 0}, {0.558, 0.442, 0}, {0, 0.242, 0.758}}}, false},
    {"deuteranopia", {{{0.625, 0.375, 0}, {0.7, 0.3, 0}, {0, 0.3, 0.7}}}, false},
    {"tritanopia", {{{0.95, 0.05, 0}, {0, 0.433, 0.567}, {0, 0.475, 0.525}}}, false},
    {"protanopia (Machado)",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}},
     true},
    {"deuteranopia (Machado)",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}},
     true},
    {"tritanopia (Machado)",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}},
     true},
};
// The two states of a cue must stay this far apart (CIE 1976 colour difference) in every
// simulation, and this far in lightness in grey: both are what tells "can buy" from "cannot"
// at a glance, not a just noticeable difference.
constexpr double kMinDifference = 40.0;
// Measured in L*, which runs from 0 for black to 100 for white; pure red has about 53 and pure
// green about 88.
constexpr double kMinGreyLightness = 20.0;

// Turns an sRGB channel in 0..1 into linear light: a straight line near black, a power curve above
// it. For example 0.5 becomes about 0.214.
double Linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
// The inverse of Linear, so 0.214 comes back as about 0.5. Input outside 0..1 is clamped first,
// which keeps the result in that range too.
double Gamma(double c) {
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}
// Multiplies the matrix by the colour and clamps each channel. The clamp is needed because some
// weights are negative or above 1: pure green through the Machado protanopia matrix gives a red of
// 1.052583, cut to 1, and pure blue gives -0.204868, raised to 0.
Rgb Apply(const Matrix& m, const Rgb& c) {
    Rgb out{};
    for (int i = 0; i < 3; ++i)
        out[i] = std::clamp(m[i][0] * c[0] + m[i][1] * c[1] + m[i][2] * c[2], 0.0, 1.0);
    return out;
}
// Takes and returns sRGB values whichever space the matrix works in, so results of different
// simulations can go straight into Difference.
Rgb Simulate(const Simulation& s, const Rgb& c) {
    if (!s.linear) return Apply(s.m, c);
    Rgb out = Apply(s.m, {Linear(c[0]), Linear(c[1]), Linear(c[2])});
    return {Gamma(out[0]), Gamma(out[1]), Gamma(out[2])};
}
// CIELAB of an sRGB colour (D65).
Rgb Lab(const Rgb& c) {
    // Linear light is turned into XYZ, with x and z divided by the white point. White therefore
    // gives about 1 in all three, which ends as lightness 100 and almost no colour on the other
    // two axes.
    const double r = Linear(c[0]), g = Linear(c[1]), b = Linear(c[2]);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    // The cube root is replaced by a line for very dark values. Both branches give 6/29, about
    // 0.207, at the threshold 216/24389, so there is no jump between them.
    auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}
// Straight-line distance in CIELAB, so lightness and both colour axes count alike. Black against
// white gives about 100.
double Difference(const Rgb& a, const Rgb& b) {
    const Rgb la = Lab(a), lb = Lab(b);
    return std::sqrt(std::pow(la[0] - lb[0], 2) + std::pow(la[1] - lb[1], 2) + std::pow(la[2] - lb[2], 2));
}
// Reduces the colour to its luminance, builds the grey with that luminance and returns its L*.
// Gamma is needed because Lab expects sRGB values and linearises them itself.
double GreyLightness(const Rgb& c) {
    const double y = 0.2126 * Linear(c[0]) + 0.7152 * Linear(c[1]) + 0.0722 * Linear(c[2]);
    return Lab({Gamma(y), Gamma(y), Gamma(y)})[0];
}

// A price tag (a shop's unlock zone and its label) and an upgrade zone (its indicator) drawn by
// the game's own scripts, side by side on the sky, seen through an offscreen window.
class AffordabilityPaletteTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAllTypes();
        // An empty in-memory store gives each test the default settings and keeps it away from
        // preferences saved on disk.
        engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryPreferencesStore>());
        engine::WindowConfig config;
        config.width = 240;
        config.height = 160;
        config.offscreen = true;
        std::string error;
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the component pointers
        // below are not used while still null.
        ASSERT_TRUE(window.Open(config, &error)) << error;
        atlas = library.LoadAsset<engine::SpriteAtlas>("ui/Sprites.json");
        ASSERT_TRUE(atlas);

        engine::GameObject& eye = world.CreateGameObject("Main Camera");
        eye.SetTag("MainCamera");
        eye.AddComponent<engine::Camera>();

        engine::GameObject& tag = world.CreateGameObject("Tag");
        // Kept inactive until the price and the label are wired, so that activation at the end
        // finds both in place.
        tag.SetActive(false);
        unlock = &tag.AddComponent<UnlockArea>();
        unlock->unlockPrice = 100;
        engine::GameObject& label = world.CreateGameObject("Price", &tag);
        // The negative x puts the label in the left half of the picture, the half Drawn(true)
        // scans; the indicator sits at +0.9 for Drawn(false).
        label.transform().SetPosition({-0.9f, 0, 5});
        price = &label.AddComponent<engine::WorldText>();
        price->SetText("888");
        price->SetSize(0.9f);
        unlock->priceText = price;
        tag.SetActive(true);

        engine::GameObject& slot = world.CreateGameObject("Slot");
        // The same price as the unlock zone, so a single currency value decides the state of both
        // cues.
        slot.AddComponent<StoreController>().upgradePrice = 100;
        Store& store = world.CreateGameObject("Store", &slot).AddComponent<Store>();
        store._storeController = slot.GetComponent<StoreController>();
        engine::GameObject& zone = world.CreateGameObject("Upgrade", &slot);
        // Inactive for the same reason as the tag: the store and the indicator must be set before
        // the button wakes.
        zone.SetActive(false);
        upgrade = &zone.AddComponent<UpgradeButton>();
        upgrade->_store = &store;
        engine::GameObject& arrow = world.CreateGameObject("Indicator", &zone);
        arrow.transform().SetPosition({0.9f, 0, 5});
        arrow.transform().SetLocalScale({1.2f, 1.2f, 1});
        indicator = &arrow.AddComponent<engine::WorldSprite>();
        indicator->SetSprite(engine::Sprite("upgrade", atlas));
        upgrade->indicatorSprite = indicator;
        zone.SetActive(true);
    }
    // Runs before the fixture's members are destroyed, so the world and the window are still alive
    // when the global store and screen are reset.
    void TearDown() override {
        engine::PlayerPrefs::SetStore(nullptr);
        engine::Screen::Reset();
    }

    // The colour drawn where the cue's ink is fullest, on the left (the label) or the right half.
    Rgb Drawn(bool left) {
        // Renders exactly one frame per call, so the colour reflects whatever was set just before
        // it.
        EXPECT_EQ(window.Run(world, 1, 1.0f / 60), 1);
        const std::vector<uint8_t>& px = window.LastFrame();
        const int w = window.DrawableWidth(), h = window.DrawableHeight();
        // The corner pixel serves as the background reference, so no cue may be placed over it.
        const Rgb sky = Pixel(px, w, 2, 2);
        std::vector<std::pair<double, Rgb>> ink;
        for (int y = 0; y < h; ++y)
            for (int x = left ? 0 : w / 2; x < (left ? w / 2 : w); ++x) {
                const Rgb c = Pixel(px, w, x, y);
                // Sum of the three channel distances, from 0 to 3. The 0.05 limit below, about 13
                // steps of 255 in total, drops pixels that hardly differ from the sky.
                const double d = std::abs(c[0] - sky[0]) + std::abs(c[1] - sky[1]) + std::abs(c[2] - sky[2]);
                if (d > 0.05) ink.push_back({d, c});
            }
        EXPECT_GT(ink.size(), 50u) << "nothing drawn";
        // Without ink there is no maximum to read, so the function leaves here after the failed
        // expectation.
        if (ink.empty()) return sky;
        // Edges are blended with the sky; the strokes' middles are the cue's own colour.
        const double most = std::max_element(ink.begin(), ink.end())->first;
        Rgb sum{};
        int n = 0;
        // Averages the pixels within 90% of the strongest difference: with a maximum of 2.0, those
        // from 1.8 up. The strongest pixel itself qualifies, so n is at least 1 and the division
        // below is defined.
        for (const auto& [d, c] : ink)
            if (d >= most * 0.9) {
                for (int i = 0; i < 3; ++i) sum[i] += c[i];
                ++n;
            }
        return {sum[0] / n, sum[1] / n, sum[2] / n};
    }
    static Rgb Pixel(const std::vector<uint8_t>& px, int w, int x, int y) {
        // The frame is stored row by row with four bytes per pixel, of which the fourth is
        // ignored. With w = 240, pixel (2, 2) starts at byte (2 * 240 + 2) * 4 = 1928.
        const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
        return {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0};
    }
    void Currency(int value) { DataManager::SetCurrency(value); }

    engine::DataLibrary library{STOREYS_SOURCE_DATA_DIR};
    std::shared_ptr<const engine::SpriteAtlas> atlas;
    engine::GameWindow window;
    // Declared after the window and the library, so it is destroyed before them. It owns the
    // objects that the raw pointers below refer to.
    engine::World world;
    UnlockArea* unlock = nullptr;
    engine::WorldText* price = nullptr;
    UpgradeButton* upgrade = nullptr;
    engine::WorldSprite* indicator = nullptr;
};

TEST_F(AffordabilityPaletteTest, OffTheCuesAreExactlyTheDesignedColours) {
    ASSERT_FALSE(DataManager::ColorBlindFriendly());
    // Tests the boundary: a currency equal to the price counts as affordable, one less does not.
    Currency(100);
    upgrade->CheckUpgradeable(0);
    EXPECT_EQ(price->color(), (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(indicator->color(), (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(indicator->sprite().name, "upgrade");
    Currency(99);
    EXPECT_EQ(price->color(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(indicator->color(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(indicator->sprite().name, "upgrade");
    const Rgb red = Drawn(true);
    // The tolerance of 1.5 steps of 255 accepts a rounding error of one step but not of two.
    EXPECT_NEAR(red[0], 1.0, 1.5 / 255);
    EXPECT_NEAR(red[1], 0.0, 1.5 / 255);
    EXPECT_NEAR(red[2], 0.0, 1.5 / 255);
}

TEST_F(AffordabilityPaletteTest, OnBothStatesOfEveryCueStayApartForEveryColourBlindnessAndInGrey) {
    DataManager::SetColorBlindFriendly(true);  // at once: no currency change needed
    Currency(100);
    // Both cues are captured before the currency changes, since each Drawn call renders the
    // current state.
    const Rgb tagCan = Drawn(true), arrowCan = Drawn(false);
    EXPECT_EQ(indicator->sprite().name, "upgrade");
    Currency(99);
    const Rgb tagCannot = Drawn(true), arrowCannot = Drawn(false);
    EXPECT_EQ(indicator->sprite().name, AffordabilityPalette::LockSprite) << "not only the colour changes";
    struct Cue {
        const char* name;
        Rgb can, cannot;
    };
    for (const Cue& cue :
         {Cue{"price tag", tagCan, tagCannot}, Cue{"upgrade arrow", arrowCan, arrowCannot}}) {
        SCOPED_TRACE(cue.name);
        for (const Simulation& s : kSimulations) {
            const double d = Difference(Simulate(s, cue.can), Simulate(s, cue.cannot));
            EXPECT_GE(d, kMinDifference) << s.name;
        }
        EXPECT_GE(std::abs(GreyLightness(cue.can) - GreyLightness(cue.cannot)), kMinGreyLightness) << "grey";
        // "Cannot" is the lighter one, on every cue alike.
        EXPECT_GT(GreyLightness(cue.cannot), GreyLightness(cue.can));
    }

    // Switched off again, the designed look comes back at once.
    DataManager::SetColorBlindFriendly(false);
    // The currency is still 99, so the designed look to return to is the red "cannot" one.
    EXPECT_EQ(price->color(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(indicator->color(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(indicator->sprite().name, "upgrade");
}

// Why the switch exists: the designed arrows fall inside the margin for deuteranopia.
TEST_F(AffordabilityPaletteTest, TheDesignedArrowsAreTooCloseForADeuteranope) {
    Currency(100);
    const Rgb green = Drawn(false);
    Currency(99);
    const Rgb red = Drawn(false);
    // Entry 4 is the Machado deuteranopia matrix. Pure green and pure red come out of it only
    // about 28 apart, below the 40 required.
    EXPECT_LT(Difference(Simulate(kSimulations[4], green), Simulate(kSimulations[4], red)), kMinDifference);
}

// The shipped game with nothing affordable: the switch reaches every price cue on show at once,
// with no frame and no currency change between, and the counter's flash follows it too.
TEST(AffordabilityPaletteSceneTest, TheSwitchReachesEveryPriceCueOnShowAtOnce) {
    RegisterAllTypes();
    engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryPreferencesStore>());
    engine::ScopedLogCapture log;
    DataManager::SetIsStoreTutorial(true);
    DataManager::SetIsStairTutorial(true);
    DataManager::SetIsDragTutorial(true);
    // With no currency, the price cues under test show their "cannot" state, which is the only one
    // the checks below cover.
    DataManager::SetCurrency(0);
    {
        // The inner scope destroys the world before the preferences store is removed at the end of
        // the test.
        engine::World world;
        auto library = std::make_shared<engine::DataLibrary>(STOREYS_SOURCE_DATA_DIR);
        engine::DataErrors errors;
        ASSERT_TRUE(library->LoadScene(world, "scenes/Main.json", &errors)) << errors.front().ToString();
        for (int i = 0; i < 60; ++i) world.Step(1.0f / 60);

        std::vector<engine::WorldText*> tags;
        for (UnlockArea* area : world.FindObjectsOfType<UnlockArea>())
            if (engine::WorldText* text = area->priceText.Get()) tags.push_back(text);
        std::vector<engine::WorldSprite*> arrows;
        for (StairsUnlockArea* area : world.FindObjectsOfType<StairsUnlockArea>())
            if (engine::WorldSprite* sprite = area->indicatorSprite.Get()) arrows.push_back(sprite);
        ASSERT_FALSE(tags.empty());
        ASSERT_FALSE(arrows.empty()) << "the stairs to the next floor";
        UIOverlay& overlay = *GameManager::Instance()->uiManager->overlay;
        auto* income = overlay.incomeButton->gameObject().GetComponent<IncomeButton>();
        auto* popularity = overlay.popularityButton->gameObject().GetComponent<PopularityButton>();
        ASSERT_TRUE(income && popularity);
        engine::Image* coins[] = {income->moneyIcon->GetComponent<engine::Image>(),
                                  popularity->moneyImage->GetComponent<engine::Image>()};
        ASSERT_TRUE(coins[0] && coins[1]);
        // The designed sprite names are taken while the switch is off. The first arrow and the
        // first coin stand for their whole group, so the members of a group must share a sprite.
        const std::string arrow = arrows[0]->sprite().name, coin = coins[0]->sprite().name;
        ASSERT_NE(arrow, AffordabilityPalette::LockSprite);
        ASSERT_NE(coin, AffordabilityPalette::LockSprite);

        // Compares every collected cue with the look expected for the switch position. For the
        // coins only the sprite is checked, not the colour.
        auto expect = [&](bool on) {
            const engine::Color red{1, 0, 0, 1};
            const engine::Color cannot = on ? AffordabilityPalette::Indicator(false) : red;
            const engine::Color price = on ? AffordabilityPalette::PriceText(false) : red;
            for (engine::WorldText* tag : tags) EXPECT_EQ(tag->color(), price) << tag->text();
            for (engine::WorldSprite* sprite : arrows) {
                EXPECT_EQ(sprite->color(), cannot);
                EXPECT_EQ(sprite->sprite().name, on ? AffordabilityPalette::LockSprite : arrow.c_str());
            }
            for (engine::Image* image : coins)
                EXPECT_EQ(image->sprite().name, on ? AffordabilityPalette::LockSprite : coin.c_str());
        };
        {
            SCOPED_TRACE("designed");
            expect(false);
        }
        DataManager::SetColorBlindFriendly(true);
        {
            SCOPED_TRACE("switched on");
            expect(true);
        }
        // If the palette's "cannot" colour were plain red, the colour check on the tags above
        // would pass even without the switch reaching them.
        EXPECT_NE(AffordabilityPalette::PriceText(false), (engine::Color{1, 0, 0, 1}));

        // The counter flashes the "cannot" orange, not red, when money is spent.
        overlay.CurrencyTextAlert();
        // 40 steps of 0.01 s make 0.4 s, the moment the flash reaches its full colour; checked
        // later, it would already be fading back.
        for (int i = 0; i < 40; ++i) world.Step(0.01f);
        EXPECT_EQ(overlay.currencyText->color(), AffordabilityPalette::Indicator(false));

        DataManager::SetColorBlindFriendly(false);
        {
            SCOPED_TRACE("switched off again");
            expect(false);
        }
    }
    engine::PlayerPrefs::SetStore(nullptr);
}

}  // namespace
}  // namespace game
