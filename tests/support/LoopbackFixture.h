#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/OpenAlAudio.h"

namespace engine::test {

// Installs an OpenAL Soft loopback device as the audio back end: what plays is rendered into
// buffers on request and measured.
class LoopbackFixture : public ::testing::Test {
protected:
    static constexpr int Rate = 44100;

    void SetUp() override {
        std::string error;
        device = OpenAlAudio::OpenLoopback(Rate, &error);
        ASSERT_TRUE(device) << error;
        previous = Audio::SetBackend(device);
    }
    void TearDown() override { Audio::SetBackend(previous); }

    // The left channel of the next `seconds` of output.
    std::vector<float> Render(float seconds) {
        std::vector<float> stereo = device->Render(static_cast<int>(std::lround(seconds * Rate)));
        std::vector<float> left(stereo.size() / 2);
        for (size_t i = 0; i < left.size(); ++i) left[i] = stereo[2 * i];
        return left;
    }

    static float Rms(const std::vector<float>& s) {
        double sum = 0;
        for (float v : s) sum += double(v) * v;
        return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / s.size()));
    }

    // The amplitude of one frequency in the signal (Goertzel).
    static float Tone(const std::vector<float>& s, float hz) {
        double w = 2.0 * M_PI * hz / Rate, c = 2.0 * std::cos(w), a = 0, b = 0;
        for (float v : s) {
            double n = v + c * a - b;
            b = a;
            a = n;
        }
        double power = a * a + b * b - c * a * b;
        return static_cast<float>(2.0 * std::sqrt(std::max(power, 0.0)) / s.size());
    }

    // Frequency from the rising zero crossings.
    static float Frequency(const std::vector<float>& s) {
        int first = -1, last = -1, count = 0;
        for (size_t i = 1; i < s.size(); ++i) {
            if (s[i - 1] < 0.0f && s[i] >= 0.0f) {
                if (first < 0) first = static_cast<int>(i);
                last = static_cast<int>(i);
                ++count;
            }
        }
        return count < 2 ? 0.0f : static_cast<float>(count - 1) * Rate / static_cast<float>(last - first);
    }

    // A steady sine tone made by the synthesizer.
    static std::shared_ptr<AudioClip> SineClip(float hz, float seconds) {
        auto clip = std::make_shared<AudioClip>();
        clip->length = seconds;
        SynthVoice v;
        v.frequency = hz;
        v.gain = 0.5f;
        clip->voices.push_back(v);
        return clip;
    }

    std::shared_ptr<OpenAlAudio> device;
    std::shared_ptr<AudioBackend> previous;
};

}  // namespace engine::test
