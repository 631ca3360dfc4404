// The group and item tables, their fix-up for the running host, and the record ids of the items.
#include "Mirabec.h"

#include "FXBinding.h"
#include "FinPIException.h"

namespace {

// The tables as written; FixUpPrefItems makes the process-wide ones from them for the running host.
// Group: minimum and maximum host version, menu item, paste-note version, Paste-All pass, first and last
// item. Item: fixed size, tag, layout version, id kind, iterate, special read, special write, replace,
// fixed cmper1, first and last number.
const Mirabec::PrefGroup kGroups[Mirabec::kGroupCount] = {
    {0x05000005, 0, 9, 0, 1, 0, 0},              // 0
    {0x03800300, 0, 8, 0, 1, 1, 1},              // 1
    {0x03800300, 0, 48, 0, 1, 2, 2},             // 2
    {0x03800300, 0, 12, 0, 1, 3, 3},             // 3
    {0x03800300, 0, 23, 0, 1, 4, 4},             // 4
    {0x03800300, 0, 29, 0, 1, 5, 5},             // 5
    {0x03800300, 0, 47, 0, 1, 6, 6},             // 6
    {0x03800300, 0, 25, 0, 1, 7, 7},             // 7
    {0x03800300, 0, 7, 0x7FFFFFFF, 1, 8, 8},     // 8
    {0x04000107, 0x0C000000, 18, 0, 1, 9, 9},    // 9
    {0x03800300, 0x0E000000, 26, 0, 1, 10, 12},  // 10
    {0x03800300, 0x0F000000, 41, 0, 1, 13, 14},  // 11
    {0x03800300, 0x0F000000, 39, 0, 1, 15, 15},  // 12
    {0x03800300, 0x0E000000, 27, 0, 1, 16, 16},  // 13
    {0x08000000, 0, 44, 0, 1, 17, 18},           // 14
    {0x08000000, 0, 42, 0, 1, 19, 19},           // 15
    {0x08000000, 0, 37, 0, 1, 20, 20},           // 16
    {0x08000000, 0, 35, 0, 1, 21, 21},           // 17
    {0x08000000, 0, 36, 0, 1, 22, 22},           // 18
    {0x08000000, 0, 21, 0, 1, 23, 23},           // 19
    {0x08000000, 0, 32, 0, 1, 24, 24},           // 20
    {0x08000000, 0, 33, 0, 1, 25, 25},           // 21
    {0x08000000, 0, 30, 0, 1, 26, 27},           // 22
    {0x08000000, 0, 45, 0, 1, 28, 28},           // 23
    {0x08000000, 0, 28, 0, 1, 29, 29},           // 24
    {0x08000000, 0, 38, 0, 1, 30, 34},           // 25
    {0x08000000, 0, 1, 0, 1, 35, 35},            // 26
    {0x08000000, 0, 4, 0, 1, 36, 36},            // 27
    {0x08000000, 0, 5, 0, 1, 37, 37},            // 28
    {0x08000000, 0, 6, 0, 1, 38, 38},            // 29
    {0x08000000, 0, 10, 0, 1, 39, 39},           // 30
    {0x08000000, 0, 20, 0, 1, 40, 40},           // 31
    {0x08000000, 0, 22, 0, 1, 41, 41},           // 32
    {0x08000000, 0, 24, 0, 1, 42, 42},           // 33
    {0x08000000, 0, 31, 0, 1, 43, 44},           // 34
    {0x08000000, 0, 43, 0, 1, 45, 45},           // 35
    {0x08000000, 0, 46, 0, 1, 46, 46},           // 36
    {0x05000005, 0x10000000, 11, 0, 1, 47, 47},  // 37
    {0x03800300, 0, 14, 0x7FFFFFFF, 0, 48, 48},  // 38
    {0x03800300, 0, 2, 0, 1, 49, 49},            // 39
    {0x03800300, 0x0D000000, 17, 0, 1, 50, 50},  // 40
    {0x03800300, 0x0D000000, 16, 0, 1, 51, 51},  // 41
    {0x03800300, 0, 3, 0, 1, 52, 52},            // 42
    {0x03800300, 0x0D000000, 15, 0, 1, 53, 53},  // 43
    {0x08000000, 0, 13, 0, 1, 54, 57},           // 44
    {0x08000000, 0x0E000000, 34, 0, 0, 58, 58},  // 45
    {0x08000000, 0x10000000, 19, 0, 0, 59, 59},  // 46
    {0x08000000, 0x0D000000, 40, 0, 1, 60, 60},  // 47
};
// Each row's last two fields are the first and last record numbers the item may have, and rows
// whose two numbers are equal name a single record. Rows with a fixed size of 0 skip the
// entry-size check in UpdateDialogText. FixUpPrefItems edits rows 4, 11 and 16 only in the
// process-wide copy; this table stays as written.
const Mirabec::PrefItem kItems[Mirabec::kItemCount] = {
    {0, 'gbcf', 0x09000000, 'gb', 0, 1, 1, 0, 0, 0, 32767},              // 0
    {0, 'pfcp', 0x09000000, 'ot', 0, 1, 1, 0, 0, 0, 0},                  // 1
    {0, 'pfTP', 0x09000000, 'ot', 0, 1, 1, 0, 0, 0, 0},                  // 2
    {0, 'pfdf', 0x09000000, 'pf', 1, 1, 1, 0, 0, 1, 39},                 // 3
    {4, 'pfLA', 0x09000000, 'pf', 1, 0, 0, 0, 0, 0, 3},                  // 4
    {0, 'pfmc', 0x09000000, 'ot', 0, 1, 1, 0, 0, 0, 0},                  // 5
    {36, 0x4F032675, 0x09000000, 'ot', 1, 0, 0, 0, 0, 0, 255},           // 6
    {0, 'SOMN', 0x09000000, 'ot', 0, 1, 1, 0, 0, 1, 32767},              // 7
    {0, 'SOBK', 0x11000000, 'ot', 1, 1, 1, 0, 0, 0x8000, 0xFFFF},        // 8
    {0, 'otHE', 0x09000000, 'ot', 0, 1, 1, 0, 0, 1, 1},                  // 9
    {0, 'otMP', 0x09000000, 'ot', 0, 1, 1, 0, 0, 0, 0},                  // 10
    {12, 'otOC', 0x09000000, 'ot', 1, 0, 0, 0, 0, 1, 32767},             // 11
    {24, 0x4F026F63, 0x09000000, 'ot', 1, 1, 0, 0, 0, 1, 32767},         // 12
    {0, 'SOIS', 0x09000000, 'ot', 1, 1, 1, 0, 0, 1, 32767},              // 13
    {0, 'SOIu', 0x09000000, 'ot', 0, 1, 1, 0, 0, 1, 32767},              // 14
    {0, 'SDNG', 0x09000000, 'ot', 1, 1, 1, 0, 0, 1, 32767},              // 15
    {24, 0x4F02504C, 0x09000000, 'ot', 1, 0, 1, 0, 0, 1, 32767},         // 16
    {0, 0, 0x09000000, 'ot', 0, 1, 1, 0, 0, 0, 0},                       // 17
    {120, 'pfTX', 0x09000000, 'pf', 0, 0, 0, 0, 0, 0, 0},                // 18
    {14, 'pfSN', 0x09000000, 'pf', 0, 0, 0, 0, 0, 1, 128},               // 19
    {24, 'pfSC', 0x09000000, 'pf', 0, 0, 0, 0, 0, 0, 0},                 // 20
    {44, 'pfPB', 0x09000000, 'pf', 0, 0, 0, 0, 0, 0, 0},                 // 21
    {40, 'pfRP', 0x09000000, 'pf', 0, 0, 0, 0, 0, 0, 0},                 // 22
    {132, 'pfGG', 0x09000000, 'pf', 0, 0, 1, 0, 0, 0, 0},                // 23
    {0, 'pfPF', 0x09000000, 'ot', 0, 1, 1, 0, 0, 1, 1},                  // 24
    {0, 'pfPF', 0x09000000, 'ot', 0, 1, 1, 0, 0, 0, 0},                  // 25
    {36, 'pfSP', 0x09000000, 'pf', 0, 0, 0, 0, 0, 0, 0},                 // 26
    {12, 'otDA', 0x09000000, 'ot', 1, 0, 0, 1, 0, 0, 0xFFFF},            // 27
    {0, 'pfTI', 0x09000000, 'ot', 0, 1, 1, 0, 0, 0, 0},                  // 28
    {0, 'pfMM', 0x09000000, 'ot', 0, 1, 1, 0, 0, 0, 0},                  // 29
    {0, 'pfSS', 0x09000000, 'ot', 0, 1, 1, 0, 0, 0, 0},                  // 30
    {180, 0x4F0F3236, 0x09000000, 'ot', 0, 0, 0, 0, 0, 0xFFFE, 0xFFFE},  // 31
    {108, 0x4F093930, 0x09000000, 'ot', 0, 0, 0, 0, 0, 0xFFFE, 0xFFFE},  // 32
    {12, 'ot91', 0x09000000, 'ot', 0, 0, 0, 0, 0, 0xFFFE, 0xFFFE},       // 33
    {48, 0x4F043938, 0x09000000, 'ot', 0, 0, 0, 0, 0, 0xFFFE, 0xFFFE},   // 34
    {0, 0, 0x09000000, 'ot', 0, 1, 1, 0, 0, 0, 0},                       // 35
    {0, 0, 0x09000000, 'ot', 0, 1, 1, 0, 0, 0, 0},                       // 36
    {0, 0, 0x09000000, 'ot', 0, 1, 1, 0, 0, 0, 0},                       // 37
    {0, 0, 0x09000000, 'ot', 0, 1, 1, 0, 0, 0, 0},                       // 38
    {0, 0, 0x09000000, 'ot', 0, 1, 1, 0, 0, 0, 0},                       // 39
    {0, 0, 0x09000000, 'ot', 0, 1, 1, 0, 0, 0, 0},                       // 40
    {0, 0, 0x09000000, 'ot', 0, 1, 1, 0, 0, 0, 0},                       // 41
    {0, 0, 0x09000000, 'ot', 0, 1, 1, 0, 0, 0, 0},                       // 42
    {0, 0, 0x09000000, 'ot', 0, 1, 1, 0, 0, 0, 0},                       // 43
    {410, 0x44154849, 0x11000000, 'dt', 0, 0, 0, 0, 0, 0, 3},            // 44
    {0, 0, 0x09000000, 'ot', 0, 1, 1, 0, 0, 0, 0},                       // 45
    {0, 0, 0x09000000, 'ot', 0, 1, 1, 0, 0, 0, 0},                       // 46
    {0, 0, 0x09000000, 'ot', 1, 1, 1, 0, 0, 1, 32767},                   // 47
    {108, 'SOFN', 0x11000000, 'ot', 1, 1, 0, 0, 0, 1, 32767},            // 48
    {0, 0x4F044958, 0x09000000, 'ot', 1, 1, 1, 0, 0, 1, 32767},          // 49
    {0, 'SODT', 0x09000000, 'ot', 1, 1, 1, 0, 0, 1, 32767},              // 50
    {0, 0x4F03444F, 0x09000000, 'ot', 1, 1, 1, 0, 0, 1, 32767},          // 51
    {0, 'ot&a', 0x09000000, 'ot', 1, 1, 1, 0, 0, 0, 255},                // 52
    {0, 'ot&d', 0x09000000, 'ot', 1, 1, 1, 0, 0, 0, 255},                // 53
    {12, 'ot04', 0x09000000, 'ot', 0, 0, 0, 0, 0, 0xFFFE, 0xFFFE},       // 54
    {12, 'ot66', 0x09000000, 'ot', 0, 0, 0, 0, 0, 0xFFFE, 0xFFFE},       // 55
    {12, 'ot79', 0x09000000, 'ot', 0, 0, 0, 0, 0, 0xFFFE, 0xFFFE},       // 56
    {12, 'ot80', 0x09000000, 'ot', 0, 0, 0, 0, 0, 0xFFFE, 0xFFFE},       // 57
    {0, 'osDL', 0x0C000000, 'ot', 1, 1, 1, 0, 0, 1, 32767},              // 58
    {0, 'SOfI', 0x0C000000, 'ot', 1, 1, 1, 0, 0, 1, 32767},              // 59
    {0, 0x4F0B5359, 0x0C000000, 'ot', 1, 1, 1, 0, 0, 1, 32767},          // 60
};

// Index of the item whose last record number FixUpPrefItems sets from the host's maximum layer
// count.
constexpr utwobyte kLayeredItem = 4;
// An index into the group tables, not a menu item. On newer hosts FixUpPrefItems raises this
// group's minimum version and moves its first item from 10 to 11, so item 10 then lies in no
// group.
constexpr short kItemsGroupOfMenuItem26 = 10;
// Compared against HostVersionWord(); at or above it, the newer layout rows are applied.
constexpr utwobyte kNewLayoutWord = 0x0B00;
// On newer hosts this is written as the group's minimum version and as the layout version of items
// 11 and 16.
constexpr ufourbyte kNewLayoutVersion = 0x0B000000;

// Tests a group's bit in the mask: the word is group / 16 and the bit is group % 16, so group 37
// reads word 2, bit 5 (0x0020). Unlike Mirabec::IsGroupShown it does no range check, so callers
// pass only indexes below kGroupCount.
bool BitSet(const MirabecConfig& config, short group) {
    return (config.groupMask[group / 16] & (1u << (group % 16))) != 0;
}

}  // namespace

