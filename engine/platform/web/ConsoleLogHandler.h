#pragma once

#include "engine/core/Log.h"

namespace engine {

// Writes the log to the browser's console at the entry's severity: errors as console errors,
// warnings as warnings, the rest as plain lines (a page's stderr would make every line an error).
class ConsoleLogHandler final : public LogHandler {
public:
    void Write(const LogEntry& entry) override;
};

}  // namespace engine
