/*
 * Turns the change list's articulation and note-attached expression records into readable lines.
 * Each qualifying record is read as its struct and named by its definition. It is placed on its
 * entry through one EntryFinder that both tags share, so the document is walked at most once per
 * call. An addition or removal gives the mark alone, and a change gives the struct's differing
 * fields.
 */
#include "ArticulationChanges.h"

#include <cstring>
#include <map>
#include <optional>

#include "ChangedRecords.h"
#include "EntryFinder.h"
#include "FXRecords.h"
#include "ScoreChangeValues.h"

namespace {

constexpr utwobyte kTextExpressionFlag = 0x8000;

// An absent side passes, since an added or removed record has only one side to check; a present
// side must carry the layout of the named struct.
bool IsStructSide(const FXSimRecordSide& side, const char* name) {
    return !side.present || (side.layout && std::strcmp(side.layout->name, name) == 0);
}

const char* StructName(EXTAG tag) {
    return tag == EDTArticulation_TAG ? "EDTArticulation" : "EDTStaffExpression";
}

// "articulation 3" or "text expression 5 at [0, 36]".
std::string Mark(EXTAG tag, const FXSimRecordSide& side) {
    if (tag == EDTArticulation_TAG) {
        EDTArticulation articulation{};
        // Copies no more than the struct holds; a shorter record leaves the rest of the struct
        // zero.
        std::memcpy(&articulation, side.bytes, std::min(side.size, sizeof articulation));
        return "articulation " + std::to_string(static_cast<utwobyte>(articulation.definition));
    }
    EDTStaffExpression expression{};
    std::memcpy(&expression, side.bytes, std::min(side.size, sizeof expression));
    std::string text = (expression.flags & kTextExpressionFlag) ? "text expression " : "shape expression ";
    text += std::to_string(static_cast<utwobyte>(expression.definition));
    // The offset is shown only when either coordinate is non-zero, so "text expression 5" alone
    // stands for one at [0, 0].
    if (expression.xOffset != 0 || expression.yOffset != 0) {
        text +=
            " at [" + std::to_string(expression.xOffset) + ", " + std::to_string(expression.yOffset) + "]";
    }
    return text;
}

void ListTag(const FXSimChanges& changes, EXTAG tag, EntryFinder& finder, std::vector<std::string>& lines) {
    for (const FXSimRecordChange& record : ScoreRecordsOf(changes, tag)) {
        if (!IsListedEntryMark(record)) {
            continue;
        }
        const std::string entry = finder.Describe(record.idValues[0]);
        if (!record.after.present) {
            lines.push_back(Mark(tag, record.before) + " removed from " + entry);
            continue;
        }
        if (!record.before.present) {
            lines.push_back(Mark(tag, record.after) + " added on " + entry);
            continue;
        }
        std::vector<std::string> fields;
        // Both sides are present here, so only the fields that differ are listed; the label leaves
        // out the definition, since a changed definition shows among the fields.
        StructChanges(*record.after.layout, {.bytes = record.before.bytes}, {.bytes = record.after.bytes}, "",
                      fields);
        lines.push_back(WithFields(
            std::string(tag == EDTArticulation_TAG ? "articulation" : "expression") + " on " + entry,
            fields));
    }
}

}  // namespace

bool IsListedEntryMark(const FXSimRecordChange& record) {
    return (record.tag == EDTArticulation_TAG || record.tag == EDTStaffExpression_TAG) && record.part == 0 &&
           IsStructSide(record.before, StructName(record.tag)) &&
           IsStructSide(record.after, StructName(record.tag));
}

std::vector<std::string> EntryMarkLines(const FXSimChanges& changes) {
    std::vector<std::string> lines;
    EntryFinder finder;
    // Articulations come before expressions, and each tag's lines follow its records' order.
    ListTag(changes, EDTArticulation_TAG, finder, lines);
    ListTag(changes, EDTStaffExpression_TAG, finder, lines);
    return lines;
}
