#pragma once

#include <string>
#include <vector>

#include "engine/data/FieldCodec.h"

namespace engine {

// Wave shapes of the synthesizer; written in data by name ("sine").
enum class SynthWave { Sine, Square, Triangle, Saw, Noise };

// One tone of a clip: an oscillator (or noise) under an envelope, optionally sweeping in pitch.
// Times are seconds from the voice's start.
struct SynthVoice {
    SynthWave wave = SynthWave::Sine;
    float frequency = 440.0f;   // Hz; for noise, how often a new random value is drawn
    float frequencyEnd = 0.0f;  // Hz at the voice's end, a smooth sweep; 0 keeps `frequency`
    float start = 0.0f;
    float length = 0.0f;  // 0 lasts to the clip's end
    float gain = 1.0f;
    float attack = 0.005f;  // rise from silence
    float decay = 0.0f;     // then fall to `sustain`; 0 holds full level
    float sustain = 0.0f;
    float release = 0.01f;  // fade to silence at the voice's end, so it never clicks
};

// A note of a sequence: a MIDI key, or a rest, and its length in beats.
struct SynthNote {
    int key = 69;  // A4 = 440 Hz
    bool rest = false;
    float beats = 1.0f;
};

// A melody: notes written as text ("E5 G5:2 - C5:0.5", name and octave, ':' beats, '-' a rest
// of one beat or '-:beats'), each played by `voice` with the note's pitch and length.
struct SynthSequence {
    float tempo = 120.0f;  // beats a minute
    std::vector<SynthNote> notes;
    SynthVoice voice;
    float legato = 0.9f;  // share of each note's length that sounds
};

// Mixes the voices and sequences into mono samples from -1 to 1; `length` 0 is as long as they
// need. The rate is kept within 8000..192000 Hz. Noise is seeded per voice, so a clip sounds
// the same on every run.
std::vector<float> Synthesize(int sampleRate, float length, float gain, const std::vector<SynthVoice>& voices,
                              const std::vector<SynthSequence>& sequences);
int SynthRate(int sampleRate);
// Seconds the voices and sequences need.
float SynthLength(const std::vector<SynthVoice>& voices, const std::vector<SynthSequence>& sequences);

float NoteFrequency(int key);
// Parses one note name such as "C4", "F#3" or "Bb5"; false when it is none.
bool ParseNoteName(const std::string& text, int& key);

template <>
struct FieldCodec<SynthWave> {
    static bool Read(const Json& j, SynthWave& out, LoadContext& ctx, const std::string& path);
};

template <>
struct FieldCodec<std::vector<SynthNote>> {
    static bool Read(const Json& j, std::vector<SynthNote>& out, LoadContext& ctx, const std::string& path);
};

}  // namespace engine
