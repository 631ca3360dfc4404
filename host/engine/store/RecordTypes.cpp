/*
 * Maps each tag to the struct layouts its records may hold, taken from the header's record and tag
 * tables plus a hand-written list of structs shared by several tags. Each lookup scans that one
 * table in order and collects every layout whose tag matches, then picks one by exact size or by
 * name. A tag whose upper 16 bits equal kOtherPrefix also gets EDTOther12 when none of its own
 * layouts is 12 bytes, so a plain 12-byte record of such a tag still resolves.
 */
#include "RecordTypes.h"

#include <algorithm>
#include <array>

namespace fxengine {
namespace {

// The entry holds a function returning the layout rather than the layout itself, so the table
// stores only addresses and the layout is fetched when a lookup matches.
struct TagLayout {
    EXTAG tag;
    const StructLayout& (*layout)();
};

// Each table entry becomes one TagLayout followed by a comma, so the expanded lists run straight
// into the hand-written entries; the version argument is not used.
#define FX_TAG_LAYOUT_OF_RECORD(Name, TAG, VERSION) TagLayout{TAG, &LayoutOf<Name>},
#define FX_TAG_LAYOUT_OF_TAG(Name, TAG) TagLayout{TAG, &LayoutOf<Name>},

// Structs stored under one tag come from the header's tables; those shared by several tags are listed
// here with each of their tags.
const std::array kTagLayouts{
    FX_RECORD_LIST(FX_TAG_LAYOUT_OF_RECORD) FX_RECORD_TAG_LIST(FX_TAG_LAYOUT_OF_TAG)
        TagLayout{'O\010Sx', &LayoutOf<EDTSmartShape>},
    TagLayout{'O\007Sx', &LayoutOf<EDTSmartShape>},
    TagLayout{'ot&a', &LayoutOf<EDTMetaTool>},
    TagLayout{'ot&d', &LayoutOf<EDTMetaTool>},
    TagLayout{'otDe', &LayoutOf<EDTEnclosure>},
    TagLayout{'O\006IS', &LayoutOf<EDTStaffRaw>},
    TagLayout{'O\003IS', &LayoutOf<EDTStaffRaw>},
    TagLayout{'otNS', &LayoutOf<MyEDTNamePos>},
    TagLayout{'otns', &LayoutOf<MyEDTNamePos>},
    TagLayout{'D\x15HI', &LayoutOf<EDTShapeNotes2012>},
    TagLayout{'D\x15HY', &LayoutOf<EDTShapeNotes2012>},
    TagLayout{'otCs', &LayoutOf<EDTStaffList>},
    TagLayout{'otCp', &LayoutOf<EDTStaffList>},
    TagLayout{'otDC', &LayoutOf<EDTStaffList>},
    TagLayout{'otdc', &LayoutOf<EDTStaffList>},
    TagLayout{'otIO', &LayoutOf<EDTStaffList>},
    TagLayout{'otio', &LayoutOf<EDTStaffList>},
    TagLayout{'edve', &LayoutOf<EDTLyric>},
    TagLayout{'edch', &LayoutOf<EDTLyric>},
    TagLayout{'edse', &LayoutOf<EDTLyric>},
    TagLayout{'edLx', &LayoutOf<EDTSmartShapeEntMark>},
    TagLayout{'edEx', &LayoutOf<EDTSmartShapeEntMark>},
    TagLayout{PrimaryBeamDown_TAG, &LayoutOf<EDTBeamAltRecord>},
    TagLayout{PrimaryBeamUp_TAG, &LayoutOf<EDTBeamAltRecord>},
    TagLayout{'E\002bL', &LayoutOf<EDTBeamAltRecord>},
    TagLayout{'E\002bH', &LayoutOf<EDTBeamAltRecord>},
    TagLayout{BeamExtensionUp_TAG, &LayoutOf<EDTBeamExtension>},
    TagLayout{BeamExtensionDown_TAG, &LayoutOf<EDTBeamExtension>},
    TagLayout{UnbeamedStem_TAG, &LayoutOf<STHG>},
    TagLayout{BeamedStem_TAG, &LayoutOf<STHG>},
    TagLayout{CustomStemUp_TAG, &LayoutOf<EDTCustomStemMods>},
    TagLayout{CustomStemDown_TAG, &LayoutOf<EDTCustomStemMods>},
    TagLayout{'E\003Ts', &LayoutOf<EDTTieMods>},
    TagLayout{'E\003Te', &LayoutOf<EDTTieMods>},
};

#undef FX_TAG_LAYOUT_OF_RECORD
#undef FX_TAG_LAYOUT_OF_TAG

// Compared against tag >> 16, the upper 16 bits of a tag.
constexpr EXTAG kOtherPrefix = 'ot';

}  // namespace

std::vector<const StructLayout*> LayoutsOfTag(EXTAG tag) {
    std::vector<const StructLayout*> layouts;
    for (const TagLayout& entry : kTagLayouts) {
        if (entry.tag == tag) {
            layouts.push_back(&entry.layout());
        }
    }
    // For example, a tag with this prefix whose only declared struct is 20 bytes yields [that
    // struct, EDTOther12]; if one of its structs is 12 bytes, nothing is added; a prefixed tag
    // with no entries yields just EDTOther12, and any other unlisted tag yields an empty list.
    const bool hasTwelveBytes = std::any_of(layouts.begin(), layouts.end(),
                                            [](const StructLayout* layout) { return layout->size == 12; });
    if ((tag >> 16) == kOtherPrefix && !hasTwelveBytes) {
        layouts.push_back(&LayoutOf<EDTOther12>());
    }
    return layouts;
}

// The first layout of exactly that size in LayoutsOfTag's order wins; the vector is rebuilt on
// every call.
const StructLayout* LayoutForRecord(EXTAG tag, std::size_t size) {
    for (const StructLayout* layout : LayoutsOfTag(tag)) {
        if (layout->size == size) {
            return layout;
        }
    }
    return nullptr;
}

// An exact comparison of the whole name against each of the tag's layouts, EDTOther12 included
// where LayoutsOfTag adds it.
const StructLayout* LayoutNamed(EXTAG tag, std::string_view name) {
    for (const StructLayout* layout : LayoutsOfTag(tag)) {
        if (name == layout->name) {
            return layout;
        }
    }
    return nullptr;
}

}  // namespace fxengine
