/*
 * Turns logged values into text and passes entries to the engine log while the switch is on. The
 * public logging calls test the switch, add the tag if there is one, and end in Write, which
 * doesn't test it again. Format expands placeholders by itself and works with logging off too; it
 * returns either the finished text or the reason for failure through the same string. WriteFormat
 * turns such a failure into a log entry.
 */
#include "game/core/LogManager.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/CharConv.h"
#include "engine/core/TypeName.h"

namespace game {

namespace {

// Lays out the shortest round-trip digits of `value` as .NET does: plain digits while the
// decimal exponent stays within [-4, precision), exponent form with "E+XX" beyond.
template <class T>
std::string ShortestText(T value, int precision) {
    // NaN and the infinities have no digits or exponent, so they must leave before the parsing
    // below.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    char buffer[64];
    auto [end, ec] = engine::ToCharsScientific(buffer, buffer + sizeof buffer, value);
    std::string sci(buffer, end);  // "-d.ddde+XX"
    std::string sign;
    if (sci[0] == '-') {
        sign = "-";
        sci.erase(0, 1);
    }
    size_t e = sci.find('e');
    // Reads the signed exponent after the 'e': "+03" gives 3, "-05" gives -5.
    int exponent = std::atoi(sci.c_str() + e + 1);
    std::string digits = sci.substr(0, e);
    if (digits.size() > 1) digits.erase(1, 1);  // drop the point
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    const int count = static_cast<int>(digits.size());
    // 1234.5 arrives as "1.2345e+03", so the digits are "12345", count is 5 and pointAt is 4. Zero
    // or less means the number starts with "0.".
    const int pointAt = exponent + 1;  // digits before the decimal point
    // Taking the larger of count and precision keeps a whole number plain when all its digits are
    // significant: the float 12345678 has 8 digits and pointAt 8, so it stays plain, while 1e7 has
    // one digit and pointAt 8, above 7, and becomes "1E+07". At the small end 0.0001 has pointAt
    // -3 and stays plain; 0.00001 has -4 and becomes "1E-05".
    if (pointAt > std::max(count, precision) || pointAt < -3) {
        std::string out = sign + digits.substr(0, 1);
        if (count > 1) out += "." + digits.substr(1);
        std::string exp = std::to_string(std::abs(exponent));
        // At least two exponent digits; a three-digit exponent such as 100 is kept whole.
        if (exp.size() < 2) exp = "0" + exp;
        return out + "E" + (exponent < 0 ? "-" : "+") + exp;
    }
    // For 0.025 the digits are "25" and pointAt is -1, so one zero goes between the point and the
    // digits.
    if (pointAt <= 0) return sign + "0." + std::string(static_cast<size_t>(-pointAt), '0') + digits;
    // Puts back trailing zeros that were stripped: 1500 has digits "15" and pointAt 4, so two
    // zeros are added.
    if (pointAt >= count) return sign + digits + std::string(static_cast<size_t>(pointAt - count), '0');
    return sign + digits.substr(0, static_cast<size_t>(pointAt)) + "." +
           digits.substr(static_cast<size_t>(pointAt));
}

}  // namespace

LogManager::Message::Message(const engine::Object* object)
    : text_(object && object->IsAlive() ? object->ToString() : "Null") {}

// The 7 only sets where exponent form begins and never cuts digits. The value must stay a float up
// to here: widened to double, 0.1f would print as 0.10000000149011612.
std::string LogManager::Message::FormatFloat(float value) {
    return ShortestText(value, 7);
}

std::string LogManager::Message::FormatDouble(double value) {
    return ShortestText(value, 15);
}

void LogManager::Initialize(bool status) {
    _isLoggingActive = status;
}

void LogManager::Write(engine::LogType type, const std::string& text, const engine::Object* context) {
    engine::Log::Write(type, text, context);
}

std::string LogManager::Tagged(const std::string& tag, const Message& message) {
    return tag + ": " + message.Text();
}

// The switch stops the write, not the conversion: the caller has already built the Message.
// LogFormat tests the switch before it converts its arguments.
void LogManager::Log(const Message& message) {
    if (_isLoggingActive) Write(engine::LogType::Log, message.Text(), nullptr);
}
void LogManager::Log(const std::string& tag, const Message& message) {
    if (_isLoggingActive) Write(engine::LogType::Log, Tagged(tag, message), nullptr);
}
void LogManager::Log(const std::string& tag, const Message& message, const engine::Object* context) {
    if (_isLoggingActive) Write(engine::LogType::Log, Tagged(tag, message), context);
}
void LogManager::LogWarning(const std::string& tag, const Message& message) {
    if (_isLoggingActive) Write(engine::LogType::Warning, Tagged(tag, message), nullptr);
}
void LogManager::LogWarning(const std::string& tag, const Message& message, const engine::Object* context) {
    if (_isLoggingActive) Write(engine::LogType::Warning, Tagged(tag, message), context);
}
// Errors obey the switch like any other entry, so with logging off they are dropped too.
void LogManager::LogError(const std::string& tag, const Message& message) {
    if (_isLoggingActive) Write(engine::LogType::Error, Tagged(tag, message), nullptr);
}
void LogManager::LogError(const std::string& tag, const Message& message, const engine::Object* context) {
    if (_isLoggingActive) Write(engine::LogType::Error, Tagged(tag, message), context);
}
void LogManager::Log(engine::LogType type, const Message& message) {
    if (_isLoggingActive) Write(type, message.Text(), nullptr);
}
void LogManager::Log(engine::LogType type, const Message& message, const engine::Object* context) {
    if (_isLoggingActive) Write(type, message.Text(), context);
}
void LogManager::Log(engine::LogType type, const std::string& tag, const Message& message) {
    if (_isLoggingActive) Write(type, Tagged(tag, message), nullptr);
}
void LogManager::Log(engine::LogType type, const std::string& tag, const Message& message,
                     const engine::Object* context) {
    if (_isLoggingActive) Write(type, Tagged(tag, message), context);
}

void LogManager::LogException(const std::exception& exception, const engine::Object* context) {
    if (_isLoggingActive)
        Write(engine::LogType::Exception, engine::FullTypeName(typeid(exception)) + ": " + exception.what(),
              context);
}

bool LogManager::Format(const std::string& format, const std::vector<Message>& args, std::string& text) {
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // The closing brace of a placeholder is skipped at the end of the loop, so a '}' met here
        // belongs to the literal text and must be doubled.
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            text = "unmatched '}' at " + std::to_string(i);
            return false;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        // Tested before the search for a closing brace, so "{{0}}" comes out as "{0}" and takes no
        // argument.
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        size_t close = format.find('}', i);
        if (close == std::string::npos) {
            text = "unmatched '{' at " + std::to_string(i);
            return false;
        }
        std::string item = format.substr(i + 1, close - i - 1);
        size_t comma = item.find(',');
        std::string indexText = item.substr(0, comma);
        size_t index = 0;
        auto [ptr, ec] = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        // The number must fill the whole text. from_chars takes no leading space and, for an
        // unsigned type, no minus sign, so "{ 0}", "{-1}" and "{0:F2}" are all refused.
        if (ec != std::errc() || ptr != indexText.data() + indexText.size() || indexText.empty()) {
            text = "bad placeholder {" + item + "}";
            return false;
        }
        if (index >= args.size()) {
            text = "placeholder {" + item + "} has no argument (" + std::to_string(args.size()) + " given)";
            return false;
        }
        int width = 0;
        if (comma != std::string::npos) {
            std::string widthText = item.substr(comma + 1);
            const char* first = widthText.data();
            auto [wptr, wec] = std::from_chars(first, first + widthText.size(), width);
            // The width may carry a minus sign but no plus or space, and "{0,}" is refused as
            // empty.
            if (wec != std::errc() || wptr != first + widthText.size()) {
                text = "bad placeholder {" + item + "}";
                return false;
            }
        }
        const std::string& value = args[index].Text();
        const size_t span = static_cast<size_t>(std::abs(width));
        // The comparison keeps the unsigned subtraction from wrapping; a value longer than the
        // width is written whole. With "42", "{0,5}" puts three spaces before it and "{0,-5}"
        // three after it.
        const size_t pad = span > value.size() ? span - value.size() : 0;
        if (width > 0) out.append(pad, ' ');
        out += value;
        if (width < 0) out.append(pad, ' ');
        i = close;
    }
    text = std::move(out);
    return true;
}

void LogManager::WriteFormat(engine::LogType type, const engine::Object* context, const std::string& format,
                             const std::vector<Message>& args) {
    std::string text;
    // On failure `text` holds the reason, and the entry is written as an error whatever type was
    // asked for, with the raw format quoted so that the call can be found.
    if (Format(format, args, text))
        Write(type, text, context);
    else
        Write(engine::LogType::Error, "LogFormat could not format \"" + format + "\": " + text, context);
}

}  // namespace game
