#include "app/AppOptions.h"

#include <charconv>
#include <cmath>

namespace app {

namespace {

bool ParseDouble(const std::string& text, double& out) {
    try {
        size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

template <class T>
bool ParseWhole(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

std::string DefaultDataDir(EnvLookup env) {
    if (const char* d = env("STOREYS_DATA_DIR"); d && *d) return d;
    if (const char* x = env("XDG_DATA_HOME"); x && *x) return std::string(x) + "/storeys";
    if (const char* h = env("HOME"); h && *h) return std::string(h) + "/.local/share/storeys";
    return ".storeys";
}

}  // namespace

std::string HelpText() {
    return "Usage: storeys [options]\n"
           "       storeys validate-data [--fill-keys] [DIR]\n"
           "\n"
           "Storeys: run a shopping building, collect the money, buy shops and stairs.\n"
           "\n"
           "Options:\n"
           "  --headless           no window; frames run on a fixed 1/60 s step\n"
           "  --seconds N          stop after N seconds of game time\n"
           "  --seed N             seed of the random generator (a whole number)\n"
           "  --data-dir DIR       where the save lives (default: $STOREYS_DATA_DIR, else\n"
           "                       $XDG_DATA_HOME/storeys, else ~/.local/share/storeys)\n"
           "  --content-dir DIR    the designer data folder (default: the built-in data/)\n"
           "  --size WxH           window size in pixels (default 540x960)\n"
           "  --screenshot FILE    render --frames frames, write FILE as PNG and exit\n"
           "  --frames N           frames to render for --screenshot (default 30)\n"
           "  --verbose            also write debug detail to the log\n"
           "  --help               show this text\n"
           "\n"
           "validate-data checks every scene, template and asset below DIR (default: the\n"
           "designer data folder) and exits 0 only when all are valid. With --fill-keys it\n"
           "first writes a new GUID into every empty key (saveKey) of the JSON files,\n"
           "changing no other byte.\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args, EnvLookup env,
                         const std::string& defaultContentDir) {
    ParseResult r;
    AppOptions& o = r.options;
    o.contentDir = defaultContentDir;
    bool dataDirSet = false;
    size_t i = 0;
    if (!args.empty() && args[0] == "validate-data") {
        o.command = AppOptions::Command::ValidateData;
        bool folderSet = false;
        for (size_t k = 1; k < args.size(); ++k) {
            if (args[k] == "--fill-keys") {
                o.fillKeys = true;
            } else if (args[k].rfind("--", 0) == 0) {
                r.error = "unknown option '" + args[k] + "' for validate-data";
                return r;
            } else if (folderSet) {
                r.error = "validate-data takes at most one folder";
                return r;
            } else {
                o.contentDir = args[k];
                folderSet = true;
            }
        }
        return r;
    }
    auto value = [&](const std::string& name, std::string& out) {
        if (i + 1 >= args.size()) {
            r.error = name + " needs a value";
            return false;
        }
        out = args[++i];
        return true;
    };
    auto text = [&](const std::string& name, const char* what, std::string& out) {
        if (!value(name, out)) return false;
        if (out.empty()) {
            r.error = name + " takes " + what;
            return false;
        }
        return true;
    };
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string v;
        if (a == "--help" || a == "-h") {
            o.command = AppOptions::Command::Help;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(a, v)) return r;
            if (!ParseDouble(v, s) || s < 0) {
                r.error = "--seconds takes a number of seconds of 0 or more, not '" + v + "'";
                return r;
            }
            o.seconds = s;
        } else if (a == "--seed") {
            uint64_t s = 0;
            if (!value(a, v)) return r;
            if (!ParseWhole(v, s)) {
                r.error = "--seed takes a whole number of 0 or more, not '" + v + "'";
                return r;
            }
            o.seed = s;
        } else if (a == "--data-dir") {
            if (!text(a, "a folder", o.dataDir)) return r;
            dataDirSet = true;
        } else if (a == "--content-dir") {
            if (!text(a, "a folder", o.contentDir)) return r;
        } else if (a == "--size") {
            if (!value(a, v)) return r;
            size_t x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !ParseWhole(v.substr(0, x), w) || !ParseWhole(v.substr(x + 1), h) ||
                w < 64 || h < 64 || w > 8192 || h > 8192) {
                r.error = "--size takes WIDTHxHEIGHT in pixels from 64 to 8192, not '" + v + "'";
                return r;
            }
            o.width = w;
            o.height = h;
        } else if (a == "--screenshot") {
            if (!text(a, "a file name", o.screenshot)) return r;
        } else if (a == "--frames") {
            if (!value(a, v)) return r;
            if (!ParseWhole(v, o.frames) || o.frames < 1) {
                r.error = "--frames takes a whole number of 1 or more, not '" + v + "'";
                return r;
            }
        } else {
            r.error = "unknown option '" + a + "'";
            return r;
        }
    }
    if (o.frames > 0 && o.screenshot.empty()) {
        r.error = "--frames goes with --screenshot";
        return r;
    }
    if (!o.screenshot.empty() && o.frames == 0) o.frames = 30;
    if (!dataDirSet) o.dataDir = DefaultDataDir(env);
    return r;
}

}  // namespace app
