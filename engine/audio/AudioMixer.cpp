/*
 * Computes the gain of a mixer group by walking a flat group list as if it were a tree. Parents
 * are found by name among earlier entries, so indexes shrink with each step up and the walk ends.
 * Levels set at run time sit in a map beside the loaded definitions and win over them; setting one
 * asks the audio service to push new gains to the sources. The readers at the end enforce the
 * ordering that these walks rely on, and turn a group reference into a mixer and an index.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/audio/AudioService.h"

namespace engine {

const std::string& AudioMixerGroup::Name() const {
    // Static because the method returns a reference, which must outlive the call even when there
    // is no group to name.
    static const std::string none;
    return *this ? mixer->groups[static_cast<size_t>(index)].name : none;
}

float DecibelsToGain(float decibels) {
    // NaN has to be caught here, since std::min would hand it on and the gain would become NaN
    // too.
    if (std::isnan(decibels) || decibels == -INFINITY) return 0.0f;
    // For example, -20 dB gives 0.1, 0 dB gives 1, and anything from +20 dB up gives 10.
    return std::pow(10.0f, std::min(decibels, 20.0f) / 20.0f);
}

// The top group's empty parent name matches no entry, because the reader refuses empty names, so
// the result is -1 and ends the callers' loops.
int AudioMixer::ParentOf(int index) const {
    const std::string& parent = groups[static_cast<size_t>(index)].parent;
    for (int i = 0; i < index; ++i)
        if (groups[static_cast<size_t>(i)].name == parent) return i;
    return -1;
}

float AudioMixer::LevelOf(int index) const {
    const AudioMixerGroupDefinition& g = groups[static_cast<size_t>(index)];
    if (!g.volumeParameter.empty()) {
        auto it = exposed_.find(g.volumeParameter);
        if (it != exposed_.end()) return it->second;
    }
    return g.volume;
}

std::string AudioMixer::Path(int index) const {
    std::string path;
    // Climbs from the group to the top and puts each name in front, so the top group's name ends
    // up first.
    for (int i = index; i >= 0; i = ParentOf(i))
        path = path.empty() ? groups[static_cast<size_t>(i)].name
                            : groups[static_cast<size_t>(i)].name + "/" + path;
    return path;
}

float AudioMixer::GroupGain(int index) const {
    // An index outside the list is neutral: it neither raises nor lowers the sound.
    if (index < 0 || index >= static_cast<int>(groups.size())) return 1.0f;
    float gain = 1.0f;
    // A group at -20 dB under a top at -20 dB gives 0.1 * 0.1 = 0.01.
    for (int i = index; i >= 0; i = ParentOf(i)) gain *= DecibelsToGain(LevelOf(i));
    return gain;
}

std::vector<AudioMixerGroup> AudioMixer::FindMatchingGroups(const std::string& subPath) const {
    std::vector<AudioMixerGroup> out;
    // The text may match anywhere in the path, so "Music" also finds groups below Music. Parents
    // precede their children, which puts the Music group itself ahead of them. An empty text
    // matches all groups. The mixer must be owned by a shared_ptr for shared_from_this to work.
    for (int i = 0; i < static_cast<int>(groups.size()); ++i)
        if (Path(i).find(subPath) != std::string::npos) out.push_back({shared_from_this(), i});
    return out;
}

bool AudioMixer::SetFloat(const std::string& name, float decibels) const {
    bool exposed = std::any_of(groups.begin(), groups.end(),
                               [&](const AudioMixerGroupDefinition& g) { return g.volumeParameter == name; });
    // An empty name would match the groups that expose nothing, so it is refused explicitly.
    if (!exposed || name.empty()) return false;
    exposed_[name] = decibels;
    // With no service the level is still stored, and counts the next time a gain is computed.
    if (AudioService* service = AudioService::Find()) service->Refresh();
    return true;
}

// Reports the run-time level if one was set, else the loaded volume. On failure `decibels` is left
// as it was.
bool AudioMixer::GetFloat(const std::string& name, float& decibels) const {
    for (size_t i = 0; i < groups.size(); ++i) {
        if (!name.empty() && groups[i].volumeParameter == name) {
            decibels = LevelOf(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

bool FieldCodec<std::vector<AudioMixerGroupDefinition>>::Read(const Json& j,
                                                              std::vector<AudioMixerGroupDefinition>& out,
                                                              LoadContext& ctx, const std::string& path) {
    if (!j.is_array()) return ctx.Error(path, "expected a list of groups, found " + JsonTypeName(j)), false;
    out.assign(j.size(), {});
    std::set<std::string> names, parameters;
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
        std::string at = path + "/" + std::to_string(i);
        if (!ctx.ReadRecord(j[i], &out[i], typeid(AudioMixerGroupDefinition), at)) {
            ok = false;
            // The remaining groups are still read, so one load reports as many errors as possible.
            continue;
        }
        const AudioMixerGroupDefinition& g = out[i];
        if (g.name.empty()) {
            ctx.Error(at + "/name", "a group needs a name");
            ok = false;
        } else if (!names.insert(g.name).second) {
            ctx.Error(at + "/name", "the group name '" + g.name + "' is used twice");
            ok = false;
        }
        // The group's own name is already in the set at this point, so naming itself as parent
        // needs its own test.
        if (!g.parent.empty() && (!names.contains(g.parent) || g.parent == g.name)) {
            ctx.Error(at + "/parent", "no earlier group is named '" + g.parent + "'");
            ok = false;
        }
        if (i > 0 && g.parent.empty()) {
            ctx.Error(at + "/parent", "only the first group is the top; name this group's parent");
            ok = false;
        }
        if (!g.volumeParameter.empty() && !parameters.insert(g.volumeParameter).second) {
            ctx.Error(at + "/volumeParameter", "the parameter '" + g.volumeParameter + "' is exposed twice");
            ok = false;
        }
    }
    return ok;
}

bool FieldCodec<AudioMixerGroup>::Read(const Json& j, AudioMixerGroup& out, LoadContext& ctx,
                                       const std::string& path) {
    if (j.is_null()) {
        out = {};
        return true;
    }
    if (!j.is_object() || !j.contains("mixer") || !j["mixer"].is_string() || !j.contains("group") ||
        !j["group"].is_string() || j.size() != 2)
        return ctx.Error(path, "expected {\"mixer\": <mixer file>, \"group\": <group name>}"), false;
    // Loading through the context yields a shared mixer, and the resulting group keeps it alive.
    auto asset = ctx.LoadAsset(path + "/mixer", j["mixer"].get<std::string>(), typeid(AudioMixer));
    if (!asset) return false;
    auto mixer = std::static_pointer_cast<const AudioMixer>(asset);
    std::string group = j["group"].get<std::string>();
    auto found = mixer->FindMatchingGroups(group);
    if (found.empty())
        return ctx.Error(path + "/group", "the mixer has no group matching '" + group + "'"), false;
    out = found.front();
    return true;
}

}  // namespace engine
