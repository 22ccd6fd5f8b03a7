/*
 * Turns each log call into a LogEntry and passes it to the one handler held in a process-wide
 * state. That handler is never null, so Write calls it without a check. The capturing handler
 * stores entries for later queries, and ScopedLogCapture swaps it in and out.
 */
#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/Object.h"

namespace engine {

namespace {

struct LogState {
    std::shared_ptr<LogHandler> handler = std::make_shared<StderrLogHandler>();
    bool verbose = false;
};

LogState& State() {
    // Built on first use, so logging also works from the initialisers of static objects in other
    // source files.
    static LogState state;
    return state;
}

}  // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Log:
            return "Log";
        case LogType::Exception:
            return "Exception";
    }
    return "Log";
}

void Log::Write(LogType type, std::string text, const Object* context) {
    LogEntry entry;
    entry.type = type;
    entry.text = std::move(text);
    // A destroyed object has a null id and is left out. The name is stored as text now because the
    // object may be gone when the entry is read.
    if (context && context->IsAlive()) {
        entry.context = context->Id();
        entry.contextName = context->ToString();
    }
    // Hold a reference so that a handler replacing itself while writing stays alive.
    std::shared_ptr<LogHandler> handler = State().handler;
    handler->Write(entry);
}

void Log::Debug(std::string text) {
    if (State().verbose) Write(LogType::Log, "[debug] " + text);
}

void Log::SetVerbose(bool verbose) {
    State().verbose = verbose;
}
bool Log::Verbose() {
    return State().verbose;
}

std::shared_ptr<LogHandler> Log::SetHandler(std::shared_ptr<LogHandler> handler) {
    // Null becomes a fresh stderr handler, which keeps the handler non-null.
    if (!handler) handler = std::make_shared<StderrLogHandler>();
    std::shared_ptr<LogHandler> previous = std::move(State().handler);
    State().handler = std::move(handler);
    return previous;
}

std::shared_ptr<LogHandler> Log::Handler() {
    return State().handler;
}

void StderrLogHandler::Write(const LogEntry& entry) {
    if (entry.contextName.empty()) {
        std::fprintf(stderr, "[%s] %s\n", LogTypeName(entry.type), entry.text.c_str());
    } else {
        std::fprintf(stderr, "[%s] %s (context: %s)\n", LogTypeName(entry.type), entry.text.c_str(),
                     entry.contextName.c_str());
    }
}

std::vector<std::string> CapturingLogHandler::Texts() const {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.text);
    return out;
}

std::vector<std::string> CapturingLogHandler::Texts(LogType type) const {
    std::vector<std::string> out;
    for (const auto& e : entries)
        if (e.type == type) out.push_back(e.text);
    return out;
}

// Matches a substring in entries of whatever severity; an empty text matches as soon as one entry
// exists.
bool CapturingLogHandler::Contains(const std::string& text) const {
    for (const auto& e : entries)
        if (e.text.find(text) != std::string::npos) return true;
    return false;
}

size_t CapturingLogHandler::Count(LogType type) const {
    size_t n = 0;
    for (const auto& e : entries) n += e.type == type ? 1 : 0;
    return n;
}

// capture_ is declared before previous_ and so is initialised first; SetHandler needs it already
// made.
ScopedLogCapture::ScopedLogCapture()
    : capture_(std::make_shared<CapturingLogHandler>()), previous_(Log::SetHandler(capture_)) {}

// Puts back the handler found at construction, so nested captures must end in reverse order, as
// scopes do.
ScopedLogCapture::~ScopedLogCapture() {
    Log::SetHandler(previous_);
}

}  // namespace engine
