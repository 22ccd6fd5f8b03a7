/*
 * Turns a run through one or more buildings into a CSV of its events, a JSON summary and an SVG
 * chart, and saves the three in a folder. Events carry the index of their building, and the
 * methods that take a building pick out its events by that index and measure from the start time
 * in `buildings`. Write calls Csv, SummaryJson and Svg, which only read the report. Waits and
 * purchase numbers follow the stored order of the events, so that must be the order of time.
 * Indexes count from 0 in memory and from 1 in the CSV and JSON.
 */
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
    // The precision comes from the argument through the star: 2.5 with 3 decimals gives 2.500.
    // Text beyond 63 characters is cut off.
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

// Quotes a field only when it holds a comma, a quote or a line break, as these would otherwise end
// the field or row early. A quote inside is written twice so that it does not close the field.
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\n") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// For text between SVG tags. Each input character is looked at once, so replacements are not
// escaped a second time, but text that is already escaped would be.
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

// The CSV and the JSON both take their words from here, so the two name a kind alike.
const char* KindName(PacingEvent::Kind kind) {
    switch (kind) {
        case PacingEvent::Kind::Purchase:
            return "purchase";
        case PacingEvent::Kind::Tutorial:
            return "tutorial";
        case PacingEvent::Kind::LevelComplete:
            return "complete";
    }
    // Reached only by a value outside the enum, as the switch covers each kind; without it the
    // function could end with no result.
    return "purchase";
}

