#include "IdForm.h"

#include <algorithm>
#include <array>

namespace fxengine {
namespace {

struct TagForm {
    EXTAG tag;
    IdForm form;
};

// Every tag not listed here (and not a preference) has the "other" form.
constexpr std::array kTagForms{
    // Detail records: two record numbers and an instance.
    TagForm{'SDGF', IdForm::Detail},
    TagForm{'dtmt', IdForm::Detail},
    TagForm{'D\003MI', IdForm::Detail},
    TagForm{'SDCh', IdForm::Detail},
    TagForm{'SDNG', IdForm::Detail},
    TagForm{'dtLP', IdForm::Detail},
    TagForm{'D\003Cx', IdForm::Detail},
    TagForm{'D\x15HI', IdForm::Detail},
    TagForm{'D\x15HY', IdForm::Detail},
    // Records attached to an entry, keyed by its entry number.
    TagForm{'E\003TP', IdForm::Entry},
    TagForm{'edIM', IdForm::Entry},
    TagForm{'edED', IdForm::Entry},
    TagForm{'edve', IdForm::Entry},
    TagForm{'edch', IdForm::Entry},
    TagForm{'edse', IdForm::Entry},
    TagForm{'edLx', IdForm::Entry},
    TagForm{'edEx', IdForm::Entry},
    TagForm{'edCD', IdForm::Entry},
    TagForm{'E\002BL', IdForm::Entry},
    TagForm{'E\002BH', IdForm::Entry},
    TagForm{'E\002bL', IdForm::Entry},
    TagForm{'E\002bH', IdForm::Entry},
    TagForm{'edsB', IdForm::Entry},
    TagForm{'edUE', IdForm::Entry},
    TagForm{'edDE', IdForm::Entry},
    TagForm{'edST', IdForm::Entry},
    TagForm{'edSt', IdForm::Entry},
    TagForm{'edSU', IdForm::Entry},
    TagForm{'edsl', IdForm::Entry},
    TagForm{'edub', IdForm::Entry},
    TagForm{'E\002Ah', IdForm::Entry},
    TagForm{'E\002cn', IdForm::Entry},
    TagForm{'E\003Ts', IdForm::Entry},
    TagForm{'E\003Te', IdForm::Entry},
    TagForm{'eddo', IdForm::Entry},
    TagForm{'ednC', IdForm::Entry},
    TagForm{'edAS', IdForm::Entry},
    // Clef definitions are numbered like preferences.
    TagForm{'gbcf', IdForm::Preference},
};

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
    const auto* found = std::find_if(kTagForms.begin(), kTagForms.end(),
                                     [tag](const TagForm& entry) { return entry.tag == tag; });
    return found == kTagForms.end() ? IdForm::Other : found->form;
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
