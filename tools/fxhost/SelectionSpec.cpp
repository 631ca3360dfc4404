#include "SelectionSpec.h"

#include <cmath>
#include <cstdlib>
#include <regex>

namespace {

constexpr TimeEdu32 kMeasureEnd = 0x7FFFFFFF;

bool ParseNumber(const std::string& text, long max, long& value) {
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    value = std::strtol(text.c_str(), nullptr, 10);
    return value >= 1 && value <= max;
}

std::optional<MeasurePoint> ParsePoint(const std::string& text, std::string& error) {
    static const std::regex kPoint(R"((\d+)(?::(\d+(?:\.\d+)?))?)");
    std::smatch match;
    long measure = 0;
    if (!std::regex_match(text, match, kPoint) || !ParseNumber(match[1].str(), 32767, measure)) {
        error = "'" + text + "' is not a measure (a number from 1, optionally :beat)";
        return std::nullopt;
    }
    MeasurePoint point{static_cast<twobyte>(measure), 0};
    if (match[2].matched) {
        point.beat = std::strtod(match[2].str().c_str(), nullptr);
        if (point.beat < 1 || point.beat > 64) {
            error = "beat " + match[2].str() + " of measure " + match[1].str() + " is out of range";
            return std::nullopt;
        }
    }
    return point;
}

}  // namespace

std::optional<SelectionSpec> ParseMeasures(const std::string& text, std::string& error) {
    const auto dash = text.find('-');
    const std::string firstText = text.substr(0, dash);
    const std::string lastText = dash == std::string::npos ? firstText : text.substr(dash + 1);
    const auto first = ParsePoint(firstText, error);
    const auto last = first ? ParsePoint(lastText, error) : std::nullopt;
    if (!first || !last) {
        return std::nullopt;
    }
    if (last->measure < first->measure ||
        (last->measure == first->measure && last->beat != 0 && last->beat < first->beat)) {
        error = "the selection '" + text + "' ends before it starts";
        return std::nullopt;
    }
    SelectionSpec spec;
    spec.first = *first;
    spec.last = *last;
    return spec;
}

bool ParseStaves(const std::string& text, SelectionSpec& spec, std::string& error) {
    const auto dash = text.find('-');
    long first = 0;
    long last = 0;
    if (!ParseNumber(text.substr(0, dash), 32767, first) ||
        !ParseNumber(dash == std::string::npos ? text : text.substr(dash + 1), 32767, last) || last < first) {
        error = "'" + text + "' is not a staff range such as 1-2";
        return false;
    }
    spec.firstStaff = static_cast<twobyte>(first);
    spec.lastStaff = static_cast<twobyte>(last);
    return true;
}

std::optional<EREGION> ToRegion(const SelectionSpec& spec,
                                const std::function<TimeEdu32(twobyte)>& beatLength, twobyte staffCount,
                                std::string& error) {
    const twobyte lastStaff = spec.lastStaff == 0 ? staffCount : spec.lastStaff;
    if (spec.firstStaff > staffCount || lastStaff > staffCount) {
        error = "the score has " + std::to_string(staffCount) + " staves";
        return std::nullopt;
    }
    const TimeEdu32 firstBeat = beatLength(spec.first.measure);
    const TimeEdu32 lastBeat = beatLength(spec.last.measure);
    if (firstBeat == 0 || lastBeat == 0) {
        error = "the score has no measure " +
                std::to_string(firstBeat == 0 ? spec.first.measure : spec.last.measure);
        return std::nullopt;
    }
    EREGION region{};
    region.start = {0, spec.firstStaff, spec.first.measure, 0};
    region.end = {0, lastStaff, spec.last.measure, kMeasureEnd};
    if (spec.first.beat > 0) {
        region.start.position = static_cast<TimeEdu32>(std::lround((spec.first.beat - 1) * firstBeat));
    }
    // A last beat selects up to the end of that beat.
    if (spec.last.beat > 0) {
        region.end.position = static_cast<TimeEdu32>(std::lround(spec.last.beat * lastBeat)) - 1;
    }
    return region;
}