// "77:58": minutes and seconds of game time.
std::string MinutesSeconds(double seconds) {
    // Cuts off the fraction: 4678.9 s is 4678 whole seconds, 77 minutes and 58 seconds. Minutes
    // run on past an hour, so 6000 s shows as "100:00".
    const long whole = static_cast<long>(seconds);
    char at[32];
    std::snprintf(at, sizeof at, "%ld:%02ld", whole / 60, whole % 60);
    return at;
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

// Looks at the run as a whole: a wait that begins in one building and ends in the next counts in
// full here, while LongestWaitIn splits it at the building's start.
double PacingReport::LongestWaitBetweenPurchases() const {
    double last = 0.0;
    double longest = 0.0;
    for (const PacingEvent& e : events) {
        if (e.kind != PacingEvent::Kind::Purchase) continue;
        longest = std::max(longest, e.time - last);
        last = e.time;
    }
    // Without this a run that got stuck after an early purchase would report only the short waits
    // before it. After everything is bought, the rest of the run is no wait.
    if (!everythingBoughtAt) longest = std::max(longest, gameSeconds - last);
    return longest;
}

// An index that no event carries simply gives 0.
int PacingReport::PurchasesIn(size_t building) const {
    return static_cast<int>(std::count_if(events.begin(), events.end(), [building](const PacingEvent& e) {
        return e.kind == PacingEvent::Kind::Purchase && e.building == building;
    }));
}

// The longest stretch without a purchase inside one building, from its start to its end. Started
// at 600 s, with purchases at 700 and 900 and completed at 1300, it has gaps of 100, 200 and 400,
// so the result is 400. With no purchase it is the whole stay.
double PacingReport::LongestWaitIn(size_t building) const {
    if (building >= buildings.size()) return 0.0;
    const BuildingRun& run = buildings[building];
    // An unfinished building ends where the next one starts, and the last one with the run.
    const double end = run.completedAt                   ? *run.completedAt
                       : building + 1 < buildings.size() ? buildings[building + 1].startedAt
                                                         : gameSeconds;
    double last = run.startedAt;
    double longest = 0.0;
    for (const PacingEvent& e : events) {
        if (e.kind != PacingEvent::Kind::Purchase || e.building != building) continue;
        longest = std::max(longest, e.time - last);
        last = e.time;
    }
    // The stretch after the last purchase counts in each case here, even when everything was
    // bought.
    return std::max(longest, end - last);
}

// Seconds since the building was started, not game time: a start at 600 s and a purchase at 645 s
// give 45. An unknown building and one without purchases both give no value.
std::optional<double> PacingReport::FirstPurchaseIn(size_t building) const {
    if (building >= buildings.size()) return std::nullopt;
    for (const PacingEvent& e : events)
        if (e.kind == PacingEvent::Kind::Purchase && e.building == building)
            return e.time - buildings[building].startedAt;
    return std::nullopt;
}

// A building still under way has no completion time and is not counted.
int PacingReport::BuildingsCompleted() const {
    return static_cast<int>(std::count_if(buildings.begin(), buildings.end(),
                                          [](const BuildingRun& b) { return b.completedAt; }));
}

std::string PacingReport::Csv() const {
    std::string out = "time_s,kind,what,price,currency_after,building\n";
    for (const PacingEvent& e : events) {
        // Each kind of event fills all six columns, so rows stay aligned with the header.
        out += Fixed(e.time, 3) + ',' + KindName(e.kind) + ',' + CsvField(e.what) + ',' +
               std::to_string(e.price) + ',' + std::to_string(e.currencyAfter) + ',' +
               std::to_string(e.building + 1) + '\n';
    }
    return out;
}

std::string PacingReport::SummaryJson() const {
    // Keys appear in the file in the order they are set below, since ordered_json does not sort
    // them.
    nlohmann::ordered_json j;
    j["seed"] = seed;
    j["game_seconds"] = Ms(gameSeconds);
    j["purchases"] = Purchases();
    nlohmann::ordered_json times = nlohmann::ordered_json::array();
    for (const PacingEvent& e : events) {
        nlohmann::ordered_json row;
        row["what"] = e.what;
        row["kind"] = KindName(e.kind);
        row["time_s"] = Ms(e.time);
        // Only purchases have this key; the CSV shows the price column for the other kinds too.
        if (e.kind == PacingEvent::Kind::Purchase) row["price"] = e.price;
        row["building"] = e.building + 1;
        times.push_back(row);
    }
    j["time_to_each"] = times;
    nlohmann::ordered_json played = nlohmann::ordered_json::array();
    // Goes through the buildings and not the events, so one in which nothing was bought still gets
    // its row.
    for (size_t i = 0; i < buildings.size(); ++i) {
        const BuildingRun& b = buildings[i];
        nlohmann::ordered_json row;
        row["building"] = i + 1;
        row["level_index"] = b.levelIndex;
        row["level"] = b.levelId;
        row["started_s"] = Ms(b.startedAt);
        const std::optional<double> first = FirstPurchaseIn(i);
        // null means that nothing was bought, which a 0 would confuse with a purchase right at the
        // start.
        row["first_purchase_after_s"] = first ? nlohmann::ordered_json(Ms(*first)) : nullptr;
        row["completed_s"] = b.completedAt ? nlohmann::ordered_json(Ms(*b.completedAt)) : nullptr;
        // Counted from the building's start, while completed_s above is the time in the run.
        row["completed_after_s"] =
            b.completedAt ? nlohmann::ordered_json(Ms(*b.completedAt - b.startedAt)) : nullptr;
        row["purchases"] = PurchasesIn(i);
        row["longest_wait_between_purchases_s"] = Ms(LongestWaitIn(i));
        row["money_conserved_every_frame"] = b.moneyConservedEveryFrame;
        row["error_lines"] = b.errorLines;
        row["stuck_customers"] = b.stuckCustomers;
        played.push_back(row);
    }
    j["buildings"] = played;
    j["everything_bought_s"] = everythingBoughtAt ? nlohmann::ordered_json(Ms(*everythingBoughtAt)) : nullptr;
    j["longest_wait_between_purchases_s"] = Ms(LongestWaitBetweenPurchases());
    // Hides the member of the same name, so the figures have to be read through this->.
    nlohmann::ordered_json money;
    money["paid_by_customers"] = this->money.paid;
    money["on_piles"] = this->money.onPiles;
    money["in_flight"] = this->money.inFlight;
    money["counted"] = this->money.counted;
    // Only present when it is not 0.
    if (this->money.droppedAtReloads != 0) money["dropped_at_reloads"] = this->money.droppedAtReloads;
    money["adds_up"] = this->money.Conserved();
    money["conserved_every_frame"] = moneyConservedEveryFrame;
    j["money"] = money;
    j["max_counted_customers"] = maxCountedCustomers;
    j["stuck_customers"] = stuckCustomers;
    j["error_lines"] = errorLines;
    // dump throws on text that is not valid UTF-8, so event names and level ids must be.
    return j.dump(2) + "\n";
}

std::string PacingReport::Svg() const {
    // The plot on top; below it a numbered list of the purchases, whose numbers mark the curve.
    constexpr double W = 1200, PlotH = 640, left = 80, right = 30, top = 40, bottom = 60;
    constexpr int Columns = 4;
    // 1090 units between the margins make four columns of 272.5 each.
    constexpr double RowH = 15, ColumnW = (W - left - right) / Columns;
    const int purchases = Purchases();
    // Division rounded up: 9 purchases need (9 + 3) / 4 = 3 rows, and none need 0.
    const int rows = (purchases + Columns - 1) / Columns;
    // The picture grows with the list while the plot keeps its size: 3 rows make 640 + 45 + 20 =
    // 705. Without purchases there is no list and no gap for it.
    const double H = PlotH + (rows > 0 ? rows * RowH + 20 : 0);
    const double plotW = W - left - right, plotH = PlotH - top - bottom;
    const double tMax = std::max(gameSeconds, 1.0);
    // Starts at 1 because the logarithm below needs a value above 0.
    int64_t highest = 1;
    for (const CurrencySample& s : currency) highest = std::max(highest, s.currency);
    // A marker shows the currency just before paying, which can be higher than any sample, so it
    // must count for the scale.
    for (const PacingEvent& e : events) highest = std::max(highest, e.currencyAfter + e.price);
    // Five ticks of a round step (1, 2 or 5 times a power of ten) that reach the highest value.
    // Currency is whole: the step is at least 1.
    double step = std::max(1.0, std::pow(10.0, std::floor(std::log10(static_cast<double>(highest) / 5.0))));
    // For a highest value of 730, a fifth is 146 and the step starts at 100. Five steps of 100
    // reach only 500, five of 200 reach 1000, so the step becomes 200. The factor 10 is needed
    // too: 4000 also starts at 100, where the factor 5 reaches no more than 2500.
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * step * 5.0 >= static_cast<double>(highest)) {
            step *= m;
            // step has just changed, so a further turn would multiply the new value again.
            break;
        }
    const double cMax = step * 5.0;
    auto x = [&](double t) { return left + plotW * t / tMax; };
    // Turned over because SVG's y grows downwards: 0 is drawn at 580, cMax at 40.
    auto y = [&](double c) { return top + plotH * (1.0 - c / cMax); };

    std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Fixed(W, 0) + "\" height=\"" +
                      Fixed(H, 0) + "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"11\">\n";
    out += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    // Finished buildings are named in the title only when there are some.
    out +=
        "<text x=\"" + Fixed(left, 0) + "\" y=\"24\" font-size=\"16\">Currency over game time (seed " +
        std::to_string(seed) + ", " + std::to_string(purchases) + " purchases" +
        (BuildingsCompleted() > 0 ? ", " + std::to_string(BuildingsCompleted()) +
                                        (BuildingsCompleted() == 1 ? " building" : " buildings") + " finished"
                                  : "") +
        ")</text>\n";
    // Axes with a tick every ten minutes (every minute for short runs) and five currency ticks.
    out += "<g stroke=\"#444\">\n<line x1=\"" + Fixed(left, 1) + "\" y1=\"" + Fixed(top + plotH, 1) +
           "\" x2=\"" + Fixed(left + plotW, 1) + "\" y2=\"" + Fixed(top + plotH, 1) + "\"/>\n<line x1=\"" +
           Fixed(left, 1) + "\" y1=\"" + Fixed(top, 1) + "\" x2=\"" + Fixed(left, 1) + "\" y2=\"" +
           Fixed(top + plotH, 1) + "\"/>\n</g>\n";
    // A run of up to 20 minutes gets a label each minute, 21 at most; an hour gets seven, ten
    // minutes apart.
    const double tick = tMax > 1200 ? 600 : 60;
    for (double t = 0; t <= tMax + 1e-9; t += tick) {
        out += "<text x=\"" + Fixed(x(t), 1) + "\" y=\"" + Fixed(top + plotH + 16, 1) +
               "\" text-anchor=\"middle\">" + Fixed(t / 60.0, 0) + " min</text>\n";
    }
    for (int i = 0; i <= 5; ++i) {
        // step is whole, so the labels printed without decimals are exact.
        const double c = step * i;
        out += "<text x=\"" + Fixed(left - 6, 1) + "\" y=\"" + Fixed(y(c) + 4, 1) +
               "\" text-anchor=\"end\">" + Fixed(c, 0) + "</text>\n<line x1=\"" + Fixed(left, 1) +
               "\" y1=\"" + Fixed(y(c), 1) + "\" x2=\"" + Fixed(left + plotW, 1) + "\" y2=\"" +
               Fixed(y(c), 1) + "\" stroke=\"#eee\"/>\n";
    }
    out += "<polyline fill=\"none\" stroke=\"#1f77b4\" stroke-width=\"1.5\" points=\"";
    // Points are joined in stored order, so samples out of order would make the curve run
    // backwards.
    for (const CurrencySample& s : currency)
        out += Fixed(x(s.time), 1) + ',' + Fixed(y(static_cast<double>(s.currency)), 1) + ' ';
    out += "\"/>\n";
    // A building finished: a line across the plot, named at its top.
    for (const PacingEvent& e : events) {
        if (e.kind != PacingEvent::Kind::LevelComplete) continue;
        const double px = x(e.time);
        out += "<line x1=\"" + Fixed(px, 1) + "\" y1=\"" + Fixed(top, 1) + "\" x2=\"" + Fixed(px, 1) +
               "\" y2=\"" + Fixed(top + plotH, 1) +
               "\" stroke=\"#2ca02c\" stroke-width=\"1.5\" stroke-dasharray=\"6 4\"/>\n";
        // Anchored at its end, the text runs left from the line, so a building finished at the
        // very end of the run keeps its name inside the picture.
        out += "<text x=\"" + Fixed(px - 4, 1) + "\" y=\"" + Fixed(top + 12, 1) +
               "\" text-anchor=\"end\" fill=\"#1a6b1a\">" + XmlEscape(e.what) + " at " +
               MinutesSeconds(e.time) + "</text>\n";
    }
    int n = 0;
    for (const PacingEvent& e : events) {
        if (e.kind != PacingEvent::Kind::Purchase) continue;
        // After a purchase for 50 that leaves 150, the marker stands at 200, where the curve was
        // before it fell.
        const double px = x(e.time), py = y(static_cast<double>(e.currencyAfter + e.price));
        // Raised before use, so numbering starts at 1; the marker and its entry in the list share
        // this number.
        const std::string number = std::to_string(++n);
        out += "<circle cx=\"" + Fixed(px, 1) + "\" cy=\"" + Fixed(py, 1) + "\" r=\"3\" fill=\"#d62728\"/>\n";
        // Numbers alternate above and beside their marker, so neighbours overlap less.
        const double ny = n % 2 ? py - 6 : py + 12;
        out += "<text x=\"" + Fixed(px + 3, 1) + "\" y=\"" + Fixed(ny, 1) +
               "\" font-size=\"9\" fill=\"#7a1515\">" + number + "</text>\n";
        // The list fills row by row. Purchase 6 gives 5 / 4 = 1 and 5 % 4 = 1, the second row and
        // second column, at x 352.5 and y 665.
        const int row = (n - 1) / Columns, column = (n - 1) % Columns;
        out += "<text x=\"" + Fixed(left + column * ColumnW, 1) + "\" y=\"" +
               Fixed(PlotH + 10 + row * RowH, 1) + "\">" + number + ". " + XmlEscape(e.what) + " (" +
               std::to_string(e.price) + ") at " + MinutesSeconds(e.time) + "</text>\n";
    }
    out += "</svg>\n";
    return out;
}

// False means that the report is incomplete: the files before the failed one are already written.
// `error` may be null when the reason is not wanted.
bool PacingReport::Write(const std::string& dir, std::string* error) const {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // An existing folder is no error, though create_directories returns false for it.
    if (ec) {
        if (error) *error = "cannot create the report folder " + dir + ": " + ec.message();
        return false;
    }
    // Built in full before a file is opened, so no old report is emptied if one of them throws.
    const std::pair<const char*, std::string> files[] = {
        {"pacing.csv", Csv()}, {"summary.json", SummaryJson()}, {"pacing.svg", Svg()}};
    for (const auto& [name, text] : files) {
        const std::filesystem::path path = std::filesystem::path(dir) / name;
        // Binary mode keeps line ends as a single \n on systems that would otherwise translate
        // them, so the bytes are the same everywhere.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
        // Must come before the test: the last bytes may reach the disk only now, and a failure
        // then would go unseen.
        out.close();
        if (!out) {
            if (error) *error = "cannot write " + path.string();
            return false;
        }
    }
    return true;
}

}  // namespace app
