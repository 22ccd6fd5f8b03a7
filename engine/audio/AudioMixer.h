#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/FieldCodec.h"

namespace engine {

class AudioMixer;

// A designer's mixer group: its own level and, optionally, the name under which the game
// sets that level.
struct AudioMixerGroupDefinition {
    std::string name;
    std::string parent;           // an earlier group's name; empty for the top group
    float volume = 0.0f;          // decibels
    std::string volumeParameter;  // exposed name of `volume`, empty when not exposed
};

// One group of a mixer, as sources output into it.
struct AudioMixerGroup {
    std::shared_ptr<const AudioMixer> mixer;
    int index = -1;

    explicit operator bool() const { return mixer && index >= 0; }
    const std::string& Name() const;
    bool operator==(const AudioMixerGroup&) const = default;
};

// Converts decibels to a gain factor: minus infinity (and NaN, which no setting should give)
// is 0; levels are limited to +20 dB.
float DecibelsToGain(float decibels);

// A tree of groups whose levels, in decibels, multiply down to the sources that output into
// them. Exposed levels are set by name at run time; those settings live with the loaded asset
// (as long as its data folder is loaded), like any other run-time state of a shared asset.
class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    std::vector<AudioMixerGroupDefinition> groups;

    // Groups whose path from the top ("Master/Sound Effects") contains `subPath`, in order.
    std::vector<AudioMixerGroup> FindMatchingGroups(const std::string& subPath) const;
    // Sets an exposed level in decibels; false (and nothing changes) when no group exposes
    // `name`. Playing sources follow at once.
    bool SetFloat(const std::string& name, float decibels) const;
    bool GetFloat(const std::string& name, float& decibels) const;

    // The product of the levels from the group up to the top, as a gain factor.
    float GroupGain(int index) const;
    std::string Path(int index) const;

private:
    int ParentOf(int index) const;
    float LevelOf(int index) const;

    mutable std::map<std::string, float> exposed_;
};

// Reads the groups and refuses empty or repeated names, unknown or later parents and repeated
// parameter names.
template <>
struct FieldCodec<std::vector<AudioMixerGroupDefinition>> {
    static bool Read(const Json& j, std::vector<AudioMixerGroupDefinition>& out, LoadContext& ctx,
                     const std::string& path);
};

// {"mixer": "audio/MasterMixer.json", "group": "Music"}: the first group matching "group".
template <>
struct FieldCodec<AudioMixerGroup> {
    static bool Read(const Json& j, AudioMixerGroup& out, LoadContext& ctx, const std::string& path);
};

}  // namespace engine
