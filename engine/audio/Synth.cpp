/*
 * Generates clip samples from descriptions of voices and note sequences, and reads wave names and
 * note text from data. Synthesize sizes one mono buffer, then adds every voice and every note into
 * it through the same rendering function. Gain and limiting come last, once everything is mixed.
 * Noise is seeded from a counter that starts at the same value on each call, so equal input gives
 * equal samples.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <sstream>

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Level of the envelope at `t` seconds into a voice of `length` seconds.
float Envelope(const SynthVoice& v, float t, float length) {
    // With attack 0.1, decay 0.2 and sustain 0.5, time 0.2 is halfway through the decay, so the
    // level is 1 - 0.5 * 0.5 = 0.75. Without a decay the level stays 1 and sustain has no effect.
    float level = 1.0f;
    if (v.attack > 0.0f && t < v.attack) {
        level = t / v.attack;
    } else if (v.decay > 0.0f) {
        float d = std::min((t - std::max(v.attack, 0.0f)) / v.decay, 1.0f);
        level = 1.0f + (v.sustain - 1.0f) * d;
    }
    // The release scales whatever level was reached, so it also fades a voice that ends during its
    // attack or decay.
    float left = length - t;
    if (v.release > 0.0f && left < v.release) level *= std::max(left, 0.0f) / v.release;
    return level;
}

// A small deterministic generator for noise, independent of the game's random numbers.
struct Noise {
    uint32_t state;
    float Next() {
        // Unsigned overflow wraps by definition, so the sequence is the same on all platforms. The
        // top 24 bits are then scaled to -1 up to just below 1.
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }
};

void RenderVoice(const SynthVoice& v, float start, float length, float frequency, float frequencyEnd,
                 uint32_t seed, int rate, std::vector<float>& out) {
    // Also covers a voice that starts at or after the end of the clip, whose remaining length is
    // zero or negative.
    if (length <= 0.0f || v.gain == 0.0f) return;
    size_t first = static_cast<size_t>(std::lround(std::max(start, 0.0f) * rate));
    size_t count = static_cast<size_t>(std::lround(length * rate));
    // At least 1 Hz, which also keeps the sweep from dividing by zero.
    float f0 = std::max(frequency, 1.0f);
    // An end frequency of 0 or less means no sweep. A sweep from 440 to 880 Hz passes about 622 Hz
    // halfway through.
    float f1 = frequencyEnd > 0.0f ? frequencyEnd : f0;
    Noise noise{seed * 2654435761u + 1u};
    float held = noise.Next();
    double phase = 0.0;
    // Samples past the end of the buffer are cut off; the buffer does not grow.
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        // An exponential sweep: equal musical steps in equal times.
        float f = f1 == f0 ? f0 : f0 * std::pow(f1 / f0, t / length);
        // Phase is summed in cycles, sample by sample, so the wave stays continuous while the
        // frequency changes.
        double next = phase + f / rate;
        float s = 0.0f;
        float p = static_cast<float>(phase - std::floor(phase));
        switch (v.wave) {
            case SynthWave::Sine:
                s = std::sin(kTwoPi * p);
                break;
            case SynthWave::Square:
                s = p < 0.5f ? 1.0f : -1.0f;
                break;
            case SynthWave::Triangle:
                // Runs from 1 at the start of a cycle to -1 in the middle and back.
                s = 4.0f * std::fabs(p - 0.5f) - 1.0f;
                break;
            case SynthWave::Saw:
                s = 2.0f * p - 1.0f;
                break;
            case SynthWave::Noise:
                // A new random value is drawn when a cycle completes, so frequency sets the
                // coarseness: 1000 Hz at a rate of 44100 holds a value for about 44 samples.
                if (std::floor(next) != std::floor(phase)) held = noise.Next();
                s = held;
                break;
        }
        phase = next;
        out[first + i] += s * v.gain * Envelope(v, t, length);
    }
}

// The order must match the SynthWave values, because the reader casts the position in this table
// to the enum.
const char* kWaveNames[] = {"sine", "square", "triangle", "saw", "noise"};

}  // namespace

int SynthRate(int sampleRate) {
    return std::clamp(sampleRate, 8000, 192000);
}

float NoteFrequency(int key) {
    // Key 69 gives 440 Hz, and 12 keys more, 81, doubles it to 880 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(key - 69) / 12.0f);
}

bool ParseNoteName(const std::string& text, int& key) {
    // Semitones above C, since octave numbers change at C.
    static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.size() < 2) return false;
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (letter < 'A' || letter > 'G') return false;
    int step = kSteps[letter - 'A'];
    size_t i = 1;
    if (text[i] == '#') {
        ++step;
        ++i;
    } else if (text[i] == 'b') {
        --step;
        ++i;
    }
    // Exactly one digit must be left. The length test comes first, so "C#" fails before a
    // character past the end is examined.
    if (i + 1 != text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    int octave = text[i] - '0';
    // "A4" gives (4 + 1) * 12 + 9 = 69. "Cb4" gives 59, the same key as "B3", so accidentals cross
    // octaves correctly.
    key = (octave + 1) * 12 + step;
    return true;
}

float SynthLength(const std::vector<SynthVoice>& voices, const std::vector<SynthSequence>& sequences) {
    float length = 0.0f;
    for (const SynthVoice& v : voices) length = std::max(length, v.start + v.length);
    for (const SynthSequence& s : sequences) {
        float beats = 0.0f;
        for (const SynthNote& n : s.notes) beats += n.beats;
        // Eight beats at tempo 120 last 8 * 60 / 120 = 4 seconds. A sequence without a positive
        // tempo adds nothing, as it is skipped in synthesis too.
        if (s.tempo > 0.0f) length = std::max(length, beats * 60.0f / s.tempo);
    }
    return length;
}

std::vector<float> Synthesize(int sampleRate, float length, float gain, const std::vector<SynthVoice>& voices,
                              const std::vector<SynthSequence>& sequences) {
    int rate = SynthRate(sampleRate);
    if (length <= 0.0f) length = SynthLength(voices, sequences);
    // The buffer is capped at 600 seconds, whatever the data asks for.
    std::vector<float> out(static_cast<size_t>(std::lround(std::clamp(length, 0.0f, 600.0f) * rate)), 0.0f);
    uint32_t seed = 1;
    for (const SynthVoice& v : voices) {
        // A voice without a length of its own lasts until the end of the clip.
        float voiceLength = v.length > 0.0f ? v.length : length - v.start;
        RenderVoice(v, v.start, voiceLength, v.frequency, v.frequencyEnd, seed++, rate, out);
    }
    for (const SynthSequence& s : sequences) {
        if (s.tempo <= 0.0f) continue;
        float beat = 60.0f / s.tempo;
        float t = 0.0f;
        for (const SynthNote& n : s.notes) {
            float duration = n.beats * beat;
            if (!n.rest) {
                float f = NoteFrequency(n.key);
                // The shared voice's frequencies matter here just as a ratio: 440 to 220 makes
                // each note fall by an octave from its own pitch.
                float ratio = s.voice.frequencyEnd > 0.0f ? s.voice.frequencyEnd / s.voice.frequency : 1.0f;
                // Legato shortens the sound but not the spacing. One beat at tempo 120 with legato
                // 0.5 sounds for 0.25 seconds, and the next note still starts at 0.5. The voice's
                // own start and length are not used.
                RenderVoice(s.voice, t, duration * std::clamp(s.legato, 0.05f, 1.0f), f, f * ratio, seed,
                            rate, out);
            }
            // Rests advance the seed too, so replacing a note by a rest leaves the noise of later
            // notes unchanged.
            ++seed;
            t += duration;
        }
    }
    for (float& s : out) s = std::clamp(s * gain, -1.0f, 1.0f);
    return out;
}

bool FieldCodec<SynthWave>::Read(const Json& j, SynthWave& out, LoadContext& ctx, const std::string& path) {
    if (j.is_string()) {
        std::string name = j.get<std::string>();
        for (size_t i = 0; i < std::size(kWaveNames); ++i) {
            if (name == kWaveNames[i]) {
                out = static_cast<SynthWave>(i);
                return true;
            }
        }
    }
    // Both unknown names and values that are not text end here, with `out` untouched.
    ctx.Error(path, "expected a wave: sine, square, triangle, saw or noise, found " + j.dump());
    return false;
}

bool FieldCodec<std::vector<SynthNote>>::Read(const Json& j, std::vector<SynthNote>& out, LoadContext& ctx,
                                              const std::string& path) {
    if (!j.is_string())
        return ctx.Error(path, "expected notes as text (\"E5 G5:2 -\"), found " + JsonTypeName(j)), false;
    out.clear();
    // Notes are separated by any white space; empty text gives an empty list and succeeds.
    std::istringstream in(j.get<std::string>());
    std::string token;
    while (in >> token) {
        SynthNote note;
        std::string name = token;
        size_t colon = token.find(':');
        if (colon != std::string::npos) {
            name = token.substr(0, colon);
            std::string beats = token.substr(colon + 1);
            char* end = nullptr;
            note.beats = std::strtof(beats.c_str(), &end);
            // The whole text after the colon must be a number. Writing the test as not above 0
            // also rejects NaN, which would pass a plain comparison with 0.
            if (beats.empty() || *end != '\0' || !(note.beats > 0.0f) || note.beats > 64.0f) {
                ctx.Error(path,
                          "note '" + token + "': the beats after ':' must be a number above 0, up to 64");
                return false;
            }
        }
        if (name == "-") {
            note.rest = true;
        } else if (!ParseNoteName(name, note.key)) {
            ctx.Error(path, "'" + token + "' is not a note (a letter A-G, then # or b, then an octave 0-9)");
            return false;
        }
        out.push_back(note);
    }
    return true;
}

}  // namespace engine
