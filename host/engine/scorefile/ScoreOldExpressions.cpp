/*
 * Reads and writes the score file's list of older expressions: each one is a record keyed by its
 * measure that holds a definition, a position and a staff or staff list. An expression may also
 * have individual positions, stored as separate placement records that a per-measure identifier
 * ties to it. Reading appends each expression to its measure and then its positions, taking
 * identifiers from one Identifiers cache shared by the whole list. Writing lists only what the
 * reader would rebuild and puts every other difference under "settings". It saves each listed
 * record into base, so the next one is judged against what the reader would have made by then.
 */
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "FXRecords.h"
#include "RecordFields.h"
#include "ScoreExpressionMembers.h"
#include "ScoreFormat.h"
#include "StructJson.h"

namespace fxengine {
namespace {

constexpr const char* kMeasure = "measure";
constexpr const char* kStaff = "staff";
constexpr const char* kStaffList = "staffList";
constexpr const char* kDefinition = "definition";
constexpr const char* kPosition = "position";
constexpr const char* kPositions = "positions";
constexpr const char* kOffsets = "offsets";
constexpr const char* kSettings = "settings";

constexpr EXTAG kExpressionTag = EDTOldScoreExpression_TAG;
constexpr EXTAG kPlacementTag = EDTSeparatePlacement_TAG;
// The flags: the staff or staff list in the low ten bits, a single staff, individual positions.
constexpr utwobyte kStaffBits = 0x03FF;
constexpr utwobyte kSingleStaff = 0x1000;
constexpr utwobyte kIndividual = 0x0800;
// Measures are read from 1 up to this value, and the writer skips records keyed outside that
// range.
constexpr std::int64_t kLastMeasure = 0x7FFF;

// The highest identifier among the older expressions of each measure, worked out once a measure and kept
// as expressions are added: the next individual positions of a measure get the one above it.
class Identifiers {
public:
    explicit Identifiers(const RecordStore& records) : m_records(records) {}

    // One above the measure's highest, 1 when there is none; 0 when none is left.
    twobyte Next(std::uint32_t measure) {
        // Example: a measure whose highest is 4 gives 5. A measure already at INT16_MAX gives 0,
        // which ReadOne reports as no identifier left.
        const twobyte highest = Highest(measure);
        return highest < INT16_MAX ? static_cast<twobyte>(highest + 1) : 0;
    }
    void Added(std::uint32_t measure, twobyte identifier) {
        // Highest is evaluated before try_emplace and caches the measure itself, so try_emplace
        // finds that entry and only the max can raise it; an identifier of 0 or lower leaves it as
        // it was.
        twobyte& highest = m_highest.try_emplace(measure, Highest(measure)).first->second;
        highest = std::max(highest, identifier);
    }

private:
    twobyte Highest(std::uint32_t measure) {
        if (const auto known = m_highest.find(measure); known != m_highest.end()) {
            return known->second;
        }
        twobyte highest = 0;
        // Scans the measure's expressions in key order from its first instance and stops at the
        // first key of another measure. Records of another size are passed over, and because the
        // scan starts at 0, a negative identifier never lowers the result.
        m_records.ForEachFrom(
            kExpressionTag, {.number = measure}, [&](const RecordKey& key, const RecordBytes& bytes) {
                if (key.number != measure) {
                    return false;
                }
                if (bytes.size() == sizeof(EDTOldScoreExpression)) {
                    highest = std::max(highest, ReadRecord<EDTOldScoreExpression>(bytes).positionIdentifier);
                }
                return true;
            });
        // Cached so later calls don't rescan. The store is not watched afterwards, so every record
        // made must be reported through Added.
        m_highest.emplace(measure, highest);
        return highest;
    }

