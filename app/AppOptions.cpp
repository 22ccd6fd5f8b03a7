/*
 * Turns the words of the command line into an AppOptions value or one error message. ParseOptions
 * looks at the first word: simulate and audit-labels go to parsers of their own, validate-data is
 * read on the spot, and the rest is read as options of the game itself. Each parser walks the
 * words once from left to right and stops at the first mistake; rules between two options, such as
 * --frames needing --screenshot, are checked after the walk. Callers must look at the error first,
 * because the options beside it may be half filled in.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

#include "engine/core/CharConv.h"

namespace app {

namespace {

// About eleven and a half days of game time: longer than any test or soak, short enough to end.
constexpr double kMaxSeconds = 1e6;
constexpr int kMaxFrames = 100000;

// The one number reader of every option: plain decimal digits as people type them (a point
// and an exponent for fractions), the whole text and nothing else: no spaces, no sign but
// '-', no hexadecimal, no infinity; the value must lie from `min` to `max`.
template <class T>
bool ParseNumber(const std::string& text, T min, T max, T& out) {
    T value{};
    // Reading stops without an error at the first character that does not fit, so the test of
    // `end` is what refuses trailing text: "12abc" ends at the 'a', and "0x10" reads 0 and ends at
    // the 'x'. Empty text fails through `ec`.
    auto [end, ec] = engine::FromChars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    if constexpr (std::is_floating_point_v<T>) {
        // NaN has to be stopped here: both comparisons of the range test below are false for it
        // and would let it through.
        if (!std::isfinite(value)) return false;
    }
    if (value < min || value > max) return false;
    // Written only after every test, so a refused text leaves the caller's variable as it was.
    out = value;
    return true;
}

// WIDTHxHEIGHT, each from 64 to 8192: any screen a page or a picture may have. A desktop window
// the player resizes stops at its own minimum (WindowConfig).
bool ParseSize(const std::string& text, int& width, int& height) {
    // Splits at the first 'x', so "540x960x2" leaves "960x2" for the height, which ParseNumber
    // refuses, as it does the empty height of "540x". A good width is written even when the height
    // then fails; callers therefore parse into locals.
    size_t x = text.find('x');
    return x != std::string::npos && ParseNumber(text.substr(0, x), 64, 8192, width) &&
           ParseNumber(text.substr(x + 1), 64, 8192, height);
}

// Shared by both --size options. The limits in the text repeat those in ParseSize and have to
// change with them.
std::string SizeError(const std::string& text) {
    return "--size takes WIDTHxHEIGHT in pixels from 64 to 8192, not '" + text + "'";
}

// args[0] is the command word itself, so the walk begins at 1. Without a folder contentDir stays
// the default; without --size auditSizes stays empty, and whoever runs the audit has to choose the
// screens.
ParseResult ParseAuditLabels(const std::vector<std::string>& args, const std::string& defaultContentDir) {
    ParseResult r;
    AppOptions& o = r.options;
    o.command = AppOptions::Command::AuditLabels;
    o.contentDir = defaultContentDir;
    // A flag rather than a comparison with the default, so that naming the default folder twice is
    // still refused as two folders.
    bool folderSet = false;
    for (size_t k = 1; k < args.size(); ++k) {
        const std::string& a = args[k];
        // Help ends the walk at once: words after it are not looked at, while a mistake before it
        // has already been returned as an error.
        if (a == "--help" || a == "-h") {
            o.command = AppOptions::Command::Help;
            return r;
        }
        if (a == "--size") {
            int w = 0, h = 0;
            if (k + 1 >= args.size()) {
                r.error = "--size needs a value";
                return r;
            }
            // The index moves on to the value here, so args[k] in the error below is the refused
            // text and not the option.
            if (!ParseSize(args[++k], w, h)) {
                r.error = SizeError(args[k]);
                return r;
            }
            o.auditSizes.emplace_back(w, h);
        } else if (a == "--pictures") {
            if (k + 1 >= args.size() || args[k + 1].empty()) {
                r.error = "--pictures needs a folder";
                return r;
            }
            o.auditPictures = args[++k];
        } else if (a.rfind("--", 0) == 0) {
            // With position 0, rfind can match only at the start, which makes it a prefix test. A
            // word with a single dash, such as -x, does not match and is taken as the folder.
            r.error = "unknown option '" + a + "' for audit-labels";
            return r;
        } else if (folderSet) {
            r.error = "audit-labels takes at most one folder";
            return r;
        } else {
            o.contentDir = a;
            folderSet = true;
        }
    }
    return r;
}

// Fills options.simulation, not the plain fields of AppOptions: a seed or content folder given
// here lands there, and the outer contentDir stays empty. A bare word is refused as an unknown
// option.
ParseResult ParseSimulate(const std::vector<std::string>& args, const std::string& defaultContentDir) {
    ParseResult r;
    r.options.command = AppOptions::Command::Simulate;
    SimulationOptions& o = r.options.simulation;
    o.contentDir = defaultContentDir;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            r.options.command = AppOptions::Command::Help;
            return r;
        }
        // Takes the word after the option and moves `i` on to it, so the loop does not read it
        // again as an option. `a` refers to the element of args and still names the option
        // afterwards. On a missing or empty value the error is set, and the caller only has to
        // return.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--hours") {
            if (!value(v)) return r;
            // The range of ParseNumber includes both ends, so 0 passes it and the second test
            // turns it away.
            if (!ParseNumber(v, 0.0, 1000.0, o.hours) || o.hours <= 0) {
                r.error = "--hours takes a number of hours above 0 and up to 1000, not '" + v + "'";
                return r;
            }
        } else if (a == "--seed") {
            if (!value(v)) return r;
            // The limits and the target must share one type for the template to be deduced, hence
            // uint64_t{0} and not a plain 0.
            if (!ParseNumber(v, uint64_t{0}, std::numeric_limits<uint64_t>::max(), o.seed)) {
                r.error = "--seed takes a whole number of 0 or more, not '" + v + "'";
                return r;
            }
        } else if (a == "--report") {
            if (!value(o.reportDir)) return r;
        } else if (a == "--content-dir") {
            if (!value(o.contentDir)) return r;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return r;
        } else if (a == "--floor") {
            if (!value(v)) return r;
            if (!ParseNumber(v, 0, 99, o.floor)) {
                r.error = "--floor takes a floor number from 0 to 99, not '" + v + "'";
                return r;
            }
        } else if (a == "--check-invariants") {
            o.checkInvariants = true;
        } else if (a == "--soak") {
            o.soak = true;
        } else if (a == "--reloads") {
            if (!value(v)) return r;
            if (!ParseNumber(v, 0, 100000, o.reloads)) {
                r.error = "--reloads takes a whole number from 0 to 100000, not '" + v + "'";
                return r;
            }
        } else if (a == "--random-fingers") {
            o.randomFingers = true;
        } else if (a == "--quiet") {
            o.progress = false;
        } else {
            r.error = "unknown option '" + a + "' for simulate";
            return r;
        }
    }
    // Floor 0 counts as given. The option takes nothing below 0, so a negative floor can only be
    // an untouched default.
    if (o.floor >= 0 && o.screenshot.empty()) r.error = "--floor goes with --screenshot";
    return r;
}

}  // namespace

// The defaults are written out by hand: 540x960 repeats AppOptions and 30 frames repeats
// ParseOptions, so a change there needs one here.
std::string HelpText() {
    return "Usage: storeys [options]\n"
           "       storeys validate-data [--fill-keys] [DIR]\n"
           "       storeys audit-labels [--size WxH]... [--pictures FOLDER] [DIR]\n"
           "       storeys simulate [--hours H] [--seed N] [--report DIR] [--content-dir DIR]\n"
           "                        [--screenshot FILE [--floor N]] [--check-invariants] [--quiet]\n"
           "                        [--soak] [--reloads N] [--random-fingers]\n"
           "\n"
           "Storeys: run a shopping building, collect the money, buy shops and stairs.\n"
           "\n"
           "Options:\n"
           "  --headless           no window; frames run on a fixed 1/60 s step\n"
           "  --seconds N          stop after N seconds of game time\n"
           "  --seed N             seed of the random generator (a whole number)\n"
           "  --data-dir DIR       where the save lives (default: $STOREYS_DATA_DIR, else\n"
           "                       $XDG_DATA_HOME/storeys, else ~/.local/share/storeys)\n"
           "  --content-dir DIR    the designer data folder (default: $STOREYS_CONTENT_DIR,\n"
           "                       else share/storeys beside the installed program, else\n"
           "                       the source tree's data/)\n"
           "  --size WxH           window size in pixels (default 540x960; a window the player\n"
           "                       resizes stops at 320x480)\n"
           "  --screenshot FILE    render --frames frames, write FILE as PNG and exit\n"
           "  --frames N           frames to render for --screenshot (default 30)\n"
           "  --safe-area X,Y,W,H  lay the screen out inside this part of it, in pixels from\n"
           "                       the bottom-left (as a phone's notch does)\n"
           "  --open-settings      start with the settings panel open\n"
           "  --verbose            also write debug detail to the log\n"
           "  --version            print the version and exit\n"
           "  --help               show this text\n"
           "\n"
           "validate-data checks every scene, template and asset below DIR (default: the\n"
           "designer data folder) and exits 0 only when all are valid. With --fill-keys it\n"
           "first writes a new GUID into every empty key (saveKey) of the JSON files,\n"
           "changing no other byte.\n"
           "\n"
           "audit-labels plays every level of the designer data in DIR headless in the\n"
           "states a player meets, puts the camera at each floor and at both ends of its\n"
           "track, and reports every label, price tag, sign and screen element that is too\n"
           "small to read (capitals under 10 px at 540x960, as much less on smaller screens),\n"
           "cut by the screen's edge, covered by the scene or the screen UI, or on top of\n"
           "another, naming the objects in the data; it exits 1 when it finds any. --size\n"
           "(again for more) picks the screens, by default 540x960, 720x1560 and 1280x720;\n"
           "--pictures writes a picture of every view there (offscreen GL).\n"
           "\n"
           "simulate plays a fresh game headless with a bot that acts only through the touch\n"
           "input, pressing the level-end screen's button into the next building, for H hours\n"
           "of game time (default 3) or until every building is finished, and writes\n"
           "pacing.csv, summary.json and pacing.svg to DIR. --screenshot draws the last\n"
           "frame (offscreen GL) with the camera on floor N (0 is the street level);\n"
           "--check-invariants fails at the first frame where money is not conserved, more\n"
           "than 50 customers count, a customer is stuck or an error is logged, and at the\n"
           "end when resident memory grew by more than 5 % from its second sample (taken\n"
           "each game hour, each 10 game minutes in runs under 3 hours), or from the first\n"
           "sample after every building of the level list was loaded.\n"
           "--soak keeps the game under its full load: once the tutorial is done the\n"
           "saved popularity is raised to 50 (the customer cap), and play goes on through\n"
           "every level end. --reloads N reloads the scene from the save N times at\n"
           "seeded random moments, as the level-end buttons do, and checks that every saved\n"
           "value and every purchase is the same after as before (money on the piles is not\n"
           "saved and is reported as dropped). --random-fingers adds seeded random touches\n"
           "(taps, presses, drags, sweeps, screen buttons, two fingers) to the bot's play.\n";
}

// A command word counts only as the first argument: in "--verbose simulate" the loop below reports
// simulate as an unknown option. With no arguments the result is Play with the given content
// folder.
ParseResult ParseOptions(const std::vector<std::string>& args, const std::string& defaultContentDir) {
    ParseResult r;
    AppOptions& o = r.options;
    o.contentDir = defaultContentDir;
    // Declared outside the loop because the helpers below capture it and step it past the value
    // they take.
    size_t i = 0;
    if (!args.empty() && args[0] == "validate-data") {
        o.command = AppOptions::Command::ValidateData;
        bool folderSet = false;
        for (size_t k = 1; k < args.size(); ++k) {
            if (args[k] == "--help" || args[k] == "-h") {
                o.command = AppOptions::Command::Help;
                return r;
            }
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
    if (!args.empty() && args[0] == "simulate") return ParseSimulate(args, defaultContentDir);
    if (!args.empty() && args[0] == "audit-labels") return ParseAuditLabels(args, defaultContentDir);
    // Unlike its namesake in ParseSimulate, this lets an empty value through: ParseNumber refuses
    // it for numbers, and `text` for folders and file names.
    auto value = [&](const std::string& name, std::string& out) {
        if (i + 1 >= args.size()) {
            r.error = name + " needs a value";
            return false;
        }
        out = args[++i];
        return true;
    };
    // When this refuses, `out` has already been overwritten with the empty value, so the parse
    // must end there.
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
            // The walk goes on after --help and --version, unlike in the subcommands: "--help
            // --bogus" is still an error, and of the two options the last one wins.
            o.command = AppOptions::Command::Help;
        } else if (a == "--version") {
            o.command = AppOptions::Command::Version;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--open-settings") {
            o.openSettings = true;
        } else if (a == "--safe-area") {
            if (!value(a, v)) return r;
            AppOptions::SafeArea area{};
            int* parts[] = {&area.x, &area.y, &area.width, &area.height};
            size_t from = 0;
            bool ok = true;
            for (int k = 0; k < 4 && ok; ++k) {
                // The first three parts end at a comma, the last at the end of the text. In
                // "0,40,540,880" the commas are at 1, 4 and 8, so the parts start at 0, 2, 5 and
                // 9. A fifth number would leave a last part like "880,1", which ParseNumber
                // refuses.
                size_t comma = k < 3 ? v.find(',', from) : v.size();
                ok = comma != std::string::npos &&
                     ParseNumber(v.substr(from, comma - from), 0, 100000, *parts[k]);
                // Without a comma this wraps round to 0, but `ok` is already false and the loop
                // ends.
                from = comma + 1;
            }
            // ParseNumber lets 0 through for all four parts; that suits a corner but not a width
            // or height.
            if (!ok || area.x < 0 || area.y < 0 || area.width < 1 || area.height < 1) {
                r.error = "--safe-area takes X,Y,W,H in whole pixels (W and H 1 or more), not '" + v + "'";
                return r;
            }
            o.safeArea = area;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(a, v)) return r;
            if (!ParseNumber(v, 0.0, kMaxSeconds, s)) {
                // Through long long the limit reads 1000000; to_string of the double would add
                // decimals.
                r.error = "--seconds takes a number of seconds from 0 to " +
                          std::to_string(static_cast<long long>(kMaxSeconds)) + ", not '" + v + "'";
                return r;
            }
            o.seconds = s;
        } else if (a == "--seed") {
            uint64_t s = 0;
            if (!value(a, v)) return r;
            if (!ParseNumber<uint64_t>(v, 0, std::numeric_limits<uint64_t>::max(), s)) {
                r.error = "--seed takes a whole number from 0 to " +
                          std::to_string(std::numeric_limits<uint64_t>::max()) + ", not '" + v + "'";
                return r;
            }
            // Kept in an optional, so 0 is a seed like any other; PlayGame draws a random one only
            // when none was given.
            o.seed = s;
        } else if (a == "--data-dir") {
            if (!text(a, "a folder", o.dataDir)) return r;
        } else if (a == "--content-dir") {
            if (!text(a, "a folder", o.contentDir)) return r;
        } else if (a == "--size") {
            if (!value(a, v)) return r;
            int w = 0, h = 0;
            if (!ParseSize(v, w, h)) {
                r.error = SizeError(v);
                return r;
            }
            o.width = w;
            o.height = h;
            // The numbers alone cannot tell: --size 540x960 equals the default.
            o.sizeGiven = true;
        } else if (a == "--screenshot") {
            if (!text(a, "a file name", o.screenshot)) return r;
        } else if (a == "--frames") {
            if (!value(a, v)) return r;
            // The lower limit of 1 keeps 0 free to mean "not given", which the checks after the
            // loop rely on.
            if (!ParseNumber(v, 1, kMaxFrames, o.frames)) {
                r.error = "--frames takes a whole number from 1 to " + std::to_string(kMaxFrames) +
                          ", not '" + v + "'";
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
    if (!o.screenshot.empty() && o.headless) {
        r.error = "--screenshot draws frames in a window, so it cannot go with --headless";
        return r;
    }
    if (!o.screenshot.empty() && o.frames == 0) o.frames = 30;
    // Waits until after the walk because --size may follow --safe-area. On the default 540x960
    // screen 0,40,540,880 fits: 0 + 540 is 540 and 40 + 880 is 920. Parts are at most 100000, so
    // the sums cannot overflow an int.
    if (o.safeArea &&
        (o.safeArea->x + o.safeArea->width > o.width || o.safeArea->y + o.safeArea->height > o.height)) {
        r.error = "--safe-area must lie inside the " + std::to_string(o.width) + "x" +
                  std::to_string(o.height) + " screen";
        return r;
    }
    return r;
}

}  // namespace app