// Process-wide working copies that stay zero-filled until FixUpPrefItems runs; every lookup below
// reads these, not kGroups or kItems.
Mirabec::PrefGroup Mirabec::prefGroup[Mirabec::kGroupCount];
Mirabec::PrefItem Mirabec::prefItem[Mirabec::kItemCount];

// Both whole tables are recopied first, so each call undoes earlier edits before reapplying the
// host-specific ones; a second call gives the same result.
void Mirabec::FixUpPrefItems() {
    for (int group = 0; group < kGroupCount; ++group) {
        prefGroup[group] = kGroups[group];
    }
    for (int item = 0; item < kItemCount; ++item) {
        prefItem[item] = kItems[item];
    }
    const twobyte layers = FXBinding::GetMaxLayers();
    // A host with 4 layers gives a last number of 3; a layer count of 0 or less gives 0 rather
    // than -1.
    prefItem[kLayeredItem].last = static_cast<CMPER>(layers > 0 ? layers - 1 : 0);
    // On newer hosts the group covers only items 11 and 12, and item 16 takes a 48-byte fixed size
    // and a different tag, so the stored-size check in UpdateDialogText expects 48 for it.
    if (HostVersionWord() >= kNewLayoutWord) {
        prefGroup[kItemsGroupOfMenuItem26].minVersion = kNewLayoutVersion;
        prefGroup[kItemsGroupOfMenuItem26].firstItem = 11;
        prefItem[11].layoutVersion = kNewLayoutVersion;
        prefItem[16].fixedSize = 48;
        prefItem[16].tag = 0x4F04504C;
        prefItem[16].layoutVersion = kNewLayoutVersion;
    }
}