    const RecordStore& m_records;
    std::map<std::uint32_t, twobyte> m_highest;
};

bool ReadOffsets(JsonValue value, const JsonPlace& place, JsonReader& reader,
                 EDTSeparatePlacement& placement) {
    // Both numbers must fit a signed 16-bit value. The vertical one is read only when the
    // horizontal one succeeded, so at most one failure is reported, and placement changes only on
    // success.
    if (!reader.IsArray(value, place, 2) || value.Size() != 2) {
        return reader.Fail(place, "expected [horizontal, vertical]");
    }
    const auto x = reader.Integer(value[0], ElementPlace(place, 0), INT16_MIN, INT16_MAX);
    const auto y = x ? reader.Integer(value[1], ElementPlace(place, 1), INT16_MIN, INT16_MAX) : std::nullopt;
    if (!y) {
        return false;
    }
    placement.xOffset = static_cast<twobyte>(*x);
    placement.yOffset = static_cast<twobyte>(*y);
    return true;
}

// The individual positions of an expression, appended to its measure under the identifier.
bool ReadPositions(JsonValue value, const JsonPlace& place, JsonReader& reader, std::uint32_t measure,
                   twobyte identifier, RecordStore& records) {
    // Each placement is appended to the measure in listed order. A failure partway leaves the
    // placements already made in the store.
    if (!reader.IsArray(value, place, scorelimits::kListed)) {
        return false;
    }
    for (std::size_t index = 0; index < value.Size(); ++index) {
        const JsonPlace element = ElementPlace(place, index);
        if (!reader.IsObject(value[index], element) ||
            !reader.OnlyMembers(value[index], element, {kStaff, kOffsets})) {
            return false;
        }
        const auto staffValue = reader.Required(value[index], element, kStaff);
        // Staff must be at least 1, because the writer treats a placement with staff below 1 as
        // one the reader did not make.
        const auto staff = staffValue
                               ? reader.Integer(*staffValue, MemberPlace(element, kStaff), 1, INT16_MAX)
                               : std::nullopt;
        const auto offsets = staff ? reader.Required(value[index], element, kOffsets) : std::nullopt;
        EDTSeparatePlacement placement{};
        if (!offsets || !ReadOffsets(*offsets, MemberPlace(element, kOffsets), reader, placement)) {
            return false;
        }
        placement.staff = static_cast<twobyte>(*staff);
        placement.identifier = identifier;
        RecordKey key{.number = measure, .inci = kUnassigned};
        if (!records.Create(kPlacementTag, key, RecordBytesOf(placement))) {
            return reader.Fail(element, "no instance is left in measure " + std::to_string(measure));
        }
    }
    return true;
}

// Measure, definition and position are checked against their ranges; staff, staffList, positions
// and settings are the only other members allowed.
bool ReadOne(JsonValue value, const JsonPlace& place, JsonReader& reader, Identifiers& identifiers,
             RecordStore& records) {
    static constexpr const char* kNames[] = {kMeasure, kDefinition, kPosition};
    static constexpr std::int64_t kRanges[][2] = {
        {1, kLastMeasure}, {INT16_MIN, INT16_MAX}, {INT16_MIN, INT16_MAX}};
    std::int64_t values[3]{};
    if (!reader.IntegerMembers(value, place, kNames, kRanges, values,
                               {kStaff, kStaffList, kPositions, kSettings})) {
        return false;
    }
    const auto staff = JsonReader::Optional(value, kStaff);
    const auto list = JsonReader::Optional(value, kStaffList);
    // Exactly one of the two must be present; both or neither fail.
    if (staff.has_value() == list.has_value()) {
        return reader.Fail(place, "expected either \"staff\" or \"staffList\"");
    }
    // A single staff runs from 1 and a staff list from 0, both up to 1023 so they fit the low ten
    // bits. Example: staff 3 gives flags 0x1003, and staff list 3 gives 0x0003.
    const auto number = reader.Integer(
        staff ? *staff : *list, MemberPlace(place, staff ? kStaff : kStaffList), staff ? 1 : 0, kStaffBits);
    if (!number) {
        return false;
    }
    const auto measure = static_cast<std::uint32_t>(values[0]);
    const auto staffOrList = static_cast<utwobyte>(*number | (staff ? kSingleStaff : 0));
    EDTOldScoreExpression expr{};
    expr.definition = static_cast<twobyte>(values[1]);
    expr.position = static_cast<twobyte>(values[2]);
    expr.flags = staffOrList;
    const auto positions = JsonReader::Optional(value, kPositions);
    twobyte identifier = 0;
    if (positions) {
        // The identifier is only reserved here; it is registered through Added after Create
        // succeeds.
        identifier = identifiers.Next(measure);
        if (identifier == 0) {
            return reader.Fail(MemberPlace(place, kPositions),
                               "no identifier is left in measure " + std::to_string(measure));
        }
        expr.flags = static_cast<utwobyte>(expr.flags | kIndividual);
        expr.positionIdentifier = identifier;
    }
    RecordBytes bytes = RecordBytesOf(expr);
    if (const auto settings = JsonReader::Optional(value, kSettings)) {
        const JsonPlace settingsPlace = MemberPlace(place, kSettings);
        if (!reader.IsObject(*settings, settingsPlace)) {
            return false;
        }
        // Definition and position have their own members, and the positions supply
        // positionIdentifier, so naming any of them again in settings is refused.
        for (const char* named : {kDefinition, kPosition}) {
            if (JsonReader::Optional(*settings, named)) {
                return reader.Fail(settingsPlace, Quoted(named) + " is given outside the settings");
            }
        }
        if (positions && JsonReader::Optional(*settings, "positionIdentifier")) {
            return reader.Fail(settingsPlace, "\"positionIdentifier\" is given by the positions");
        }
        if (!StructChangesFromJson(LayoutOf<EDTOldScoreExpression>(), *settings, settingsPlace, reader,
                                   bytes)) {
            return false;
        }
        // Settings may change other flag bits, but not the staff bits or the single-staff bit the
        // members gave, and not clear the individual bit that positions need.
        const auto flags = ReadRecord<EDTOldScoreExpression>(bytes).flags;
        if ((flags & (kStaffBits | kSingleStaff)) != staffOrList ||
            (positions && (flags & kIndividual) == 0)) {
            return reader.Fail(settingsPlace, "the flags name another staff, staff list or placement");
        }
    }
    // Without positions, settings may set an identifier, so the identifier actually stored is the
    // one registered; this keeps later Next results above it.
    const twobyte kept = ReadRecord<EDTOldScoreExpression>(bytes).positionIdentifier;
    RecordKey key{.number = measure, .inci = kUnassigned};
    if (!records.Create(kExpressionTag, key, std::move(bytes))) {
        return reader.Fail(place, "no instance is left in measure " + std::to_string(measure));
    }
    identifiers.Added(measure, kept);
    // Positions are read only after the expression exists, so a failure in them leaves the
    // expression stored.
    FlagMeasureHasExpressions(records, measure);
    return !positions ||
           ReadPositions(*positions, MemberPlace(place, kPositions), reader, measure, identifier, records);
}

// The individual positions the reader makes for an expression of the measure with this identifier: the
// records from the next appended instance on that carry it, without other words.
std::vector<std::pair<RecordKey, const RecordBytes*>> PositionsOf(const RecordStore& records,
                                                                  const RecordStore& base,
                                                                  std::uint32_t measure, twobyte identifier) {
    std::vector<std::pair<RecordKey, const RecordBytes*>> found;
    // Starts at the instance the reader would give the next placement of the measure in base and
    // walks consecutive instances. It stops at the first missing, wrongly sized or non-matching
    // one; with no instance left, nothing is found. A staff below 1 or a nonzero word8 or word10
    // cannot come from ReadPositions, which sets only staff and offsets.
    const auto first = AppendedInci(base, kPlacementTag, measure);
    for (std::uint32_t inci = first ? *first : kUnassigned; inci < kUnassigned; ++inci) {
        const RecordKey key{.number = measure, .inci = static_cast<std::uint16_t>(inci)};
        const RecordBytes* bytes = records.Find(kPlacementTag, key);
        if (!bytes || bytes->size() != sizeof(EDTSeparatePlacement)) {
            break;
        }
        const auto placement = ReadRecord<EDTSeparatePlacement>(*bytes);
        if (placement.identifier != identifier || placement.staff < 1 || placement.word8 != 0 ||
            placement.word10 != 0) {
            break;
        }
        found.emplace_back(key, bytes);
    }
    return found;
}

}  // namespace

bool ReadOldPlaced(JsonValue value, const JsonPlace& place, JsonReader& reader, RecordStore& records) {
    if (!reader.IsArray(value, place, scorelimits::kRecords)) {
        return false;
    }
    // One Identifiers serves the whole list, so two expressions of one measure that have positions
    // get consecutive identifiers. Reading stops at the first failing element, and earlier ones
    // stay in records.
    Identifiers identifiers(records);
    for (std::size_t index = 0; index < value.Size(); ++index) {
        if (!ReadOne(value[index], ElementPlace(place, index), reader, identifiers, records)) {
            return false;
        }
    }
    return true;
}

Json OldPlacedToWrite(const RecordStore& records, RecordStore& base) {
    Json listed = Json::array();
    // A measure's expressions are listed while their instances follow on from 0: the reader appends them.
    std::map<std::uint32_t, std::uint32_t> nextInci;
    // Identifiers are counted from base, which this function fills as it goes, so Next gives what
    // the reader would assign at that point.
    Identifiers identifiers(base);
    records.ForEachFrom(kExpressionTag, {}, [&](const RecordKey& key, const RecordBytes& bytes) {
        auto [next, added] = nextInci.try_emplace(key.number, 0);
        const auto expr = bytes.size() == sizeof(EDTOldScoreExpression)
                              ? ReadRecord<EDTOldScoreExpression>(bytes)
                              : EDTOldScoreExpression{};
        const bool single = (expr.flags & kSingleStaff) != 0;
        const int staffOrList = expr.flags & kStaffBits;
        // Skipped are records with a nonzero second key, an out-of-range measure, a wrong size, an
        // instance that doesn't follow the last listed one, or a single staff of 0. Example:
        // instances 0, 1 and 3 list 0 and 1, and 3 is skipped.
        if (key.second != 0 || key.number < 1 || key.number > kLastMeasure ||
            bytes.size() != sizeof(EDTOldScoreExpression) || key.inci != next->second ||
            (single && staffOrList == 0)) {
            // Set above kUnassigned so that no later instance of this measure is listed, since
            // after a gap the reader's appended instances would not land on the stored keys.
            next->second = kUnassigned + 1;
            return true;
        }
        ++next->second;
        // made is the record ReadOne builds from the listed members, with other fields zero;
        // whatever bytes holds beyond it becomes settings.
        EDTOldScoreExpression made{};
        made.definition = expr.definition;
        made.position = expr.position;
        made.flags = static_cast<utwobyte>(expr.flags & (kStaffBits | kSingleStaff));
        Json element = Json::object();
        element[kMeasure] = key.number;
        element[single ? kStaff : kStaffList] = staffOrList;
        element[kDefinition] = expr.definition;
        element[kPosition] = expr.position;
        std::vector<std::pair<RecordKey, const RecordBytes*>> positions;
        // Positions are listed only when the stored identifier is the one the reader would hand
        // out now. Otherwise the individual bit and identifier stay in settings, which ReadOne
        // accepts when positions are absent.
        const bool individual = (expr.flags & kIndividual) != 0 && expr.positionIdentifier > 0 &&
                                expr.positionIdentifier == identifiers.Next(key.number);
        if (individual) {
            positions = PositionsOf(records, base, key.number, expr.positionIdentifier);
            made.flags = static_cast<utwobyte>(made.flags | kIndividual);
            made.positionIdentifier = expr.positionIdentifier;
            Json listedPositions = Json::array();
            for (const auto& [at, placed] : positions) {
                const auto placement = ReadRecord<EDTSeparatePlacement>(*placed);
                listedPositions.push_back(
                    Json{{kStaff, placement.staff},
                         {kOffsets, Json::array({placement.xOffset, placement.yOffset})}});
            }
            element[kPositions] = std::move(listedPositions);
        }
        if (Json settings =
                StructChangesToJson(LayoutOf<EDTOldScoreExpression>(), bytes, RecordBytesOf(made));
            !settings.empty()) {
            element[kSettings] = std::move(settings);
        }
        listed.push_back(std::move(element));
        // The stored identifier is registered whether or not positions were listed, as ReadOne
        // registers the stored one either way.
        identifiers.Added(key.number, expr.positionIdentifier);
        RecordKey same = key;
        // Base gets the document's own bytes at the same key, matching what the reader plus
        // settings would rebuild.
        base.Save(kExpressionTag, same, bytes);
        FlagMeasureHasExpressions(base, key.number);
        for (const auto& [at, placed] : positions) {
            RecordKey placedKey = at;
            base.Save(kPlacementTag, placedKey, *placed);
        }
        return true;
    });
    return listed;
}

}  // namespace fxengine
