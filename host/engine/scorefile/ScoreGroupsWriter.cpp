/*
 * Writes the document's staff groups that the base lacks as the "groups" member of the file. The
 * group records are gathered first; each is then turned into an item with its staves, measures and
 * names. Each group is also saved in the base with the name blocks created there, as the reader
 * will recreate it. No member is written when no group qualifies.
 */
#include <utility>
#include <vector>

#include "FXRecords.h"
#include "RecordFields.h"
#include "ScoreFormat.h"
#include "ScoreGroups.h"
#include "ScoreTexts.h"
#include "platform/TextEncoding.h"

namespace fxengine {
namespace {

// The name the block shows when the reader recreates it now, created in the base as the reader will; 0
// and nothing written otherwise.
twobyte WriteName(const DocumentContent& document, DocumentContent& base, twobyte block, const char* member,
                  Json& item) {
    // The block's text is looked up in the document, limited to scorelimits::kName; when there is
    // none, nothing is written and the group keeps 0 for this name.
    const auto name = FreshShorthandBlockText(document.records, base.records, static_cast<utwobyte>(block),
                                              scorelimits::kName);
    if (!name) {
        return 0;
    }
    item[member] = *platform::text::toUtf8(*name);
    // The block is made in the base from the same text; if none is made, value_or(0) leaves the
    // group naming no block.
    return static_cast<twobyte>(CreateShorthandBlock(base.records, *name).value_or(0));
}

}  // namespace

// Every group the base lacks, in the order of its records.
void WriteGroups(const DocumentContent& document, DocumentContent& base, Json& file) {
    // Records are gathered before anything is saved, so the base changes only after the scan has
    // checked every key against it.
    std::vector<std::pair<RecordKey, EDTGroupSpec>> groups;
    document.records.ForEachFrom(EDTGroupSpec_TAG, {}, [&](const RecordKey& key, const RecordBytes& bytes) {
        // Only the first record of a key counts, with a group other than 0 and kUnassigned and a
        // list below kUnassigned; any other record is not written here.
        if (key.inci == 0 && key.second != 0 && key.second != kUnassigned && key.number < kUnassigned &&
            !base.records.Find(EDTGroupSpec_TAG, key)) {
            groups.emplace_back(key, ReadRecord<EDTGroupSpec>(bytes));
        }
        return true;
    });
    Json list = Json::array();
    for (const auto& [key, record] : groups) {
        const GroupShorthand group{.list = static_cast<utwobyte>(key.number),
                                   .group = key.second,
                                   .start = record.startStaff,
                                   .end = record.endStaff,
                                   .firstMeasure = record.firstMeasure,
                                   .lastMeasure = record.lastMeasure};
        Json item{{"list", group.list},
                  {"group", group.group},
                  {"start", group.start},
                  {"end", group.end},
                  {"firstMeasure", group.firstMeasure},
                  {"lastMeasure", group.lastMeasure}};
        const twobyte fullName = WriteName(document, base, record.fullNameText, "name", item);
        const twobyte abrvName = WriteName(document, base, record.abbrNameText, "abbreviation", item);
        // The base gets the block numbers made in the base, not the document's, matching what the
        // reader's ApplyGroup would produce.
        SaveGroup(base.records, group, fullName, abrvName);
        list.push_back(std::move(item));
    }
    if (!list.empty()) {
        file["groups"] = std::move(list);
    }
}

}  // namespace fxengine
