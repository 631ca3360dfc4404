/*
 * Lists the score expressions in the change list, naming each by its definition's text and where
 * it sits. ExpressionLines first gathers the changed text definitions, text blocks and raw texts
 * by their first id. It needs them because a definition's text is followed from definition to text
 * block to raw text, and any link may itself have changed. Describe reads one side of an
 * expression record, as the current struct or an older host's. DescribedChange joins the two sides
 * into one line, and OtherFields adds the settings the description leaves out.
 */
#include "ExpressionChanges.h"

#include <cstring>
#include <optional>

#include "ChangedRecords.h"
#include "FXFunctions.h"
#include "FXRecords.h"
#include "ScoreChangeValues.h"

namespace {

constexpr EXTAG kTextDefinitionTag = 'SODT';
constexpr fourbyte kStoredDefinitionVersion = 0x11000000;
constexpr utwobyte kShapeExpression = 0x2000;
constexpr EXTAG kRawTextHigh = 'tx';

constexpr EXTAG kOldExpressionTag = EDTOldScoreExpression_TAG;
// An older host's flags: the staff or staff list in the low ten bits, and whether it is a single staff.
constexpr utwobyte kOldStaffBits = 0x03FF;
constexpr utwobyte kOldSingleStaff = 0x1000;

const char* StructName(EXTAG tag) {
    return tag == kOldExpressionTag ? "EDTOldScoreExpression" : "EDTScoreExpression2009";
}

bool IsExpressionSide(const FXSimRecordSide& side, EXTAG tag) {
    return !side.present || (side.layout && std::strcmp(side.layout->name, StructName(tag)) == 0);
}

EDTScoreExpression2009 ExpressionOf(const FXSimRecordSide& side) {
    EDTScoreExpression2009 expr{};
    std::memcpy(&expr, side.bytes, sizeof expr);
    return expr;
}

EDTOldScoreExpression OldExpressionOf(const FXSimRecordSide& side) {
    EDTOldScoreExpression expr{};
    std::memcpy(&expr, side.bytes, sizeof expr);
    return expr;
}

// The text without its caret commands ("^font(Times)^size(12)pp" is "pp").
std::string WithoutCommands(const std::string& text) {
    std::string plain;
    for (std::size_t at = 0; at < text.size();) {
        // A command is '^', one or more letters, then a parenthesised argument: "^size(12)pp"
        // jumps past the ')' and keeps "pp", while "^(x)" or "^a b(x)" keep the '^' and what
        // follows as text.
        const std::size_t open = text[at] == '^' ? text.find('(', at) : std::string::npos;
        const std::size_t close = open != std::string::npos ? text.find(')', open) : std::string::npos;
        bool command = close != std::string::npos && open > at + 1;
        for (std::size_t letter = at + 1; command && letter < open; ++letter) {
            const char c = text[letter];
            command = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        }
        if (command) {
            at = close + 1;
        } else {
            plain += text[at++];
        }
    }
    return plain;
}

struct Records {
    ChangedRecords definitions;
    ChangedRecords blocks;
    std::map<EXTAG, ChangedRecords> rawTexts;
};

// The text a definition shows on one side; nothing when it has none.
std::optional<std::string> DefinitionText(const Records& records, twobyte number, bool before) {
    std::optional<RecordBytesRead> definition;
    // Going through utwobyte, a negative definition number gives a key from 0 to 65535 rather than
    // a sign-extended one.
    const auto key = static_cast<ufourbyte>(static_cast<utwobyte>(number));
    if (records.definitions.contains(key)) {
        definition = ReadChangedRecord(records.definitions, kTextDefinitionTag, key, before);
    } else {
        // Unchanged: read in its stored form.
        EDataID id{};
        id.other.cmper1 = static_cast<CMPER>(number);
        RecordBytesRead bytes(4096);
        auto size = static_cast<ufourbyte>(bytes.size());
        // An unchanged definition is loaded here with kStoredDefinitionVersion rather than through
        // ReadChangedRecord, which passes 0 in that place.
        if (FX_LoadEData(kTextDefinitionTag, &id, bytes.data(), &size, kStoredDefinitionVersion)) {
            bytes.resize(std::min<std::size_t>(size, bytes.size()));
            definition = bytes;
        }
    }
    if (!definition) {
        return std::nullopt;
    }
    const auto blockNumber = static_cast<ufourbyte>(static_cast<utwobyte>(WordAt(*definition, 0)));
    // The definition's first word names its text block; 0 means no block and so no text.
    const auto block = blockNumber != 0
                           ? ReadChangedRecord(records.blocks, EDTTextBlock2004_TAG, blockNumber, before)
                           : std::nullopt;
    if (!block) {
        return std::nullopt;
    }
    const auto textNumber = static_cast<ufourbyte>(static_cast<utwobyte>(WordAt(*block, 0)));
    // The raw text's tag puts kRawTextHigh in the high half and the block's textKind in the low
    // half; its number is the block's first word.
    const EXTAG rawTag =
        (kRawTextHigh << 16) | static_cast<utwobyte>(WordAt(*block, offsetof(EDTTextBlock2004, textKind)));
    // Raw text tags other than the two collected have no changes gathered, so an empty map sends
    // the read to the current document.
    static const ChangedRecords kNone;
    const auto found = records.rawTexts.find(rawTag);
    const auto raw = ReadChangedRecord(found != records.rawTexts.end() ? found->second : kNone, rawTag,
                                       textNumber, before);
    if (!raw) {
        return std::nullopt;
    }
    return WithoutCommands(UnitsAt(*raw, 0));
}

// "expression 1 "pp"" or "shape expression 4".
std::string Definition(const Records& records, twobyte definition, bool shape, bool before) {
    // A shape expression has no text to look up.
    if (shape) {
        return "shape expression " + std::to_string(definition);
    }
    std::string line = "expression " + std::to_string(definition);
    if (const auto text = DefinitionText(records, definition, before)) {
        line.append(" \"").append(*text).append(1, '"');
    }
    return line;
}

std::string Describe(const Records& records, const FXSimRecordChange& record, bool before) {
    const FXSimRecordSide& side = before ? record.before : record.after;
    const std::string measure = ", measure " + std::to_string(record.idValues[0]);
    if (record.tag == kOldExpressionTag) {
        // An older host's: a single staff or a staff list, and a position in EDU or EVPU by its definition.
        const EDTOldScoreExpression expr = OldExpressionOf(side);
        const int staffOrList = expr.flags & kOldStaffBits;
        std::string line =
            "old " + Definition(records, expr.definition, (expr.flags & kShapeExpression) != 0, before);
        // The low ten bits hold a staff number or a staff list's number, and kOldSingleStaff
        // decides which the line names; the older position is printed without a unit.
        line += (expr.flags & kOldSingleStaff) ? " on staff " : " on staff list ";
        line += std::to_string(staffOrList) + measure;
        if (expr.position != 0) {
            line += " at " + std::to_string(expr.position);
        }
        return line;
    }
    const EDTScoreExpression2009 expr = ExpressionOf(side);
    std::string line = Definition(records, expr.definition, (expr.flags & kShapeExpression) != 0, before);
    line += " on staff " + std::to_string(expr.singleStaff) + measure;
    // Example: eduHigh 1 and eduLow 0 give "at 65536 EDU"; a position of 0 is not shown.
    const auto position = (static_cast<ufourbyte>(expr.eduHigh) << 16) | expr.eduLow;
    if (position != 0) {
        line += " at " + std::to_string(position) + " EDU";
    }
    return line;
}

// The fields of the change that the description does not say.
std::vector<std::string> OtherFields(const FXSimRecordChange& record) {
    std::vector<std::string> fields;
    // An added record lists every field, a changed one only those that differ, and a removed one
    // none.
    if (!record.before.present) {
        FieldValues(*record.after.layout, record.after.bytes, fields);
    } else if (record.after.present) {
        StructChanges(*record.after.layout, {.bytes = record.before.bytes}, {.bytes = record.after.bytes}, "",
                      fields);
    }
    const bool old = record.tag == kOldExpressionTag;
    std::erase_if(fields, [old](const std::string& field) {
        // A field's name is its text up to the first space; fields the description already shows
        // are dropped, so the definition, staff and position are not said twice.
        const std::string name = field.substr(0, field.find(' '));
        return name == "definition" ||
               (old ? name == "position" : name == "singleStaff" || name == "eduLow" || name == "eduHigh");
    });
    return fields;
}

}  // namespace

