#include "FinPIStaffStates.h"

#include <algorithm>
#include <utility>

#include "FinPIDocSwitch.h"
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
const Answer* FinPIStaffStates::Find(KeptList<Answer>& list, utwobyte document, long staff, long measure,
                                     long edu) {
    if (list.kept.empty() || !FinPIHostAnswers::InStep()) {
        return nullptr;
    }
    const std::uint64_t era = FinPIHostAnswers::StaffEra();
    const auto serves = [&](const Kept<Answer>& k) {
        return k.era == era && k.document == document && k.staff == staff && k.measure == measure &&
               k.from <= edu && edu <= k.to;
    };
    if (list.last < list.kept.size() && serves(list.kept[list.last])) {
        return list.kept[list.last].answer.get();
    }
    const auto found = std::find_if(list.kept.begin(), list.kept.end(), serves);
    if (found == list.kept.end()) {
        return nullptr;
    }
    list.last = static_cast<std::size_t>(found - list.kept.begin());
    return found->answer.get();
}

template <class Answer>
const Answer& FinPIStaffStates::Keep(KeptList<Answer>& list, Kept<Answer> answer) {
    std::erase_if(list.kept, [&](const Kept<Answer>& k) { return k.era != answer.era; });
    if (list.kept.size() >= kMostKept) {
        list.kept.erase(list.kept.begin());
    }
    list.kept.push_back(std::move(answer));
    list.last = list.kept.size() - 1;
    return *list.kept.back().answer;
}

template <class Answer>
const Answer& FinPIStaffStates::Unkept(KeptList<Answer>& list, Answer&& answer) {
    if (list.unkept) {
        *list.unkept = std::move(answer);
    } else {
        list.unkept = std::make_unique<Answer>(std::move(answer));
    }
    return *list.unkept;
}

FinPIStaff FinPIStaffStates::Staff(utwobyte document, CMPER staff, twobyte measure, TimeEdu32 edu) {
    return StaffInPlace(document, staff, measure, edu);
}

const FinPIStaff& FinPIStaffStates::StaffInPlace(utwobyte document, CMPER staff, twobyte measure,
                                                 TimeEdu32 edu) {
    if (const FinPIStaff* kept = Find(m_staves, document, staff, measure, edu)) {
        return *kept;
    }
    const FinPIDocSwitch current(document);
    if (!FinPIHostAnswers::InStep()) {
        return Unkept(m_staves, FinPIStaff(staff, measure, edu));
    }
    auto built = std::make_unique<FinPIStaff>(staff, measure, edu);
    if (Keepable(*built)) {
        const TimeEdu32 end = built->StateEnd();
        if (FinPIPendingError::Peek() == nullptr) {
            return Keep(m_staves,
                        {document, staff, measure, edu, end, FinPIHostAnswers::StaffEra(), std::move(built)});
        }
    }
    return Unkept(m_staves, std::move(*built));
}

FinPIClef FinPIStaffStates::Clef(utwobyte document, short staff, short measure, long edu) {
    return ClefInPlace(document, staff, measure, edu);
}

const FinPIClef& FinPIStaffStates::ClefInPlace(utwobyte document, short staff, short measure, long edu) {
    if (const FinPIClef* kept = Find(m_clefs, document, staff, measure, edu)) {
        return *kept;
    }
    const FinPIDocSwitch current(document);
    if (!FinPIHostAnswers::InStep()) {
        return Unkept(m_clefs, FinPIClef(staff, measure, edu));
    }
    long last = edu;
    // The clef is found from the composite staff at edu, which the states keep as well.
    const FinPIStaff& composite =
        StaffInPlace(document, static_cast<CMPER>(staff), measure, static_cast<TimeEdu32>(edu));
    auto found = std::make_unique<FinPIClef>(composite, staff, measure, edu, last);
    if (Keepable(*found)) {
        return Keep(m_clefs,
                    {document, staff, measure, edu, last, FinPIHostAnswers::StaffEra(), std::move(found)});
    }
    return Unkept(m_clefs, std::move(*found));
}
