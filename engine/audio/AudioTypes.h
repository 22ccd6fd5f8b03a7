#pragma once

namespace engine {

// Registers the clips, the mixer, the audio source and the listener.
void RegisterAudioTypes();

}  // namespace engine
