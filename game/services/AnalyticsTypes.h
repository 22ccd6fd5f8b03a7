#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/core/LogManager.h"

namespace game {

enum class StartType : int32_t { First = 0, Retry = 1, Continue = 2 };
enum class EndType : int32_t { Success = 0, Fail = 1, Quit = 2, Skip = 3 };

const char* StartTypeName(StartType type);
const char* EndTypeName(EndType type);

// Extra event values by key, in the order they were added.
using AnalyticsParameters = std::vector<std::pair<std::string, LogManager::Message>>;

}  // namespace game
