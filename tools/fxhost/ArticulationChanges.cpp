#include "ArticulationChanges.h"

#include <cstring>
#include <map>
#include <optional>

#include "ChangedRecords.h"
#include "FXFunctions.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "ScoreChangeValues.h"

namespace {

constexpr twobyte kLayers = 4;
constexpr utwobyte kTextExpressionFlag = 0x8000;

bool IsStructSide(const FXSimRecordSide& side, const char* name) {
    return !side.present || (side.layout && std::strcmp(side.layout->name, name) == 0);
}

const char* StructName(EXTAG tag) {
    return tag == EDTArticulation_TAG ? "EDTArticulation" : "EDTStaffExpression";
}

// Where entries sit in the current document, the state the changes lead to; read once, when first asked.
class EntryFinder {
public:
    std::string Describe(ufourbyte entryNumber) {
        auto found = m_places.find(entryNumber);
        if (found == m_places.end()) {
            WalkDocument();
            found = m_places.find(entryNumber);
        }
        if (found == m_places.end()) {
            return "entry number " + std::to_string(entryNumber);
        }
        const Place& place = found->second;
        std::string text = "entry " + std::to_string(place.index + 1) + " of staff " +
                           std::to_string(place.staff) + ", measure " + std::to_string(place.measure);
        if (place.layer != 0) {
            text += ", layer " + std::to_string(place.layer + 1);
        }
        return text;
    }

private:
    struct Place {
        twobyte staff;
        twobyte measure;
        twobyte layer;
        std::size_t index;
    };

    // The numbers of a tag's records {number, 0} in the current document.
    static std::vector<twobyte> Numbers(EXTAG tag) {
        std::vector<twobyte> numbers;
        EDataID id{};
        while (FX_NextEData(tag, &id, nullptr, 0, 0)) {
            numbers.push_back(static_cast<twobyte>(id.other.cmper1));
        }
        return numbers;
    }

    void WalkDocument() {
        if (m_walked) {
            return;
        }
        m_walked = true;
        const utwobyte document = FX_GetCurrentViriziDocument(FX_INTERFACE_VERSION);
        std::vector<EXENTRY> entries;
        for (const twobyte staff : Numbers(EDTStaffSpec2012_TAG)) {
            for (const twobyte measure : Numbers(EDTMeasureSpec2005_TAG)) {
                for (twobyte layer = 0; layer < kLayers; ++layer) {
                    const fourbyte count = FXSim_GetFrame(document, staff, measure, layer, nullptr, 0);
                    if (count <= 0) {
                        continue;
                    }
                    entries.resize(static_cast<std::size_t>(count));
                    FXSim_GetFrame(document, staff, measure, layer, entries.data(),
                                   static_cast<twobyte>(count));
                    for (std::size_t index = 0; index < entries.size(); ++index) {
                        const ufourbyte number = entries[index].entryNumber;
                        m_places.try_emplace(number, Place{staff, measure, layer, index});
                    }
                }
            }
        }
    }

    std::map<ufourbyte, Place> m_places;
    bool m_walked = false;
};

// "articulation 3" or "text expression 5 at [0, 36]".
std::string Mark(EXTAG tag, const FXSimRecordSide& side) {
    if (tag == EDTArticulation_TAG) {
        EDTArticulation articulation{};
        std::memcpy(&articulation, side.bytes, std::min(side.size, sizeof articulation));
        return "articulation " + std::to_string(static_cast<utwobyte>(articulation.definition));
    }
    EDTStaffExpression expression{};
    std::memcpy(&expression, side.bytes, std::min(side.size, sizeof expression));
    std::string text = (expression.flags & kTextExpressionFlag) ? "text expression " : "shape expression ";
    text += std::to_string(static_cast<utwobyte>(expression.definition));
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
    ListTag(changes, EDTArticulation_TAG, finder, lines);
    ListTag(changes, EDTStaffExpression_TAG, finder, lines);
    return lines;
}
