/*
 * Checks the list entry by entry and returns the first problem found, prefixed with its place,
 * such as "agentTypes/1/name: ". Ids and names seen so far are kept in sets, so a duplicate is
 * reported at its later entry.
 */
#include "engine/nav/NavAgentTypes.h"

#include <set>

namespace engine {

std::string NavAgentTypes::Validate() const {
    std::set<int> ids;
    std::set<std::string> names;
    for (size_t i = 0; i < agentTypes.size(); ++i) {
        const NavMeshBuildSettings& s = agentTypes[i];
        std::string at = "agentTypes/" + std::to_string(i) + "/";
        if (s.name.empty()) return at + "name: an agent type needs a name";
        if (!ids.insert(s.agentTypeID).second)
            return at + "agentTypeID: " + std::to_string(s.agentTypeID) + " is used twice";
        if (!names.insert(s.name).second) return at + "name: '" + s.name + "' is used twice";
        // The limits are written as negated comparisons so that NaN fails them too.
        if (!(s.agentRadius > 0.0f)) return at + "agentRadius: must be greater than 0";
        if (!(s.agentHeight > 0.0f)) return at + "agentHeight: must be greater than 0";
        if (!(s.agentClimb >= 0.0f)) return at + "agentClimb: must not be negative";
        if (!(s.agentSlope > 0.0f && s.agentSlope < 90.0f))
            return at + "agentSlope: must lie between 0 and 90 degrees";
    }
    return {};
}

}  // namespace engine