// Linear search returning the first group whose menu item equals m. A menu item with no group goes
// to RaiseHandleException, and callers such as CopyDialogToConfigData test the result for a
// negative value.
short Mirabec::MenuItemToPrefGroup(short m) const {
    for (short group = 0; group < kGroupCount; ++group) {
        if (prefGroup[group].menuItem == m) {
            return group;
        }
    }
    RaiseHandleException(FinPIAppError("Mirabec::MenuItemToPrefGroup", "Menu Item Not Found!"));
    return -1;
}

// Returns the first group whose inclusive item range holds item; with the table's ranges, item 13
// maps to group 11 (items 13..14).
short Mirabec::PrefIndexToPrefGroup(short item) const {
    for (short group = 0; group < kGroupCount; ++group) {
        if (prefGroup[group].firstItem <= item && item <= prefGroup[group].lastItem) {
            return group;
        }
    }
    RaiseHandleException(FinPIAppError("Mirabec::PrefIndexToPrefGroup", "Menu Item Not Found!"));
    return -1;
}

// Out-of-range indexes count as invalid instead of being read past the table.
tbool Mirabec::IsGroupVersionValid(short group) {
    if (group < 0 || group >= kGroupCount) {
        return 0;
    }
    const PrefGroup& row = prefGroup[group];
    const ufourbyte version = FinaleVersion;
    // A maximum of 0 means no upper bound, so the group is valid from its minimum on; otherwise
    // FinaleVersion must lie in the inclusive range.
    return row.minVersion <= version && (row.maxVersion == 0 || version <= row.maxVersion) ? 1 : 0;
}

