#include "IdForm.h"
#include "FXFrames.h"
#include "FXRecords.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace fxengine {
namespace {

struct TagForm {
    EXTAG tag;
    IdForm form;
};

// Every tag not listed here (and not a preference) has the "other" form.
constexpr std::array kTagForms{
    // Detail records: two record numbers and an instance.
    TagForm{EDTGfhold2004_TAG, IdForm::Detail},
    TagForm{EDTMeasureText_TAG, IdForm::Detail},
    TagForm{EDTMeasNumberSeparate_TAG, IdForm::Detail},
    TagForm{EDTChord2010_TAG, IdForm::Detail},
    TagForm{EDTGroupSpec_TAG, IdForm::Detail},
    TagForm{EDTStaffEnduction_TAG, IdForm::Detail},
    TagForm{EDTCenterShape_TAG, IdForm::Detail},
    TagForm{'D\x15HI', IdForm::Detail},
    TagForm{'D\x15HY', IdForm::Detail},
    // Records attached to an entry, keyed by its entry number.
    TagForm{EDTTuplet2005_TAG, IdForm::Entry},
    TagForm{EDTArticulation_TAG, IdForm::Entry},
    TagForm{EDTStaffExpression_TAG, IdForm::Entry},
    TagForm{'edve', IdForm::Entry},
    TagForm{'edch', IdForm::Entry},
    TagForm{'edse', IdForm::Entry},
    TagForm{'edLx', IdForm::Entry},
    TagForm{'edEx', IdForm::Entry},
    TagForm{EDTCrossStaff_TAG, IdForm::Entry},
    TagForm{PrimaryBeamDown_TAG, IdForm::Entry},
    TagForm{PrimaryBeamUp_TAG, IdForm::Entry},
    TagForm{'E\002bL', IdForm::Entry},
    TagForm{'E\002bH', IdForm::Entry},
    TagForm{EDTSecondaryBeamBreak_TAG, IdForm::Entry},
    TagForm{BeamExtensionUp_TAG, IdForm::Entry},
    TagForm{BeamExtensionDown_TAG, IdForm::Entry},
    TagForm{UnbeamedStem_TAG, IdForm::Entry},
    TagForm{BeamedStem_TAG, IdForm::Entry},
    TagForm{CustomStemUp_TAG, IdForm::Entry},
    TagForm{CustomStemDown_TAG, IdForm::Entry},
    TagForm{BEAMSTUB_TAG, IdForm::Entry},
    TagForm{EDTAccidentalMods2012_TAG, IdForm::Entry},
    TagForm{EDTNoteheadMods2012_TAG, IdForm::Entry},
    TagForm{'E\003Ts', IdForm::Entry},
    TagForm{'E\003Te', IdForm::Entry},
    TagForm{EDTDotMods_TAG, IdForm::Entry},
    TagForm{EDTPercNoteCode_TAG, IdForm::Entry},
    TagForm{EDTEntrySize_TAG, IdForm::Entry},
    // Clef definitions are numbered like preferences.
    TagForm{EDTClefDef2012_TAG, IdForm::Preference},
};

// The listed tags by a hash of the tag, each in its home slot or the next free one after it (0 marks a free
// slot, no tag is 0): every record read and write asks for its tag's form, and most tags are not listed.
constexpr std::size_t kFormSlots = 128;  // a power of two, under a third full

constexpr std::size_t HomeSlot(EXTAG tag) {
    return (tag * 0x9E3779B1u) >> 25;
}
static_assert(kFormSlots == std::size_t{1} << (32 - 25));

constexpr auto kFormTable = [] {
    std::array<TagForm, kFormSlots> table{};
    for (const TagForm& entry : kTagForms) {
        std::size_t at = HomeSlot(entry.tag);
        while (table[at].tag != 0) {
            at = (at + 1) % kFormSlots;
        }
        table[at] = entry;
    }
    return table;
}();
static_assert(3 * kTagForms.size() < kFormSlots, "the table keeps most of its slots free");

// Every 'pf..' tag is a preference record.
constexpr EXTAG kPreferencePrefix = 'pf';

}  // namespace

IdForm IdFormOf(EXTAG tag) {
    if ((tag >> 16) == kPreferencePrefix) {
        return IdForm::Preference;
    }
    if ((tag >> 16) == kRawTextTagHigh) {
        return IdForm::RawText;
    }
    for (std::size_t at = HomeSlot(tag);; at = (at + 1) % kFormSlots) {
        if (kFormTable[at].tag == tag) {
            return kFormTable[at].form;
        }
        if (kFormTable[at].tag == 0) {
            return IdForm::Other;
        }
    }
}

IdFormTraits TraitsOf(IdForm form) {
    switch (form) {
        case IdForm::Detail:
            return {.hasSecondNumber = true, .hasInci = true, .freshNumbers = true};
        case IdForm::Entry:
            return {.hasSecondNumber = false, .hasInci = true, .freshNumbers = false};
        case IdForm::Preference:
            return {.hasSecondNumber = false, .hasInci = false, .freshNumbers = false};
        case IdForm::RawText:
            return {.hasSecondNumber = false, .hasInci = false, .freshNumbers = true};
        case IdForm::Other:
            break;
    }
    return {.hasSecondNumber = false, .hasInci = true, .freshNumbers = true};
}

}  // namespace fxengine
