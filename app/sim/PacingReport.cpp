#include "app/sim/PacingReport.h"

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
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\n") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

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
    return std::round(seconds * 1000.0) / 1000.0;
}

}  // namespace

int PacingReport::Purchases() const {
    return static_cast<int>(std::count_if(events.begin(), events.end(), [](const PacingEvent& e) {
        return e.kind == PacingEvent::Kind::Purchase;
    }));
}

double PacingReport::LongestWaitBetweenPurchases() const {
    double last = 0.0;
    double longest = 0.0;
    for (const PacingEvent& e : events) {
        if (e.kind != PacingEvent::Kind::Purchase) continue;
        longest = std::max(longest, e.time - last);
        last = e.time;
    }
    if (!everythingBoughtAt) longest = std::max(longest, gameSeconds - last);
    return longest;
}

std::string PacingReport::Csv() const {
    std::string out = "time_s,kind,what,price,currency_after\n";
    for (const PacingEvent& e : events) {
        out += Fixed(e.time, 3) + ',' + (e.kind == PacingEvent::Kind::Purchase ? "purchase" : "tutorial") +
               ',' + CsvField(e.what) + ',' + std::to_string(e.price) + ',' +
               std::to_string(e.currencyAfter) + '\n';
    }
    return out;
}

std::string PacingReport::SummaryJson() const {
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
        if (e.kind == PacingEvent::Kind::Purchase) row["price"] = e.price;
        times.push_back(row);
    }
    j["time_to_each"] = times;
    j["everything_bought_s"] = everythingBoughtAt ? nlohmann::ordered_json(Ms(*everythingBoughtAt)) : nullptr;
    j["longest_wait_between_purchases_s"] = Ms(LongestWaitBetweenPurchases());
    nlohmann::ordered_json money;
    money["paid_by_customers"] = this->money.paid;
    money["on_piles"] = this->money.onPiles;
    money["in_flight"] = this->money.inFlight;
    money["counted"] = this->money.counted;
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
    // The plot on top; below it a numbered list of the purchases, whose numbers mark the curve.
    constexpr double W = 1200, PlotH = 640, left = 80, right = 30, top = 40, bottom = 60;
    constexpr int Columns = 4;
    constexpr double RowH = 15, ColumnW = (W - left - right) / Columns;
    const int purchases = Purchases();
    const int rows = (purchases + Columns - 1) / Columns;
    const double H = PlotH + (rows > 0 ? rows * RowH + 20 : 0);
    const double plotW = W - left - right, plotH = PlotH - top - bottom;
    const double tMax = std::max(gameSeconds, 1.0);
    int64_t highest = 1;
    for (const CurrencySample& s : currency) highest = std::max(highest, s.currency);
    for (const PacingEvent& e : events) highest = std::max(highest, e.currencyAfter + e.price);
    // Five ticks of a round step (1, 2 or 5 times a power of ten) that reach the highest value.
    // Currency is whole: the step is at least 1.
    double step = std::max(1.0, std::pow(10.0, std::floor(std::log10(static_cast<double>(highest) / 5.0))));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * step * 5.0 >= static_cast<double>(highest)) {
            step *= m;
            break;
        }
    const double cMax = step * 5.0;
    auto x = [&](double t) { return left + plotW * t / tMax; };
    auto y = [&](double c) { return top + plotH * (1.0 - c / cMax); };

    std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Fixed(W, 0) + "\" height=\"" +
                      Fixed(H, 0) + "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"11\">\n";
    out += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    out += "<text x=\"" + Fixed(left, 0) + "\" y=\"24\" font-size=\"16\">Currency over game time (seed " +
           std::to_string(seed) + ", " + std::to_string(purchases) + " purchases)</text>\n";
    // Axes with a tick every ten minutes (every minute for short runs) and five currency ticks.
    out += "<g stroke=\"#444\">\n<line x1=\"" + Fixed(left, 1) + "\" y1=\"" + Fixed(top + plotH, 1) +
           "\" x2=\"" + Fixed(left + plotW, 1) + "\" y2=\"" + Fixed(top + plotH, 1) + "\"/>\n<line x1=\"" +
           Fixed(left, 1) + "\" y1=\"" + Fixed(top, 1) + "\" x2=\"" + Fixed(left, 1) + "\" y2=\"" +
           Fixed(top + plotH, 1) + "\"/>\n</g>\n";
    const double tick = tMax > 1200 ? 600 : 60;
    for (double t = 0; t <= tMax + 1e-9; t += tick) {
        out += "<text x=\"" + Fixed(x(t), 1) + "\" y=\"" + Fixed(top + plotH + 16, 1) +
               "\" text-anchor=\"middle\">" + Fixed(t / 60.0, 0) + " min</text>\n";
    }
    for (int i = 0; i <= 5; ++i) {
        const double c = step * i;
        out += "<text x=\"" + Fixed(left - 6, 1) + "\" y=\"" + Fixed(y(c) + 4, 1) +
               "\" text-anchor=\"end\">" + Fixed(c, 0) + "</text>\n<line x1=\"" + Fixed(left, 1) +
               "\" y1=\"" + Fixed(y(c), 1) + "\" x2=\"" + Fixed(left + plotW, 1) + "\" y2=\"" +
               Fixed(y(c), 1) + "\" stroke=\"#eee\"/>\n";
    }
    out += "<polyline fill=\"none\" stroke=\"#1f77b4\" stroke-width=\"1.5\" points=\"";
    for (const CurrencySample& s : currency)
        out += Fixed(x(s.time), 1) + ',' + Fixed(y(static_cast<double>(s.currency)), 1) + ' ';
    out += "\"/>\n";
    int n = 0;
    for (const PacingEvent& e : events) {
        if (e.kind != PacingEvent::Kind::Purchase) continue;
        const double px = x(e.time), py = y(static_cast<double>(e.currencyAfter + e.price));
        const std::string number = std::to_string(++n);
        out += "<circle cx=\"" + Fixed(px, 1) + "\" cy=\"" + Fixed(py, 1) + "\" r=\"3\" fill=\"#d62728\"/>\n";
        // Numbers alternate above and beside their marker, so neighbours overlap less.
        const double ny = n % 2 ? py - 6 : py + 12;
        out += "<text x=\"" + Fixed(px + 3, 1) + "\" y=\"" + Fixed(ny, 1) +
               "\" font-size=\"9\" fill=\"#7a1515\">" + number + "</text>\n";
        const int row = (n - 1) / Columns, column = (n - 1) % Columns;
        const long whole = static_cast<long>(e.time);
        char at[32];
        std::snprintf(at, sizeof at, "%ld:%02ld", whole / 60, whole % 60);
        out += "<text x=\"" + Fixed(left + column * ColumnW, 1) + "\" y=\"" +
               Fixed(PlotH + 10 + row * RowH, 1) + "\">" + number + ". " + XmlEscape(e.what) + " (" +
               std::to_string(e.price) + ") at " + at + "</text>\n";
    }
    out += "</svg>\n";
    return out;
}

bool PacingReport::Write(const std::string& dir, std::string* error) const {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        if (error) *error = "cannot create the report folder " + dir + ": " + ec.message();
        return false;
    }
    const std::pair<const char*, std::string> files[] = {
        {"pacing.csv", Csv()}, {"summary.json", SummaryJson()}, {"pacing.svg", Svg()}};
    for (const auto& [name, text] : files) {
        const std::filesystem::path path = std::filesystem::path(dir) / name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out) {
            if (error) *error = "cannot write " + path.string();
            return false;
        }
    }
    return true;
}

}  // namespace app
