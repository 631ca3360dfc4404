/*
 * Turns command-line text such as "3:2.5-5" and "1-2" into a SelectionSpec, then into an EREGION
 * of EDU positions. ParseMeasures and ParseStaves check only syntax and ranges that hold for any
 * score. ToRegion checks the selection against the score itself. It is given a callback with each
 * measure's beat count and beat length, and the score's staff count. A point written without a
 * beat keeps beat 0, which ToRegion reads as the measure's start for the first point and as its
 * end for the last.
 */
#include "SelectionSpec.h"

#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <sstream>
#include <string_view>

namespace {

// Position given to a last point written without a beat: the largest value a signed 32-bit
// position holds.
constexpr TimeEdu32 kMeasureEnd = 0x7FFFFFFF;
// Highest beat ParsePoint accepts; whether the beat fits its measure is checked later, in
// PositionInMeasure.
constexpr double kMaxBeat = 64;

bool ParseNumber(std::string_view text, long max, long& value) {
    // The five-digit limit keeps strtol far from overflow; "0" fails the range check, while "-1"
    // and "+1" fail here on their sign.
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return false;
    }
    value = std::strtol(std::string(text).c_str(), nullptr, 10);
    return value >= 1 && value <= max;
}

// A beat: digits, optionally a point and more digits ("2", "2.5"). Read by hand, in one pass, so that no
// length of input costs more than its characters.
bool IsBeat(std::string_view text) {
    const auto point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    // Without a point only the whole part is checked; "2." and ".5" fail because one side of the
    // point is empty.
    const std::string_view fraction = point == std::string_view::npos ? "1" : text.substr(point + 1);
    const auto allDigits = [](std::string_view part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    return allDigits(whole) && allDigits(fraction);
}

std::optional<MeasurePoint> ParsePoint(const std::string& text, std::string& error) {
    const auto colon = text.find(':');
    const std::string_view measureText = std::string_view(text).substr(0, colon);
    long measure = 0;
    // Measures run from 1 to 32767, so the cast to twobyte below keeps the value.
    if (!ParseNumber(measureText, 32767, measure) ||
        (colon != std::string::npos && !IsBeat(std::string_view(text).substr(colon + 1)))) {
        error = "'" + text + "' is not a measure (a number from 1, optionally :beat)";
        return std::nullopt;
    }
    // Beat 0 marks a point given without a beat; a written beat is at least 1.
    MeasurePoint point{static_cast<twobyte>(measure), 0};
    if (colon != std::string::npos) {
        const std::string beatText = text.substr(colon + 1);
        point.beat = std::strtod(beatText.c_str(), nullptr);
        if (point.beat < 1 || point.beat > kMaxBeat) {
            error = "beat " + beatText + " of measure " + std::string(measureText) + " is out of range";
            return std::nullopt;
        }
    }
    return point;
}

// A beat as a musician writes it: "4", "2.5", "3.9999332".
std::string BeatText(double beat) {
    std::ostringstream text;
    text << std::setprecision(15) << beat;
    return text.str();
}

// Where a point lies in its measure, in whole EDU: a range's start at the start of its beat, its end at the
// last EDU of its beat. Nothing, with the reason, when that is not inside the measure: a beat past the
// measure's last, or a start so close to the measure's end that it rounds to the end.
std::optional<TimeEdu32> PositionInMeasure(const MeasurePoint& point, const MeasureTime& time, bool start,
                                           std::string& error) {
    if (point.beat == 0) {
        return start ? 0 : kMeasureEnd;
    }
    const auto beats = static_cast<double>(time.beats);
    // In a 4-beat measure a start may lie anywhere below beat 5, such as 4.5, but an end only up
    // to beat 4, since an end covers its whole beat.
    if (start ? point.beat >= beats + 1 : point.beat > beats) {
        error = "beat " + BeatText(point.beat) + " lies past the end of measure " +
                std::to_string(point.measure) + ", which has " + std::to_string(time.beats) + " beats";
        return std::nullopt;
    }
    const long long duration = static_cast<long long>(time.beatLength) * time.beats;
    // With beatLength 1024 and 4 beats, a start of 2.5 gives round(1.5*1024)=1536. An end of 4
    // gives 4096-1=4095, the measure's last EDU. A start of 4.9999 rounds to 4096, equal to the
    // duration, and is refused below.
    const long long position = start ? std::llround((point.beat - 1) * time.beatLength)
                                     : std::llround(point.beat * time.beatLength) - 1;
    if (position < 0 || position >= duration) {
        error = "beat " + BeatText(point.beat) + " of measure " + std::to_string(point.measure) +
                " rounds to the measure's end (positions are whole EDU); a selection starts before it";
        return std::nullopt;
    }
    return static_cast<TimeEdu32>(position);
}

}  // namespace

std::optional<SelectionSpec> ParseMeasures(const std::string& text, std::string& error) {
    const auto dash = text.find('-');
    const std::string firstText = text.substr(0, dash);
    const std::string lastText = dash == std::string::npos ? firstText : text.substr(dash + 1);
    const auto first = ParsePoint(firstText, error);
    // The last point is parsed only when the first succeeded, so error keeps the first point's
    // reason.
    const auto last = first ? ParsePoint(lastText, error) : std::nullopt;
    if (!first || !last) {
        return std::nullopt;
    }
    // A last point without a beat means the end of its measure, so it cannot end before any beat
    // there; equal points are accepted.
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
    // A single number such as "3" selects that staff alone, since first and last are both read
    // from the whole text.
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
                                const std::function<MeasureTime(twobyte)>& measureTime, twobyte staffCount,
                                std::string& error) {
    // A lastStaff of 0 stands for the score's last staff.
    const twobyte lastStaff = spec.lastStaff == 0 ? staffCount : spec.lastStaff;
    if (spec.firstStaff > staffCount || lastStaff > staffCount) {
        error = "the score has " + std::to_string(staffCount) + " staves";
        return std::nullopt;
    }
    const MeasureTime first = measureTime(spec.first.measure);
    const MeasureTime last = measureTime(spec.last.measure);
    // A beatLength of 0 from the callback is taken to mean the score has no such measure.
    if (first.beatLength == 0 || last.beatLength == 0) {
        error = "the score has no measure " +
                std::to_string(first.beatLength == 0 ? spec.first.measure : spec.last.measure);
        return std::nullopt;
    }
    const auto start = PositionInMeasure(spec.first, first, true, error);
    // The end is computed only after the start succeeds, so error holds the start's reason when
    // both would fail.
    const auto end = start ? PositionInMeasure(spec.last, last, false, error) : std::nullopt;
    if (!end) {
        return std::nullopt;
    }
    EREGION region{};
    region.start = {0, spec.firstStaff, spec.first.measure, *start};
    region.end = {0, lastStaff, spec.last.measure, *end};
    return region;
}
