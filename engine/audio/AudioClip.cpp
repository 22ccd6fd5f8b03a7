/*
 * Supplies a clip's samples from one of two sources, a WAV file decoded while data loads or the
 * synthesizer on first demand. Whether file.samples is empty decides between them everywhere, so
 * the loader refuses a WAV without samples.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>

#include "engine/platform/Libraries.h"

namespace engine {

namespace {

// The WAV file as mono float samples at its own rate; an error text when it cannot be read.
std::string ReadWav(const std::string& fullPath, RecordedSound& out) {
    if (std::string why; !SdlAvailable(&why)) return why;
    SDL_AudioSpec format;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(fullPath.c_str(), &format, &data, &bytes)) return SDL_GetError();
    SDL_AudioCVT cvt;
    // The target is mono native-endian float at the file's own rate, so nothing is resampled. The
    // result is negative on failure.
    if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_F32SYS, 1, format.freq) <
        0) {
        SDL_FreeWAV(data);
        return SDL_GetError();
    }
    // SDL converts in place, so the buffer needs room for the largest intermediate form, len_mult
    // times the input.
    std::vector<Uint8> buffer(static_cast<size_t>(bytes) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::copy(data, data + bytes, buffer.begin());
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return SDL_GetError();
    // Without a conversion the data is already mono float and len_cvt was never filled in, so the
    // byte count read from the file applies.
    size_t converted = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : bytes;
    // Bytes beyond the last whole float are dropped: 4002 bytes give 1000 samples.
    out.samples.resize(converted / sizeof(float));
    std::copy(buffer.data(), buffer.data() + out.samples.size() * sizeof(float),
              reinterpret_cast<Uint8*>(out.samples.data()));
    out.sampleRate = format.freq;
    return {};
}

}  // namespace

const std::vector<float>& AudioClip::Samples() const {
    if (!file.samples.empty()) return file.samples;
    // The optional records that synthesis ran, so even an empty result is kept. Changes to the
    // voices after this point are not heard.
    if (!synthesized_) synthesized_ = Synthesize(sampleRate, length, gain, voices, sequences);
    return *synthesized_;
}

int AudioClip::SampleRate() const {
    // This must choose by the same test as Samples, since Duration divides one by the other: 22050
    // samples at 44100 Hz last 0.5 seconds.
    return file.samples.empty() ? SynthRate(sampleRate) : file.sampleRate;
}

float AudioClip::Duration() const {
    return static_cast<float>(Samples().size()) / static_cast<float>(SampleRate());
}

bool FieldCodec<RecordedSound>::Read(const Json& j, RecordedSound& out, LoadContext& ctx,
                                     const std::string& path) {
    if (!j.is_string() || j.get<std::string>().empty())
        return ctx.Error(path, "expected the path of a WAV file, found " + j.dump()), false;
    out.file = j.get<std::string>();
    std::string full = ctx.DataFilePath(path, out.file);
    if (full.empty()) return false;
    std::string error = ReadWav(full, out);
    if (!error.empty())
        return ctx.Error(path, "cannot read the WAV file '" + out.file + "': " + error), false;
    if (out.samples.empty()) return ctx.Error(path, "the WAV file '" + out.file + "' holds no sound"), false;
    return true;
}

}  // namespace engine
