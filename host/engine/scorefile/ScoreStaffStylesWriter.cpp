/*
 * Writes the styles and style assignments that base lacks as score file items. It uses shorthand
 * members only where reading them back makes the document's bytes exactly. Each item written is
 * also applied to base as the reader would apply it, so later items compare against what the
 * reader will have by then. A style's fields that the shorthand does not rebuild go into settings.
 * An assignment the shorthand cannot express is skipped and left to the records section.
 */
#include <algorithm>
#include <iterator>
#include <tuple>
#include <utility>
#include <vector>

#include "RecordFields.h"
#include "ScoreFormat.h"
#include "ScoreNamePositions.h"
#include "ScoreStaffStyles.h"
#include "ScoreTexts.h"
#include "StructJson.h"
#include "platform/TextEncoding.h"

namespace fxengine {
namespace {

// The style's name when the record holds exactly a text and its terminator, then zeros.
std::optional<std::u16string> StyleName(const EDTStaffStyle2012& record) {
    // A name counts only if a terminator is found and all units after it are zero. A record with
    // no zero unit gives nothing, as does one with a non-zero unit past the first terminator.
    const auto* end = std::find(std::begin(record.name), std::end(record.name), eUniChar16{0});
    const bool zeros = std::all_of(end, std::end(record.name), [](eUniChar16 unit) { return unit == 0; });
    if (end == std::end(record.name) || !zeros) {
        return std::nullopt;
    }
    std::u16string name(std::begin(record.name), end);
    // A name that cannot be converted to UTF-8 cannot be written as text.
    return platform::text::toUtf8(name) ? std::optional(std::move(name)) : std::nullopt;
}

// The text of the name block when the reader makes it now; made in names, as the reader will make it.
std::optional<std::u16string> FreshName(const RecordStore& document, RecordStore& names, twobyte block) {
    // names grows as each name is made, so the abbreviation is checked against the numbers that
    // follow the full name, as the reader would give them.
    auto name =
        FreshShorthandBlockText(document, names, static_cast<std::uint32_t>(block), scorelimits::kName);
    if (name) {
        CreateShorthandBlock(names, *name);
    }
    return name;
}

// The style as its item, applied to base as the reader applies it.
Json StyleToJson(const DocumentContent& document, DocumentContent& base, const RecordKey& key,
                 const RecordBytes& bytes) {
    const auto record = ReadRecord<EDTStaffStyle2012>(bytes);
    StyleShorthand style{.style = static_cast<twobyte>(key.number)};
    Json item{{"style", key.number}};
    if (auto name = StyleName(record); name && !name->empty()) {
        item["name"] = *platform::text::toUtf8(*name);
        style.name = std::move(*name);
    }
    // names is a copy of base used only to try the numbers. ApplyStyleNames below makes the same
    // texts on base itself.
    RecordStore names = base.records;
    for (const auto& [member, block, text] :
         {std::tuple{"fullName", record.fullNameText, &style.fullName},
          std::tuple{"abbreviation", record.abbrNameText, &style.abbreviation}}) {
        *text = FreshName(document.records, names, block);
        if (*text) {
            item[member] = *platform::text::toUtf8(**text);
        }
    }
    for (const auto& [member, tag, position] :
         {std::tuple{"fullNamePosition", kStyleFullNamePositionTag, &style.fullNamePosition},
          std::tuple{"abbreviationPosition", kStyleAbbrNamePositionTag, &style.abbreviationPosition}}) {
        const RecordBytes* own = document.records.Find(tag, {.number = key.number});
        // A position is written only where base lacks one under this number and NamePositionToJson
        // can express it.
        auto written =
            own && !base.records.Find(tag, {.number = key.number}) ? NamePositionToJson(*own) : std::nullopt;
        if (written) {
            item[member] = std::move(*written);
            *position = *own;
        }
    }
    // The dereference relies on each name having passed the fresh-number check on a copy of base,
    // in the same order.
    const RecordBytes made = *ApplyStyleNames(base.records, style);
    // Any field where the document's record differs from the rebuilt one, such as a changed use
    // mask or block number, becomes a settings change.
    if (Json settings = StructChangesToJson(LayoutOf<EDTStaffStyle2012>(), bytes, made); !settings.empty()) {
        item["settings"] = std::move(settings);
    }
    RecordKey at = key;
    // The document's bytes replace those ApplyStyleNames saved, matching what the reader saves
    // once settings are applied.
    base.records.Save(EDTStaffStyle2012_TAG, at, bytes);
    return item;
}

}  // namespace

void WriteStyles(const DocumentContent& document, DocumentContent& base, Json& file) {
    std::vector<std::pair<RecordKey, RecordBytes>> styles;
    document.records.ForEachFrom(
        EDTStaffStyle2012_TAG, {}, [&](const RecordKey& key, const RecordBytes& bytes) {
            // Only styles the reader accepts are kept: numbers 1..INT16_MAX, instance 0, full
            // record size, and absent from base.
            if (key.number >= 1 && key.number <= INT16_MAX && key.inci == 0 &&
                bytes.size() == sizeof(EDTStaffStyle2012) && !base.records.Find(EDTStaffStyle2012_TAG, key)) {
                styles.emplace_back(key, bytes);
            }
            return true;
        });
    Json list = Json::array();
    for (const auto& [key, bytes] : styles) {
        list.push_back(StyleToJson(document, base, key, bytes));
    }
    if (!list.empty()) {
        file["styles"] = std::move(list);
    }
}

void WriteStyleAssignments(const DocumentContent& document, DocumentContent& base, Json& file) {
    std::vector<std::pair<RecordKey, RecordBytes>> assignments;
    document.records.ForEachFrom(
        EDTStaffStyleAssign_TAG, {}, [&](const RecordKey& key, const RecordBytes& bytes) {
            if (bytes.size() == sizeof(EDTStaffStyleAssign) && key.number >= 1 && key.number <= INT16_MAX &&
                !base.records.Find(EDTStaffStyleAssign_TAG, key)) {
                assignments.emplace_back(key, bytes);
            }
            return true;
        });
    const auto place = [](twobyte measure, fourbyte position) {
        return Json::array({measure, position == kMeasureEnd ? Json("end") : Json(position)});
    };
    Json list = Json::array();
    for (const auto& [key, bytes] : assignments) {
        const auto record = ReadRecord<EDTStaffStyleAssign>(bytes);
        const RecordBytes made = RecordBytesOf(AssignmentRecord(
            record.style, record.startMeasure, record.startPosition, record.endMeasure, record.endPosition));
        // Written only when the rebuilt record matches byte for byte (so the words between style
        // and start are zero), the style is positive, the staff is in base, and the instance is
        // the one the reader would append next.
        if (record.style < 1 || made != bytes ||
            !base.records.Find(EDTStaffSpec2012_TAG, {.number = key.number}) ||
            AppendedInci(base.records, EDTStaffStyleAssign_TAG, key.number) != key.inci) {
            continue;
        }
        list.push_back(Json{{"staff", key.number},
                            {"style", record.style},
                            {"from", place(record.startMeasure, record.startPosition)},
                            {"to", place(record.endMeasure, record.endPosition)}});
        RecordKey at = key;
        // Saving to base as each item is written makes AppendedInci give the next instance for the
        // staff's following assignment.
        base.records.Save(EDTStaffStyleAssign_TAG, at, bytes);
        // Marks the staff in base as the reader will mark it.
        MarkStaffAssigned(base.records, key.number);
    }
    if (!list.empty()) {
        file["styleAssignments"] = std::move(list);
    }
}

}  // namespace fxengine
