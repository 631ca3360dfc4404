/*
 * Builds the lines for names in the change list: the full and abbreviated names of staves, staff
 * styles and staff groups, and each staff style's own name. Track indexes the changed records of
 * staves, styles, groups, text blocks and name texts by number. A name is followed from the
 * owner's record to a text block number, from the block to a text number, and from there to the
 * text's units, with each hop read on the side asked for. Numbers and Groups walk the current
 * document and add the changed numbers, so removed owners are compared too. Lines come for staves
 * first, then styles, then groups, each in ascending number.
 */
#include "StaffNameChanges.h"

#include <optional>
#include <set>

#include "ChangedRecords.h"
#include "FXFunctions.h"
#include "FXRecords.h"
#include "GroupChanges.h"

namespace {

using Bytes = RecordBytesRead;
using Changed = ChangedRecords;

constexpr EXTAG kNameTextTag = 'txbl';
constexpr std::size_t kFullNameOffset = offsetof(EDTStaffSpec2012, fullNameText);
constexpr std::size_t kAbbrNameOffset = offsetof(EDTStaffSpec2012, abbrNameText);
constexpr std::size_t kStyleNameOffset = offsetof(EDTStaffStyle2012, name);
constexpr std::size_t kGroupFullNameOffset = offsetof(EDTGroupSpec, fullNameText);
constexpr std::size_t kGroupAbbrNameOffset = offsetof(EDTGroupSpec, abbrNameText);

// The changed records of one call, each map keyed by a record's number; a number missing from a
// map is read from the document by ReadChangedRecord.
struct Tracked {
    Changed staves;
    Changed styles;
    Changed groups;  // by list x 0x10000 + group
    Changed blocks;
    Changed texts;
};

// The list goes in the high 16 bits and the group in the low ones. List 1, group 3 gives 0x10003,
// which StaffNameLines splits back with >> 16 and & 0xFFFF.
ufourbyte GroupKey(ufourbyte list, ufourbyte group) {
    return list << 16 | group;
}

Tracked Track(const FXSimChanges& changes) {
    Tracked tracked;
    const auto track = [&changes](EXTAG tag, Changed& into) {
        for (const FXSimRecordChange& record : ScoreRecordsOf(changes, tag)) {
            // A record without an id word has no number to key it by and is left out.
            if (record.idWords > 0) {
                into[record.idValues[0]] = &record;
            }
        }
    };
    track(EDTStaffSpec2012_TAG, tracked.staves);
    track(EDTStaffStyle2012_TAG, tracked.styles);
    track(EDTTextBlock2004_TAG, tracked.blocks);
    track(kNameTextTag, tracked.texts);
    for (const FXSimRecordChange& record : ScoreRecordsOf(changes, EDTGroupSpec_TAG)) {
        // Only records with three id words whose third is 0 are kept, the same filter Groups
        // applies through inci 0.
        if (record.idWords == 3 && record.idValues[2] == 0) {
            tracked.groups[GroupKey(record.idValues[0], record.idValues[1])] = &record;
        }
    }
    return tracked;
}

// The text of the name block named at offset of the owner's record; empty for none.
std::string NameText(const Tracked& tracked, const Bytes& owner, std::size_t offset, bool before) {
    // Any hop can end the chain with an empty name: a block number of 0 or below, a block not
    // found on that side, a text number of 0 or below, or a text not found.
    const twobyte block = WordAt(owner, offset);
    if (block <= 0) {
        return "";
    }
    const auto blockBytes =
        ReadChangedRecord(tracked.blocks, EDTTextBlock2004_TAG, static_cast<ufourbyte>(block), before);
    const twobyte text = blockBytes ? WordAt(*blockBytes, 0) : twobyte{0};
    if (text <= 0) {
        return "";
    }
    const auto textBytes =
        ReadChangedRecord(tracked.texts, kNameTextTag, static_cast<ufourbyte>(text), before);
    return textBytes ? UnitsAt(*textBytes, 0) : "";
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// A name's line, when it changed.
void NameLine(const std::string& owner, const char* which, const std::string& was, const std::string& now,
              std::vector<std::string>& lines) {
    // Unchanged text gives no line. An empty side counts as no name, so "" to "Vc." reads as added
    // and "Vc." to "" reads as removed.
    if (was == now) {
        return;
    }
    std::string line = owner + " " + which + " ";
    if (was.empty()) {
        line += Quoted(now) + " added";
    } else if (now.empty()) {
        line += Quoted(was) + " removed";
    } else {
        line += Quoted(was) + " -> " + Quoted(now);
    }
    lines.push_back(line);
}

// The names of a staff or style, or with group set, of a group.
void NameLines(const Tracked& tracked, const std::string& owner, const std::optional<Bytes>& was,
               const std::optional<Bytes>& now, std::vector<std::string>& lines, bool group = false) {
    // An absent side is read through none, an empty record, in place of its bytes.
    const Bytes none;
    // Group records keep their names at other offsets than staff and style records, hence the
    // choice on group. The full name is compared first, then the abbreviated one.
    for (const auto& [offset, which] :
         {std::pair{group ? kGroupFullNameOffset : kFullNameOffset, "full name"},
          std::pair{group ? kGroupAbbrNameOffset : kAbbrNameOffset, "abbreviated name"}}) {
        NameLine(owner, which, NameText(tracked, was.value_or(none), offset, true),
                 NameText(tracked, now.value_or(none), offset, false), lines);
    }
}

// Every staff (or style) the document has now, and those the changes removed.
std::set<ufourbyte> Numbers(const Changed& changed, EXTAG tag, std::size_t size) {
    // Changed numbers go in first, so a staff or style the changes removed, gone from the
    // document, is still listed. The set drops duplicates and yields ascending order.
    std::set<ufourbyte> numbers;
    for (const auto& [number, record] : changed) {
        numbers.insert(number);
    }
    EDataID id{};
    Bytes bytes(size);
    // Each call gets the id the previous call advanced, until the call returns false. Each
    // record's bytes land in a buffer of the struct's size, and only its number, cmper1, is kept.
    while (FX_NextEData(tag, &id, bytes.data(), static_cast<ufourbyte>(bytes.size()), 0)) {
        numbers.insert(id.other.cmper1);
    }
    return numbers;
}

// Every group of every list the document has now, and those the changes removed.
std::set<ufourbyte> Groups(const Tracked& tracked) {
    std::set<ufourbyte> groups;
    for (const auto& [key, record] : tracked.groups) {
        groups.insert(key);
    }
    EDataID id{};
    Bytes bytes(sizeof(EDTGroupSpec));
    while (FX_NextEData(EDTGroupSpec_TAG, &id, bytes.data(), static_cast<ufourbyte>(bytes.size()), 0)) {
        // Only inci 0 records count as groups, the same filter Track applies.
        if (id.detail.inci == 0) {
            groups.insert(GroupKey(id.detail.cmper1, id.detail.cmper2));
        }
    }
    return groups;
}

}  // namespace

std::vector<std::string> StaffNameLines(const FXSimChanges& changes) {
    const Tracked tracked = Track(changes);
    std::vector<std::string> lines;
    for (const ufourbyte staff : Numbers(tracked.staves, EDTStaffSpec2012_TAG, sizeof(EDTStaffSpec2012))) {
        NameLines(tracked, "staff " + std::to_string(staff),
                  ReadChangedRecord(tracked.staves, EDTStaffSpec2012_TAG, staff, true),
                  ReadChangedRecord(tracked.staves, EDTStaffSpec2012_TAG, staff, false), lines);
    }
    for (const ufourbyte number : Numbers(tracked.styles, EDTStaffStyle2012_TAG, sizeof(EDTStaffStyle2012))) {
        const std::string owner = "style " + std::to_string(number);
        const auto was = ReadChangedRecord(tracked.styles, EDTStaffStyle2012_TAG, number, true);
        const auto now = ReadChangedRecord(tracked.styles, EDTStaffStyle2012_TAG, number, false);
        // The name comes from the after side when it is present, else from the before side, so an
        // added or removed style is named by the one side it has.
        const std::string name = Quoted(UnitsAt(now ? *now : *was, kStyleNameOffset));
        // A style present on one side only gets a single added or removed line. A style present on
        // both sides has its own name compared as a name line.
        if (!was || !now) {
            lines.push_back(owner + " " + name + (was ? " removed" : " added"));
        } else {
            NameLine(owner, "name", UnitsAt(*was, kStyleNameOffset), UnitsAt(*now, kStyleNameOffset), lines);
        }
        // The style's full and abbreviated names follow under an owner that includes its quoted
        // name, e.g. style 1 "Solo" full name.
        NameLines(tracked, owner + " " + name, was, now, lines);
    }
    for (const ufourbyte key : Groups(tracked)) {
        NameLines(tracked, GroupName(key >> 16, key & 0xFFFF),
                  ReadChangedRecord(tracked.groups, EDTGroupSpec_TAG, key, true, true),
                  ReadChangedRecord(tracked.groups, EDTGroupSpec_TAG, key, false, true), lines, true);
    }
    return lines;
}
