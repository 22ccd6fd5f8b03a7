/*
 * The fixture's cases write small JSON and WAV files into a temporary folder, open a DataLibrary
 * on it, and check either the loaded clip's samples or the first error that validation reports.
 * Sample checks work from arithmetic: times become sample indices through the rate, and expected
 * levels are products of the gains in the JSON. The audio types are registered and the folder is
 * emptied before a test body runs, so files must be written inside the test and before the load
 * that reads them. The mixer case needs no files: it builds its groups in memory and checks
 * decibel conversion, group lookup and the gain that results down the tree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioTypes.h"
#include "engine/data/DataLibrary.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class AudioDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAudioTypes();
        // The folder carries the running test's name, so tests of this fixture that run at the
        // same time in separate processes do not overwrite each other's files.
        dir =
            fs::temp_directory_path() /
            ("storeys-audio-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was killed never reached TearDown, so leftovers are cleared before the folder
        // is made again.
        fs::remove_all(dir);
        fs::create_directories(dir / "audio");
    }
    void TearDown() override { fs::remove_all(dir); }

    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a library opens the file. The parent folder must exist already; SetUp makes only
    // "audio".
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }

    // A 16-bit stereo WAV file of a square wave: +half on the left, -half on the right.
    void WriteWav(const std::string& name, int rate, int frames) {
        // Both helpers write the value's bytes in memory order, which gives the little-endian
        // fields of a WAV file on a little-endian machine.
        auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
        std::ofstream o(dir / name, std::ios::binary);
        // A frame is two channels of two bytes, so 2205 frames take 8820 bytes.
        uint32_t bytes = static_cast<uint32_t>(frames) * 4;
        o.write("RIFF", 4);
        // The RIFF size counts what follows this field: 36 more header bytes plus the samples, so
        // 8856 for 2205 frames.
        u32(o, 36 + bytes);
        o.write("WAVEfmt ", 8);
        // The format chunk is 16 bytes long: format 1 (plain PCM), two channels, the rate, bytes
        // per second, bytes per frame and bits per sample. At 22050 Hz the bytes per second are
        // 88200.
        u32(o, 16);
        u16(o, 1);
        u16(o, 2);
        u32(o, static_cast<uint32_t>(rate));
        u32(o, static_cast<uint32_t>(rate) * 4);
        u16(o, 4);
        u16(o, 16);
        o.write("data", 4);
        u32(o, bytes);
        for (int i = 0; i < frames; ++i) {
            // The sign flips every 50 frames, starting negative: frame 10 gives 10 / 50 = 0, so
            // -16384, and frame 60 gives 1, so +16384. Out of a full scale of 32768 that is -0.5
            // and 0.5.
            int16_t v = (i / 50) % 2 ? 16384 : -16384;
            u16(o, static_cast<uint16_t>(v));
            u16(o, static_cast<uint16_t>(v));
        }
    }

    // Validation uses a new library on each call, so a file rewritten under the same name is not
    // judged through an earlier call's library.
    DataErrors Errors(const std::string& file) {
        DataLibrary library(dir.string());
        return library.ValidateFile(file);
    }

    fs::path dir;
};

TEST_F(AudioDataTest, SynthesizedClipFollowsItsDescription) {
    Write("audio/Blip.json", R"({"asset": "AudioClip", "sampleRate": 8000, "gain": 2.0,
        "voices": [{"wave": "square", "frequency": 400, "length": 0.5, "gain": 0.3, "attack": 0, "release": 0},
                   {"wave": "noise", "start": 0.25, "length": 0.5, "gain": 0.1}]})");
    DataLibrary library(dir.string());
    auto clip = library.LoadAsset<AudioClip>("audio/Blip.json");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->SampleRate(), 8000);
    // The noise starts at 0.25 s and lasts 0.5 s, so it ends at 0.75 s, after the square's 0.5 s.
    EXPECT_FLOAT_EQ(clip->Duration(), 0.75f) << "as long as the last voice needs";
    const std::vector<float>& s = clip->Samples();
    // Sample 100 is at 12.5 ms, before the noise begins at sample 2000, so only the square is
    // heard: 0.3 * 2.0 = 0.6. The absolute value leaves the wave's phase out of the check.
    EXPECT_FLOAT_EQ(std::fabs(s[100]), 0.6f) << "the square at its gain, times the clip's gain";
    float peak = 0;
    // Sample 4000 is 0.5 s, where the square has ended. What remains is noise, which may reach at
    // most 0.1 * 2.0 = 0.2.
    for (size_t i = 4000; i < s.size(); ++i) peak = std::max(peak, std::fabs(s[i]));
    EXPECT_GT(peak, 0.05f) << "the noise sounds after the square";
    EXPECT_LE(peak, 0.2f);
    EXPECT_EQ(&clip->Samples(), &s) << "made once";
}

TEST_F(AudioDataTest, SequenceLastsItsBeatsAndRestsAreSilent) {
    Write("audio/Tune.json", R"({"asset": "AudioClip", "sampleRate": 8000, "sequences": [
        {"tempo": 120, "notes": "A4 - A5:2", "legato": 1.0,
         "voice": {"wave": "sine", "attack": 0, "release": 0}}]})");
    DataLibrary library(dir.string());
    auto clip = library.LoadAsset<AudioClip>("audio/Tune.json");
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->Duration(), 2.0f) << "four beats at 120 a minute";
    const std::vector<float>& s = clip->Samples();
    // Counts upward passes through zero, one for each cycle of a sine. Silence counts none because
    // no sample is below zero.
    auto crossings = [&](size_t from, size_t to) {
        int n = 0;
        for (size_t i = from + 1; i < to; ++i) n += s[i - 1] < 0 && s[i] >= 0;
        return n;
    };
    // 440 Hz for 0.5 s is 220 cycles. The tolerance of 2 allows for cycles cut at the ends of the
    // range.
    EXPECT_NEAR(crossings(0, 4000), 220, 2) << "A4 for half a second";
    EXPECT_EQ(crossings(4000, 8000), 0) << "the rest";
    EXPECT_NEAR(crossings(8000, 16000), 880, 2) << "A5 for two beats";
}

TEST_F(AudioDataTest, WavFileIsReadAsMonoAtItsRate) {
    WriteWav("audio/rec.wav", 22050, 2205);
    Write("audio/Rec.json", R"({"asset": "AudioClip", "file": "audio/rec.wav"})");
    DataLibrary library(dir.string());
    DataErrors errors;
    auto clip = library.LoadAsset<AudioClip>("audio/Rec.json", &errors);
    // The message is evaluated only when the assertion fails, so front() is not called on an empty
    // list after a successful load.
    ASSERT_TRUE(clip) << errors.front().ToString();
    EXPECT_EQ(clip->SampleRate(), 22050);
    ASSERT_EQ(clip->Samples().size(), 2205u);
    EXPECT_NEAR(clip->Samples()[10], -0.5f, 1e-3f);
    EXPECT_NEAR(clip->Samples()[60], 0.5f, 1e-3f);
}

TEST_F(AudioDataTest, MistakesNameTheFileAndField) {
    Write("audio/rubbish.wav", "not a sound");
    // The path names the offending field, with array positions counted from 0, and the message is
    // a fragment to be found in the full text.
    struct Case {
        const char* json;
        const char* where;
        const char* message;
    } cases[] = {
        {R"({"asset": "AudioClip", "voices": [{"wave": "sawtooth"}]})", "/voices/0/wave", "expected a wave"},
        {R"({"asset": "AudioClip", "sequences": [{"notes": "C4 H4"}]})", "/sequences/0/notes",
         "'H4' is not a note"},
        {R"({"asset": "AudioClip", "sequences": [{"notes": "C4:0"}]})", "/sequences/0/notes", "above 0"},
        {R"({"asset": "AudioClip", "file": "audio/missing.wav"})", "/file", "cannot read the WAV file"},
        {R"({"asset": "AudioClip", "file": "audio/rubbish.wav"})", "/file", "cannot read the WAV file"},
        {R"({"asset": "AudioClip", "file": "../outside.wav"})", "/file", "not a file inside the data folder"},
        {R"({"asset": "AudioMixer", "groups": [{"name": "Master"}, {"name": "Master", "parent": "Master"}]})",
         "/groups/1/name", "used twice"},
        {R"({"asset": "AudioMixer", "groups": [{"name": "Master"}, {"name": "Music", "parent": "Bus"}]})",
         "/groups/1/parent", "no earlier group"},
        {R"({"asset": "AudioMixer", "groups": [{"name": "A", "volumeParameter": "V"},
             {"name": "B", "parent": "A", "volumeParameter": "V"}]})",
         "/groups/1/volumeParameter", "exposed twice"},
    };
    // The cases reuse one file name, and only the first error is compared, so further errors from
    // the same mistake do not matter.
    for (const Case& c : cases) {
        Write("audio/Bad.json", c.json);
        DataErrors errors = Errors("audio/Bad.json");
        ASSERT_FALSE(errors.empty()) << c.json;
        EXPECT_EQ(errors.front().file, "audio/Bad.json");
        EXPECT_EQ(errors.front().path, c.where) << c.json;
        EXPECT_NE(errors.front().message.find(c.message), std::string::npos) << errors.front().ToString();
    }
}

TEST(AudioMixerTest, LevelsMultiplyDownTheTreeAndMinusInfinityIsSilence) {
    // The gain is 10^(dB / 20), so -20 dB gives 0.1. It stops at 10, which is why 80 dB gives the
    // same as 20 dB, and NaN counts as silence.
    struct Case {
        float decibels;
        float gain;
    } cases[] = {{-INFINITY, 0.0f}, {NAN, 0.0f},    {0.0f, 1.0f},
                 {-20.0f, 0.1f},    {20.0f, 10.0f}, {80.0f, 10.0f}};
    for (const Case& c : cases) EXPECT_NEAR(DecibelsToGain(c.decibels), c.gain, 1e-5f) << c.decibels;

    auto mixer = std::make_shared<AudioMixer>();
    mixer->groups = {{"Master", "", -6.0f, ""}, {"Music", "Master", 0.0f, "Music_Volume"}};
    auto music = mixer->FindMatchingGroups("Music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(mixer->Path(music[0].index), "Master/Music");
    // The search for "Master" finds the child as well, whose path is "Master/Music".
    EXPECT_EQ(mixer->FindMatchingGroups("Master").size(), 2u);
    EXPECT_NEAR(mixer->GroupGain(music[0].index), DecibelsToGain(-6.0f), 1e-6f);
    // log10(0) is minus infinity, which is what a volume slider at zero yields through this common
    // formula. The mixer has to store it as it is and still give a gain of exactly 0.
    ASSERT_TRUE(mixer->SetFloat("Music_Volume", 20.0f * std::log10(0.0f)));
    float db = 0;
    ASSERT_TRUE(mixer->GetFloat("Music_Volume", db));
    EXPECT_EQ(db, -INFINITY);
    EXPECT_EQ(mixer->GroupGain(music[0].index), 0.0f);
    EXPECT_FALSE(std::isnan(mixer->GroupGain(music[0].index)));
}

}  // namespace
}  // namespace engine
