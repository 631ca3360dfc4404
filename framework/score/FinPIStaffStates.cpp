#include "FinPIStaffStates.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "FinPIException.h"
#include "FinPIHostAnswers.h"

namespace {

// Handles on one frame ask about a few positions of one or two staves: a short list is searched fastest.
constexpr std::size_t kMostKept = 8;

// Whether an answer just read may be kept: inside a step, loaded, and with no error pending (a read that
// parked one must park it again when asked again).
bool Keepable(const FinPIViriziData& answer) {
    return FinPIHostAnswers::InStep() && answer.IsLoaded() && FinPIPendingError::Peek() == nullptr;
}

}  // namespace

template <class Answer>
const Answer* FinPIStaffStates::Find(const KeptList<Answer>& kept, utwobyte document, long staff,
                                     long measure, long edu) {
    if (!FinPIHostAnswers::InStep()) {
        return nullptr;
    }
    const std::uint64_t era = FinPIHostAnswers::StaffEra();
    const auto found = std::find_if(kept.begin(), kept.end(), [&](const Kept<Answer>& k) {
        return k.era == era && k.document == document && k.staff == staff && k.measure == measure &&
               k.from <= edu && edu <= k.to;
    });
    return found == kept.end() ? nullptr : &found->answer;
}

template <class Answer>
void FinPIStaffStates::Keep(KeptList<Answer>& kept, Kept<Answer> answer) {
    std::erase_if(kept, [&](const Kept<Answer>& k) { return k.era != answer.era; });
    if (kept.size() >= kMostKept) {
        kept.erase(kept.begin());
    }
    kept.push_back(std::move(answer));
}

FinPIStaff FinPIStaffStates::Staff(utwobyte document, CMPER staff, twobyte measure, TimeEdu32 edu) {
    return StaffInPlace(document, staff, measure, edu);
}

const FinPIStaff& FinPIStaffStates::StaffInPlace(utwobyte document, CMPER staff, twobyte measure,
                                                 TimeEdu32 edu) {
    if (const FinPIStaff* kept = Find(m_staves, document, staff, measure, edu)) {
        return *kept;
    }
    FinPIStaff built(staff, measure, edu);
    if (Keepable(built)) {
        const TimeEdu32 end = built.StateEnd();
        if (FinPIPendingError::Peek() == nullptr) {
            Keep(m_staves,
                 {document, staff, measure, edu, end, FinPIHostAnswers::StaffEra(), std::move(built)});
            return m_staves.back().answer;
        }
    }
    if (m_unkept) {
        *m_unkept = std::move(built);
    } else {
        m_unkept = std::make_unique<FinPIStaff>(std::move(built));
    }
    return *m_unkept;
}

FinPIClef FinPIStaffStates::Clef(utwobyte document, short staff, short measure, long edu) {
    if (const FinPIClef* kept = Find(m_clefs, document, staff, measure, edu)) {
        return *kept;
    }
    if (!FinPIHostAnswers::InStep()) {
        return FinPIClef(staff, measure, edu);
    }
    long last = edu;
    // The clef is found from the composite staff at edu, which the states keep as well.
    const FinPIStaff composite =
        Staff(document, static_cast<CMPER>(staff), measure, static_cast<TimeEdu32>(edu));
    FinPIClef found(composite, staff, measure, edu, last);
    if (Keepable(found)) {
        Keep(m_clefs, {document, staff, measure, edu, last, FinPIHostAnswers::StaffEra(), found});
    }
    return found;
}
