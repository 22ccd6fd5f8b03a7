#pragma once

#include <concepts>
#include <exception>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace game {

// The game's logging switch in front of the engine log. Each call maps one for one onto an
// engine log entry; when logging is off every call returns at once. Before Initialize the
// switch reads on and entries go to the engine's handler as usual.
class LogManager {
public:
    // The text of one logged value, fixed when the value is handed over: numbers in the
    // invariant form ("1.5", "2", no grouping), bools as "True"/"False", engine objects by
    // their ToString(), and a missing value (null or a destroyed object) as "Null".
    class Message {
    public:
        Message(std::nullptr_t) : text_("Null") {}
        Message(const char* text) : text_(text ? text : "Null") {}
        Message(std::string text) : text_(std::move(text)) {}
        Message(const engine::Object* object);
        template <class T>
        requires std::derived_from<T, engine::Object> Message(const T& object)
            : Message(static_cast<const engine::Object*>(&object)) {}
        template <class T>
        Message(const engine::Handle<T>& handle)
            : Message(static_cast<const engine::Object*>(handle.Get())) {}
        template <class T>
        requires std::is_arithmetic_v<T> Message(T value) : text_(FormatNumber(value)) {}

        const std::string& Text() const { return text_; }

        // Shortest text that reads back as the same value; exponent form outside the range
        // a person reads comfortably (1E+15, 1E-05), as .NET prints them.
        static std::string FormatFloat(float value);
        static std::string FormatDouble(double value);

    private:
        template <class T>
        static std::string FormatNumber(T value) {
            if constexpr (std::is_same_v<T, bool>)
                return value ? "True" : "False";
            else if constexpr (std::is_same_v<T, char>)
                return std::string(1, value);
            else if constexpr (std::is_same_v<T, float>)
                return FormatFloat(value);
            else if constexpr (std::is_floating_point_v<T>)
                return FormatDouble(static_cast<double>(value));
            else
                return std::to_string(value);
        }

        std::string text_;
    };

    // Switches logging on or off; the game manager calls it at every start-up.
    static void Initialize(bool status);
    static bool IsLoggingActive() { return _isLoggingActive; }

    static void Log(const Message& message);
    static void Log(const std::string& tag, const Message& message);
    static void Log(const std::string& tag, const Message& message, const engine::Object* context);
    static void LogWarning(const std::string& tag, const Message& message);
    static void LogWarning(const std::string& tag, const Message& message, const engine::Object* context);
    static void LogError(const std::string& tag, const Message& message);
    static void LogError(const std::string& tag, const Message& message, const engine::Object* context);
    static void Log(engine::LogType type, const Message& message);
    static void Log(engine::LogType type, const Message& message, const engine::Object* context);
    static void Log(engine::LogType type, const std::string& tag, const Message& message);
    static void Log(engine::LogType type, const std::string& tag, const Message& message,
                    const engine::Object* context);

    // `format` with {0}, {1}, ... (optionally {0,width}, negative to pad on the right) replaced
    // by the texts of the arguments; "{{" and "}}" are literal braces.
    template <class... Args>
    static void LogFormat(engine::LogType type, const std::string& format, const Args&... args) {
        if (_isLoggingActive) WriteFormat(type, nullptr, format, {Message(args)...});
    }
    template <class... Args>
    static void LogFormat(engine::LogType type, const engine::Object* context, const std::string& format,
                          const Args&... args) {
        if (_isLoggingActive) WriteFormat(type, context, format, {Message(args)...});
    }

    // Writes the exception's class and its message ("std::runtime_error: disk full").
    static void LogException(const std::exception& exception, const engine::Object* context = nullptr);

    // The text LogFormat writes; false with the reason in `text` for a malformed format.
    static bool Format(const std::string& format, const std::vector<Message>& args, std::string& text);

private:
    static void Write(engine::LogType type, const std::string& text, const engine::Object* context);
    static std::string Tagged(const std::string& tag, const Message& message);
    static void WriteFormat(engine::LogType type, const engine::Object* context, const std::string& format,
                            const std::vector<Message>& args);

    static inline bool _isLoggingActive = true;
};

}  // namespace game