bool IsListedExpression(const FXSimRecordChange& record) {
    // Only two-word ids are listed; Describe reads the measure from the first.
    return (record.tag == EDTScoreExpression2009_TAG || record.tag == kOldExpressionTag) &&
           record.part == 0 && record.idWords == 2 && IsExpressionSide(record.before, record.tag) &&
           IsExpressionSide(record.after, record.tag);
}

std::vector<std::string> ExpressionLines(const FXSimChanges& changes) {
    Records records;
    const auto collect = [&changes](EXTAG tag, ChangedRecords& into) {
        for (const FXSimRecordChange& record : ScoreRecordsOf(changes, tag)) {
            if (record.idWords > 0) {
                // A record with no id is skipped, and of two with the same first id the later one
                // is kept.
                into[record.idValues[0]] = &record;
            }
        }
    };
    collect(kTextDefinitionTag, records.definitions);
    collect(EDTTextBlock2004_TAG, records.blocks);
    for (const EXTAG rawTag : {EXTAG('txxp'), EXTAG('txbl')}) {
        collect(rawTag, records.rawTexts[rawTag]);
    }
    std::vector<std::string> lines;
    // Current expressions are listed before an older host's, and each tag's lines follow its
    // records' order.
    for (const EXTAG tag : {EDTScoreExpression2009_TAG, kOldExpressionTag}) {
        for (const FXSimRecordChange& record : ScoreRecordsOf(changes, tag)) {
            if (!IsListedExpression(record)) {
                continue;
            }
            lines.push_back(WithFields(
                DescribedChange(record, [&](bool before) { return Describe(records, record, before); }),
                OtherFields(record)));
        }
    }
    return lines;
}
