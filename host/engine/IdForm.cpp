/*
 * Maps a record tag to the shape of its id, and that shape to three traits. IdFormOf checks the
 * tag's upper 16 bits for the preference and raw-text prefixes before it looks the whole tag up in
 * a fixed table. Any tag that matches neither a prefix nor a table row takes the Other form.
 * TraitsOf then turns a form into which id words are present and whether 0xFFFF in a record number
 * asks for a fresh number.
 */
#include "IdForm.h"
#include "FXFrames.h"
#include "FXRecords.h"

#include <algorithm>
#include <array>

namespace fxengine {
namespace {

// One table row, matched against the whole 32-bit tag, so a tag must appear here exactly as
// records carry it.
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

// Every 'pf..' tag is a preference record.
constexpr EXTAG kPreferencePrefix = 'pf';

}  // namespace

IdForm IdFormOf(EXTAG tag) {
    // The two-character literal fills 16 bits, so it is compared with the tag's top half. The
    // prefix tests run before the table, so a tag with a matching top half takes the prefix's form
    // even if a table row also lists it.
    if ((tag >> 16) == kPreferencePrefix) {
        return IdForm::Preference;
    }
    if ((tag >> 16) == kRawTextTagHigh) {
        return IdForm::RawText;
    }
    // This is a linear search in table order, so if a tag were listed twice the first row would
    // decide its form.
    const auto* found = std::find_if(kTagForms.begin(), kTagForms.end(),
                                     [tag](const TagForm& entry) { return entry.tag == tag; });
    return found == kTagForms.end() ? IdForm::Other : found->form;
}

// Preference ids carry only a number, with no instance and no fresh numbering. RawText ids have no
// instance but do allow fresh numbers.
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
    // Other breaks out of the switch to reach this line, which also serves any form value not
    // named in a case: one record number, an instance, and fresh numbers.
    return {.hasSecondNumber = false, .hasInci = true, .freshNumbers = true};
}

}  // namespace fxengine
