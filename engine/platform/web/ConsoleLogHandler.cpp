/*
 * Builds one line from an entry's type, text and, when present, context name, and sends it to the
 * browser's console.
 */
#include "engine/platform/web/ConsoleLogHandler.h"

#include "engine/platform/web/BrowserCalls.h"

namespace engine {

void ConsoleLogHandler::Write(const LogEntry& entry) {
    std::string line = std::string("[") + LogTypeName(entry.type) + "] " + entry.text;
    if (!entry.contextName.empty()) line += " (context: " + entry.contextName + ")";
    // Types other than Log and Warning go out as errors.
    const int level = entry.type == LogType::Log ? 0 : entry.type == LogType::Warning ? 1 : 2;
    storeys_console(level, line.c_str());
}

}  // namespace engine
