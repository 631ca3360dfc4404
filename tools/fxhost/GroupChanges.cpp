#include "GroupChanges.h"

#include <cstring>

#include "FXFunctions.h"
#include "FXRecords.h"
#include "ScoreChangeValues.h"

namespace {

constexpr EXTAG kNameTextTag = 'txbl';

bool IsGroupSide(const FXSimRecordSide& side) {
    return !side.present || (side.layout && std::strcmp(side.layout->name, "EDTGroupSpec") == 0);
}

bool IsTextSide(const FXSimRecordSide& side) {
    return !side.present || side.text;
}

// The raw text a text block shows, 0 when the block is not there.
std::uint32_t RawTextOfBlock(twobyte block) {
    EDTTextBlock2004 shown{};
    EDataID id{};
    id.other.cmper1 = static_cast<CMPER>(block);
    ufourbyte size = sizeof shown;
    if (block <= 0 || !FX_LoadEData(EDTTextBlock2004_TAG, &id, &shown, &size, EDTTextBlock2004_VERSION)) {
        return 0;
    }
    return shown.textNumber > 0 ? static_cast<std::uint32_t>(shown.textNumber) : 0;
}

void Own(NameOwners& owners, twobyte block, const std::string& name) {
    if (const std::uint32_t text = RawTextOfBlock(block)) {
        owners.emplace(text, name);
    }
}

// Every record of the tag in the current document, in order: visit(id, record).
template <class Record, class Visit>
void ForEachRecord(EXTAG tag, ufourbyte version, Visit visit) {
    EDataID id{};
    Record record{};
    while (FX_NextEData(tag, &id, &record, sizeof record, version)) {
        visit(id, record);
        record = Record{};
    }
}

std::string GroupName(ufourbyte list, ufourbyte group) {
    return "group " + std::to_string(group) + " of list " + std::to_string(list);
}

std::string Quoted(const char* text) {
    return std::string("\"") + (text ? text : "") + "\"";
}

}  // namespace

NameOwners CurrentNameOwners() {
    NameOwners owners;
    ForEachRecord<EDTStaffSpec2012>(EDTStaffSpec2012_TAG, EDTStaffSpec2012_VERSION,
                                    [&owners](const EDataID& id, const EDTStaffSpec2012& staff) {
                                        const std::string name = "staff " + std::to_string(id.other.cmper1);
                                        Own(owners, staff.fullNameText, name + " full name");
                                        Own(owners, staff.abbrNameText, name + " abbreviated name");
                                    });
    ForEachRecord<EDTGroupSpec>(EDTGroupSpec_TAG, EDTGroupSpec_VERSION,
                                [&owners](const EDataID& id, const EDTGroupSpec& group) {
                                    const std::string name = GroupName(id.detail.cmper1, id.detail.cmper2);
                                    Own(owners, group.fullNameText, name + " full name");
                                    Own(owners, group.abbrNameText, name + " abbreviated name");
                                });
    return owners;
}

bool IsListedGroup(const FXSimRecordChange& record) {
    return record.tag == EDTGroupSpec_TAG && record.part == 0 && record.idWords == 3 &&
           record.idValues[2] == 0 && IsGroupSide(record.before) && IsGroupSide(record.after);
}

bool IsListedName(const FXSimRecordChange& record, const NameOwners& owners) {
    return record.tag == kNameTextTag && record.part == 0 && IsTextSide(record.before) &&
           IsTextSide(record.after) && owners.contains(record.idValues[0]);
}

std::vector<std::string> GroupLines(const FXSimChanges& changes) {
    std::vector<std::string> lines;
    for (std::size_t index = 0; index < changes.recordCount; ++index) {
        const FXSimRecordChange& record = changes.records[index];
        if (!IsListedGroup(record)) {
            continue;
        }
        const std::string name = GroupName(record.idValues[0], record.idValues[1]);
        if (!record.after.present) {
            lines.push_back(name + " removed");
            continue;
        }
        std::vector<std::string> fields;
        if (!record.before.present) {
            FieldValues(StructValue(*record.after.layout, record.after.bytes), "", fields);
        } else {
            StructChanges(*record.after.layout, {.bytes = record.before.bytes}, {.bytes = record.after.bytes},
                          "", fields);
        }
        std::string line = name + (record.before.present ? "" : " added");
        for (std::size_t i = 0; i < fields.size(); ++i) {
            line += (i == 0 ? ": " : ", ") + fields[i];
        }
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> NameLines(const FXSimChanges& changes, const NameOwners& owners) {
    std::vector<std::string> lines;
    for (std::size_t index = 0; index < changes.recordCount; ++index) {
        const FXSimRecordChange& record = changes.records[index];
        if (!IsListedName(record, owners)) {
            continue;
        }
        const std::string& name = owners.at(record.idValues[0]);
        if (!record.before.present) {
            lines.push_back(name + " added: " + Quoted(record.after.text));
        } else if (!record.after.present) {
            lines.push_back(name + " removed");
        } else {
            lines.push_back(name + ": " + Quoted(record.before.text) + " -> " + Quoted(record.after.text));
        }
    }
    return lines;
}
