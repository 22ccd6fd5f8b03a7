#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Synth.h"
#include "engine/data/FieldCodec.h"

namespace engine {

// A sound read from a WAV file inside the data folder, as mono samples from -1 to 1.
struct RecordedSound {
    std::string file;  // as named in data
    int sampleRate = 0;
    std::vector<float> samples;
};

// A sound to play: recorded (a WAV file named by "file") or made by the synthesizer from its
// voices and sequences. Synthesized samples are made on first use and kept.
struct AudioClip {
    RecordedSound file;
    int sampleRate = 44100;
    float length = 0.0f;  // seconds; 0 is as long as the voices and sequences need
    float gain = 1.0f;
    std::vector<SynthVoice> voices;
    std::vector<SynthSequence> sequences;

    // Mono samples from -1 to 1.
    const std::vector<float>& Samples() const;
    int SampleRate() const;
    float Duration() const;

private:
    mutable std::optional<std::vector<float>> synthesized_;
};

// Reads a WAV file (any format SDL reads) named relative to the data folder.
template <>
struct FieldCodec<RecordedSound> {
    static bool Read(const Json& j, RecordedSound& out, LoadContext& ctx, const std::string& path);
};

}  // namespace engine