// Only the first group carrying menu item m decides. The item shows when that group suits the
// running version and its bit is set in the configuration mask. An unknown m gives 0 with no
// exception, unlike MenuItemToPrefGroup.
tbool Mirabec::IsMenuItemVisible(short m) {
    for (short group = 0; group < kGroupCount; ++group) {
        if (prefGroup[group].menuItem == m) {
            return IsGroupVersionValid(group) && BitSet(*m_config, group) ? 1 : 0;
        }
    }
    return 0;
}

EDataID Mirabec::GetEDataIDFor(short item, CMPER number) const {
    // The id starts zeroed, so any word not set below stays 0.
    EDataID id{};
    // The 'gb', 'pf' and 'ot' kinds put the number in the first word. The 'dt' kind puts the row's
    // fixed cmper1 first and the number second, and GetPrefNumberFromEDataID reads the number back
    // from that same word.
    switch (prefItem[item].idKind) {
        case 'gb':
        case 'pf':
        case 'ot':
            id.words[0] = number;
            break;
        case 'dt':
            id.words[0] = static_cast<utwobyte>(prefItem[item].fixedCmper1);
            id.words[1] = number;
            break;
        // An id kind outside these four goes to RaiseHandleException, and any id that comes back
        // is all zeros.
        default:
            RaiseHandleException(FinPIAppError("Mirabec::GetEDataIDFor", "1 Invalid EData ID type"));
            break;
    }
    return id;
}

// The inverse of GetEDataIDFor for the same item: the word the number was written to is the word
// read here.
CMPER Mirabec::GetPrefNumberFromEDataID(short item, const EDataID& id) const {
    switch (prefItem[item].idKind) {
        case 'gb':
        case 'pf':
        case 'ot':
            return id.words[0];
        case 'dt':
            return id.words[1];
        // Unknown kinds are reported through RaiseHandleException, and 0 is returned if control
        // comes back here.
        default:
            RaiseHandleException(
                FinPIAppError("Mirabec::GetPrefNumberFromEDataID", "2 Invalid EData ID type"));
            return 0;
    }
}
