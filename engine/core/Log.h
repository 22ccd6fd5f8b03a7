#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ObjectId.h"

namespace engine {

class Object;

enum class LogType { Error, Assert, Warning, Log, Exception };

const char* LogTypeName(LogType type);

struct LogEntry {
    LogType type = LogType::Log;
    std::string text;
    ObjectId context;         // the object the entry concerns, if any
    std::string contextName;  // its text form when written
};

class LogHandler {
public:
    virtual ~LogHandler() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

// The engine's log. Every entry goes to one replaceable handler; the default writes one line
// per entry to stderr with its severity.
class Log {
public:
    static void Write(LogType type, std::string text, const Object* context = nullptr);
    static void Info(std::string text, const Object* context = nullptr) {
        Write(LogType::Log, std::move(text), context);
    }
    static void Warning(std::string text, const Object* context = nullptr) {
        Write(LogType::Warning, std::move(text), context);
    }
    static void Error(std::string text, const Object* context = nullptr) {
        Write(LogType::Error, std::move(text), context);
    }
    // Diagnostic detail, written (as severity Log) only while verbose output is on.
    static void Debug(std::string text);

    static void SetVerbose(bool verbose);
    static bool Verbose();

    // Installs a handler and returns the previous one; null restores the stderr handler.
    static std::shared_ptr<LogHandler> SetHandler(std::shared_ptr<LogHandler> handler);
    static std::shared_ptr<LogHandler> Handler();
};

class StderrLogHandler final : public LogHandler {
public:
    void Write(const LogEntry& entry) override;
};

// Keeps every entry; tests install it to read what was logged.
class CapturingLogHandler final : public LogHandler {
public:
    void Write(const LogEntry& entry) override { entries.push_back(entry); }
    std::vector<std::string> Texts() const;
    std::vector<std::string> Texts(LogType type) const;
    bool Contains(const std::string& text) const;
    size_t Count(LogType type) const;

    std::vector<LogEntry> entries;
};

// Installs a capturing handler for the scope of a test and restores the old one after.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
    CapturingLogHandler& operator*() const { return *capture_; }
    CapturingLogHandler* operator->() const { return capture_.get(); }

private:
    std::shared_ptr<CapturingLogHandler> capture_;
    std::shared_ptr<LogHandler> previous_;
};

}  // namespace engine
