/*
 * Turns one recorded run into a CSV of its events, a JSON summary and an SVG chart of currency
 * over game time, and saves the three in a folder. Write is the way in for a whole report: it
 * calls Csv, SummaryJson and Svg, which read the report's fields without changing them and so can
 * also be called alone and in any order. They walk the events in stored order, so the events must
 * be stored in order of time for the waits to come out right.
 */
#include "app/PacingReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace app {

namespace {

// Fixed formatting keeps the files byte-identical for the same run.
std::string Fixed(double value, int decimals) {
    // Room for 63 characters and the end mark; snprintf cuts a longer number short instead of
    // writing past the buffer.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

// Text without a comma, quote or line break goes out as it is. Other text is put in quotes with
// its inner quotes doubled: Shoes, "big" becomes "Shoes, ""big""", which a CSV reader takes as one
// field.
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\n") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// Works on one character at a time, so the ampersand that starts a replacement is not itself
// replaced again. Event names pass through here before they go between SVG tags, where a bare < or
// & would break the document.
std::string XmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Rounded to milliseconds, as the CSV shows them, so the JSON and CSV agree.
double Ms(double seconds) {
    // 1.23456 s becomes 1234.56, rounds to 1235 and comes back as 1.235.
    return std::round(seconds * 1000.0) / 1000.0;
}

}  // namespace

int PacingReport::Purchases() const {
    return static_cast<int>(std::count_if(events.begin(), events.end(), [](const PacingEvent& e) {
        return e.kind == PacingEvent::Kind::Purchase;
    }));
}

// Measures from time 0, so the wait before the first purchase counts too. With purchases at 60 and
// 200 s in a run of 500 s the gaps are 60 and 140, and the unfinished end adds 300, which is the
// result.
double PacingReport::LongestWaitBetweenPurchases() const {
    double last = 0.0;
    double longest = 0.0;
    for (const PacingEvent& e : events) {
        if (e.kind != PacingEvent::Kind::Purchase) continue;
        longest = std::max(longest, e.time - last);
        last = e.time;
    }
    // The time after the last purchase is a wait only while something is left to buy; once
    // everything is bought it is left out, and the example above gives 140.
    if (!everythingBoughtAt) longest = std::max(longest, gameSeconds - last);
    return longest;
}

std::string PacingReport::Csv() const {
    std::string out = "time_s,kind,what,price,currency_after\n";
    for (const PacingEvent& e : events) {
        // A tutorial row fills the price and currency columns as well, so each row has the five
        // fields the header names.
        out += Fixed(e.time, 3) + ',' + (e.kind == PacingEvent::Kind::Purchase ? "purchase" : "tutorial") +
               ',' + CsvField(e.what) + ',' + std::to_string(e.price) + ',' +
               std::to_string(e.currencyAfter) + '\n';
    }
    return out;
}

std::string PacingReport::SummaryJson() const {
    // ordered_json keeps the keys in the order they are set here; the plain json type would sort
    // them by name.
    nlohmann::ordered_json j;
    j["seed"] = seed;
    j["game_seconds"] = Ms(gameSeconds);
    j["purchases"] = Purchases();
    nlohmann::ordered_json times = nlohmann::ordered_json::array();
    for (const PacingEvent& e : events) {
        nlohmann::ordered_json row;
        row["what"] = e.what;
        row["kind"] = e.kind == PacingEvent::Kind::Purchase ? "purchase" : "tutorial";
        row["time_s"] = Ms(e.time);
        // Tutorial rows have no price key at all, so a reader must not expect one in each row.
        if (e.kind == PacingEvent::Kind::Purchase) row["price"] = e.price;
        times.push_back(row);
    }
    j["time_to_each"] = times;
    // The key is there in either case: null says that the run ended with something still to buy.
    j["everything_bought_s"] = everythingBoughtAt ? nlohmann::ordered_json(Ms(*everythingBoughtAt)) : nullptr;
    j["longest_wait_between_purchases_s"] = Ms(LongestWaitBetweenPurchases());
    // This local hides the member of the same name, hence this->money for the values below.
    nlohmann::ordered_json money;
    money["paid_by_customers"] = this->money.paid;
    money["on_piles"] = this->money.onPiles;
    money["in_flight"] = this->money.inFlight;
    money["counted"] = this->money.counted;
    // Written only when it is not zero, so a reader takes a missing key as 0.
    if (this->money.droppedAtReloads != 0) money["dropped_at_reloads"] = this->money.droppedAtReloads;
    money["adds_up"] = this->money.Conserved();
    money["conserved_every_frame"] = moneyConservedEveryFrame;
    j["money"] = money;
    j["max_counted_customers"] = maxCountedCustomers;
    j["stuck_customers"] = stuckCustomers;
    j["error_lines"] = errorLines;
    return j.dump(2) + "\n";
}

std::string PacingReport::Svg() const {
    constexpr double W = 1200, H = 640, left = 80, right = 30, top = 40, bottom = 60;
    const double plotW = W - left - right, plotH = H - top - bottom;
    // At least one second, so that x() does not divide by zero for an empty run; cMax starts at 1
    // for the same reason in y().
    const double tMax = std::max(gameSeconds, 1.0);
    int64_t cMax = 1;
    for (const CurrencySample& s : currency) cMax = std::max(cMax, s.currency);
    // Purchase markers sit at the currency held just before paying, a peak that the samples may
    // have missed, so the scale has to cover it as well.
    for (const PacingEvent& e : events) cMax = std::max(cMax, e.currencyAfter + e.price);
    auto x = [&](double t) { return left + plotW * t / tMax; };
    // SVG counts y downwards, so the value is turned over: 0 lands on the bottom axis at 580 and
    // cMax at the top at 40.
    auto y = [&](double c) { return top + plotH * (1.0 - c / static_cast<double>(cMax)); };

    std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Fixed(W, 0) + "\" height=\"" +
                      Fixed(H, 0) + "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"11\">\n";
    out += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    out += "<text x=\"" + Fixed(left, 0) + "\" y=\"24\" font-size=\"16\">Currency over game time (seed " +
           std::to_string(seed) + ", " + std::to_string(Purchases()) + " purchases)</text>\n";
    // Axes with a tick every ten minutes (every minute for short runs) and five currency ticks.
    out += "<g stroke=\"#444\">\n<line x1=\"" + Fixed(left, 1) + "\" y1=\"" + Fixed(top + plotH, 1) +
           "\" x2=\"" + Fixed(left + plotW, 1) + "\" y2=\"" + Fixed(top + plotH, 1) + "\"/>\n<line x1=\"" +
           Fixed(left, 1) + "\" y1=\"" + Fixed(top, 1) + "\" x2=\"" + Fixed(left, 1) + "\" y2=\"" +
           Fixed(top + plotH, 1) + "\"/>\n</g>\n";
    const double tick = tMax > 1200 ? 600 : 60;
    // The small margin keeps the last tick when the run's length falls a rounding error short of a
    // whole tick.
    for (double t = 0; t <= tMax + 1e-9; t += tick) {
        out += "<text x=\"" + Fixed(x(t), 1) + "\" y=\"" + Fixed(top + plotH + 16, 1) +
               "\" text-anchor=\"middle\">" + Fixed(t / 60.0, 0) + " min</text>\n";
    }
    // Six lines for five steps, since 0 has one too: a cMax of 1000 gives 0, 200, 400 and so on up
    // to 1000.
    for (int i = 0; i <= 5; ++i) {
        const double c = static_cast<double>(cMax) * i / 5.0;
        out += "<text x=\"" + Fixed(left - 6, 1) + "\" y=\"" + Fixed(y(c) + 4, 1) +
               "\" text-anchor=\"end\">" + Fixed(c, 0) + "</text>\n<line x1=\"" + Fixed(left, 1) +
               "\" y1=\"" + Fixed(y(c), 1) + "\" x2=\"" + Fixed(left + plotW, 1) + "\" y2=\"" +
               Fixed(y(c), 1) + "\" stroke=\"#eee\"/>\n";
    }
    out += "<polyline fill=\"none\" stroke=\"#1f77b4\" stroke-width=\"1.5\" points=\"";
    for (const CurrencySample& s : currency)
        out += Fixed(x(s.time), 1) + ',' + Fixed(y(static_cast<double>(s.currency)), 1) + ' ';
    out += "\"/>\n";
    // Labels alternate between four heights so that close purchases stay readable.
    int n = 0;
    for (const PacingEvent& e : events) {
        if (e.kind != PacingEvent::Kind::Purchase) continue;
        const double px = x(e.time), py = y(static_cast<double>(e.currencyAfter + e.price));
        // n counts purchases only, as other events were skipped above. The labels stand at 52, 63,
        // 74 and 85, and the fifth is at 52 again.
        const double ly = top + 12 + 11.0 * (n++ % 4);
        out += "<circle cx=\"" + Fixed(px, 1) + "\" cy=\"" + Fixed(py, 1) + "\" r=\"3\" fill=\"#d62728\"/>\n";
        out += "<line x1=\"" + Fixed(px, 1) + "\" y1=\"" + Fixed(py, 1) + "\" x2=\"" + Fixed(px, 1) +
               "\" y2=\"" + Fixed(ly, 1) + "\" stroke=\"#d62728\" stroke-opacity=\"0.25\"/>\n";
        out += "<text x=\"" + Fixed(px + 2, 1) + "\" y=\"" + Fixed(ly, 1) + "\" fill=\"#7a1515\">" +
               XmlEscape(e.what) + " (" + std::to_string(e.price) + ")</text>\n";
    }
    out += "</svg>\n";
    return out;
}

// Stops at the first failure and returns false, with the reason in `error` unless that is null.
// Files written before the failure stay, and files of the same name from an earlier run are
// replaced.
bool PacingReport::Write(const std::string& dir, std::string* error) const {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The error code decides, not the return value, which is also false when the folder already
    // exists.
    if (ec) {
        if (error) *error = "cannot create the report folder " + dir + ": " + ec.message();
        return false;
    }
    // All three texts exist before the first file is opened, so an exception while building one
    // leaves earlier reports untouched.
    const std::pair<const char*, std::string> files[] = {
        {"pacing.csv", Csv()}, {"summary.json", SummaryJson()}, {"pacing.svg", Svg()}};
    for (const auto& [name, text] : files) {
        const std::filesystem::path path = std::filesystem::path(dir) / name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
        // Closing flushes what is still buffered, so a full disk shows in the stream's state only
        // after this. A failed open stays visible too, which lets one test cover opening, writing
        // and closing.
        out.close();
        if (!out) {
            if (error) *error = "cannot write " + path.string();
            return false;
        }
    }
    return true;
}

}  // namespace app
