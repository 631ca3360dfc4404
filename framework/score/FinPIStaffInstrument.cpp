// The staff's instrument: the multi-staff group it belongs to and the instrument's name.
#include <algorithm>

#include "FinPIStaff.h"
#include "FinPIStaffGroup.h"

namespace {

// The shortest buffer an instrument name is given.
constexpr long kShortestName = 30;

}  // namespace

tbool FinPIStaff::LoadBaseMultiStaffInstrumentGroup(FinPIStaffGroup& group) const {
    return group.LoadBaseMultiStaffInstrumentGroup(static_cast<twobyte>(Cmper1()));
}

tbool FinPIStaff::LoadMultiStaffInstrumentGroup(FinPIStaffGroup& group) const {
    return m_measure > 0 ? group.LoadMultiStaffInstrumentGroup(static_cast<twobyte>(Cmper1()), m_measure)
                         : LoadBaseMultiStaffInstrumentGroup(group);
}

FinPIVarStringUtf16 FinPIStaff::GetInstrumentName(utwobyte upper) const {
    FinPIStaffGroup group(0);
    const bool grouped = LoadMultiStaffInstrumentGroup(group) != 0;
    if (!grouped) {
        LoadNames();
    }
    const FinPIText& source = grouped ? group.FullName() : m_dependents.fullName;
    // One unit beyond the text's own length: the terminator never costs the name its last unit.
    const long units = std::max(kShortestName, source.RawText().RawTextLen() + 1);
    FinPIVarStringUtf16 name;
    if (name.AllocPtr(static_cast<ufourbyte>(units * sizeof(eUniChar16)))) {
        source.GetPlainTextPrivate(name.Ptr(), static_cast<short>(std::min<long>(units, 0x7FFF)),
                                   upper ? 1 : 0, 1);
    }
    return name;
}
