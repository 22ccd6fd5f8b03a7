/*
 * Turns a window placement into two lines of text, a fixed header and then five integers, and
 * parses such text back.
 */
#include "engine/platform/WindowPlacement.h"

#include <sstream>

namespace engine {

namespace {

constexpr const char* kHeader = "storeys window placement 1";

}  // namespace

std::string WindowPlacement::Write(const Place& p) {
    std::ostringstream out;
    out << kHeader << "\n"
        << p.x << " " << p.y << " " << p.width << " " << p.height << " " << (p.fullScreen ? 1 : 0) << "\n";
    return out.str();
}

bool WindowPlacement::Read(const std::string& text, Place& place) {
    std::istringstream in(text);
    std::string header;
    if (!std::getline(in, header) || header != kHeader) return false;
    // Parsing into a local leaves the caller's `place` untouched on each failing return.
    Place p;
    int full = 0;
    if (!(in >> p.x >> p.y >> p.width >> p.height >> full) || (full != 0 && full != 1)) return false;
    // Only the size has a range, 1 to 100000; negative positions pass.
    if (p.width < 1 || p.height < 1 || p.width > 100000 || p.height > 100000) return false;
    p.fullScreen = full == 1;
    place = p;
    return true;
}

}  // namespace engine
