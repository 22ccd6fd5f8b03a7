// The OpenAL functions the engine calls, each forwarding to libopenal opened at first use.

#include "engine/platform/desktop/OpenAlLibrary.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/platform/desktop/SharedLibrary.h"

namespace {

// Built on the first call and shared by all the forwarders; C++ makes that initialisation
// thread-safe.
engine::SharedLibrary& OpenAl() {
    static engine::SharedLibrary library("libopenal.so.1");
    return library;
}

// F serves as a compile-time key and supplies the pointer type, so the looked-up function is
// called with exactly the signature that the OpenAL headers declare for the forwarder.
template <auto F>
decltype(F) Real(const char* name) {
    return engine::SharedLibrary::Real<F>(OpenAl(), name);
}

}  // namespace

// Asks the same library object that the forwarders use. They do not check for themselves whether
// it loaded, so this has to return true before the first of them is called.
bool engine::OpenAlAvailable(std::string* error) {
    return OpenAl().Available(error);
}

extern "C" {

// Inside this function the name alcOpenDevice means the forwarder itself, so calling it directly
// would recurse; Real finds the library's function instead. __func__ yields "alcOpenDevice", which
// ties the name looked up to the name of the forwarder. The functions below follow the same
// pattern and pass arguments and results through unchanged.
ALCdevice* alcOpenDevice(const ALCchar* devicename) {
    return Real<alcOpenDevice>(__func__)(devicename);
}

ALCboolean alcCloseDevice(ALCdevice* device) {
    return Real<alcCloseDevice>(__func__)(device);
}

ALCcontext* alcCreateContext(ALCdevice* device, const ALCint* attrlist) {
    return Real<alcCreateContext>(__func__)(device, attrlist);
}

void alcDestroyContext(ALCcontext* context) {
    Real<alcDestroyContext>(__func__)(context);
}

ALCcontext* alcGetCurrentContext(void) {
    return Real<alcGetCurrentContext>(__func__)();
}

ALCboolean alcMakeContextCurrent(ALCcontext* context) {
    return Real<alcMakeContextCurrent>(__func__)(context);
}

void alcGetIntegerv(ALCdevice* device, ALCenum param, ALCsizei size, ALCint* values) {
    Real<alcGetIntegerv>(__func__)(device, param, size, values);
}

ALCboolean alcIsExtensionPresent(ALCdevice* device, const ALCchar* extname) {
    return Real<alcIsExtensionPresent>(__func__)(device, extname);
}

// The pointer returned comes from the library, so calls made through it bypass these forwarders.
void* alcGetProcAddress(ALCdevice* device, const ALCchar* funcname) {
    return Real<alcGetProcAddress>(__func__)(device, funcname);
}

// Reading the error also clears it in OpenAL, so a second call does not report the same one again.
ALenum alGetError(void) {
    return Real<alGetError>(__func__)();
}

void alListenerf(ALenum param, ALfloat value) {
    Real<alListenerf>(__func__)(param, value);
}

void alGenBuffers(ALsizei n, ALuint* buffers) {
    Real<alGenBuffers>(__func__)(n, buffers);
}

void alDeleteBuffers(ALsizei n, const ALuint* buffers) {
    Real<alDeleteBuffers>(__func__)(n, buffers);
}

void alBufferData(ALuint buffer, ALenum format, const ALvoid* data, ALsizei size, ALsizei freq) {
    Real<alBufferData>(__func__)(buffer, format, data, size, freq);
}

void alGenSources(ALsizei n, ALuint* sources) {
    Real<alGenSources>(__func__)(n, sources);
}

void alDeleteSources(ALsizei n, const ALuint* sources) {
    Real<alDeleteSources>(__func__)(n, sources);
}

void alGetSourcei(ALuint source, ALenum param, ALint* value) {
    Real<alGetSourcei>(__func__)(source, param, value);
}

void alSourcef(ALuint source, ALenum param, ALfloat value) {
    Real<alSourcef>(__func__)(source, param, value);
}

void alSourcei(ALuint source, ALenum param, ALint value) {
    Real<alSourcei>(__func__)(source, param, value);
}

void alSource3f(ALuint source, ALenum param, ALfloat value1, ALfloat value2, ALfloat value3) {
    Real<alSource3f>(__func__)(source, param, value1, value2, value3);
}

void alSourcePlay(ALuint source) {
    Real<alSourcePlay>(__func__)(source);
}

void alSourceStop(ALuint source) {
    Real<alSourceStop>(__func__)(source);
}

}  // extern "C"
