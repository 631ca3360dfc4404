#include "FinPIStaffStates.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <utility>

#include "FinPIDocSwitch.h"
#include "FinPIException.h"
#include "FinPIHostAnswers.h"
#include "FinPIStaffStyleRanges.h"

namespace {

// Handles on one frame ask about a few positions of one or two staves: a short list is searched fastest.
constexpr std::size_t kMostKept = 8;

// Whether an answer just read may be kept: inside a step, loaded, and with no error pending (a read that
// parked one must park it again when asked again).
bool Keepable(const FinPIViriziData& answer) {
    return FinPIHostAnswers::InStep() && answer.IsLoaded() && FinPIPendingError::Peek() == nullptr;
}

using Place = FinPIStaffStyleRanges::Place;

// A composite staff kept for its staff: it holds from the place it was read at through the last place of
// its state, or over whole measures of its state before the one it was read in.
struct StaffState {
    Place first;
    Place last;
    std::shared_ptr<const FinPIStaff> staff;
};

// What is kept of one staff of a document while its states stand (FinPIHostAnswers' staff clock: a write of
// another staff's clef changes leaves them): its style ranges, read once, and the states read last. A staff
// has one seat, which a write reaching it, another document or another staff takes over; the seats cover the
// staves of a score, so that a pass over them keeps every staff's states.
struct StaffSeat {
    bool taken = false;
    utwobyte document = 0;
    CMPER staff = 0;
    std::uint64_t clock = 0;
    std::optional<FinPIStaffStyleRanges> ranges;
    std::vector<StaffState> states;
};
constexpr std::size_t kStaffSeats = 64;
// A few states a staff: a pass meets them in order, and a second pass starts again from the first.
constexpr std::size_t kMostStatesPerStaff = 8;
std::array<StaffSeat, kStaffSeats> gStaffSeats;

StaffSeat& SeatOf(utwobyte document, CMPER staff) {
    StaffSeat& seat = gStaffSeats[staff % kStaffSeats];
    if (!seat.taken || seat.document != document || seat.staff != staff ||
        !FinPIHostAnswers::StaffStatesStand(seat.clock, document, static_cast<twobyte>(staff))) {
        seat = StaffSeat{true, document, staff, FinPIHostAnswers::StaffClock(), std::nullopt, {}};
    }
    return seat;
}

const StaffState* HeldAt(const StaffSeat& seat, Place place) {
    const auto held = std::find_if(seat.states.begin(), seat.states.end(), [&](const StaffState& state) {
        return state.first <= place && place <= state.last;
    });
    return held == seat.states.end() ? nullptr : &*held;
}

void KeepState(StaffSeat& seat, StaffState state) {
    if (seat.states.size() >= kMostStatesPerStaff) {
        seat.states.erase(seat.states.begin());
    }
    seat.states.push_back(std::move(state));
}

}  // namespace

template <class Answer>
const Answer* FinPIStaffStates::Find(KeptList<Answer>& list, utwobyte document, long staff, long measure,
                                     long edu) {
    if (list.kept.empty() || !FinPIHostAnswers::InStep()) {
        return nullptr;
    }
    const std::uint64_t era = FinPIHostAnswers::StaffEra();
    const auto serves = [&](const Kept<Answer>& k) { return k.Serves(document, staff, measure, edu, era); };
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
    // Room for all at once: the list grows to its most within a few questions.
    list.kept.reserve(kMostKept);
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
    return {StaffInPlace(document, staff, measure, edu), measure, edu};
}

FinPIStaffStates::Found FinPIStaffStates::FindStaff(utwobyte document, CMPER staff, twobyte measure,
                                                    TimeEdu32 edu) {
    if (const FinPIStaff* kept = Find(m_staves, document, staff, measure, edu)) {
        return {*kept, true, static_cast<TimeEdu32>(m_staves.kept[m_staves.last].to)};
    }
    const FinPIDocSwitch current(document);
    if (!FinPIHostAnswers::InStep()) {
        return {Unkept(m_staves, FinPIStaff(staff, measure, edu)), false, 0};
    }
    StaffSeat& seat = SeatOf(document, staff);
    const Place place{measure, edu};
    StaffState state;
    if (const StaffState* held = HeldAt(seat, place)) {
        state = *held;
    } else {
        auto built = std::make_shared<FinPIStaff>(staff, measure, edu);
        if (!Keepable(*built)) {
            return {Unkept(m_staves, std::move(*built)), false, 0};
        }
        if (!seat.ranges) {
            seat.ranges.emplace(staff);
        }
        if (FinPIPendingError::Peek() != nullptr) {
            return {Unkept(m_staves, std::move(*built)), false, 0};
        }
        state = {place, seat.ranges->StateLast(place), std::move(built)};
        // The staff also serves the whole measures before this one that its state reaches, as a pass
        // backward over the measures asks for them; positions before place in its own measure are asked
        // of the host again.
        const Place first = seat.ranges->StateFirst(place);
        if (first.measure < measure) {
            KeepState(seat,
                      {first, {static_cast<twobyte>(measure - 1), FinPIStaff::kEndOfMeasure}, state.staff});
        }
        KeepState(seat, state);
    }
    // It serves every position of the measure its state holds at, before edu too: the seat gives it there
    // as well, and a pass backward over the entries asks for them.
    const long from = state.first.measure < measure ? std::numeric_limits<long>::min() : state.first.position;
    const TimeEdu32 end = FinPIStaffStyleRanges::EndIn(state.last, measure);
    return {Keep(m_staves,
                 {document, staff, measure, from, end, FinPIHostAnswers::StaffEra(), std::move(state.staff)}),
            true, end};
}

FinPIClef FinPIStaffStates::Clef(utwobyte document, short staff, short measure, long edu) {
    return ClefInPlace(document, staff, measure, edu);
}

const FinPIClef& FinPIStaffStates::FindClef(utwobyte document, short staff, short measure, long edu) {
    if (const FinPIClef* kept = Find(m_clefs, document, staff, measure, edu)) {
        return *kept;
    }
    const FinPIDocSwitch current(document);
    if (!FinPIHostAnswers::InStep()) {
        return Unkept(m_clefs, FinPIClef(staff, measure, edu));
    }
    // The clef is found from the composite staff at edu, which the states keep as well.
    const Found composite =
        FindStaff(document, static_cast<CMPER>(staff), measure, static_cast<TimeEdu32>(edu));
    long last = composite.kept ? composite.end : composite.staff.StateEnd();
    auto found = std::make_shared<FinPIClef>(composite.staff, staff, measure, edu, last);
    if (Keepable(*found)) {
        return Keep(m_clefs,
                    {document, staff, measure, edu, last, FinPIHostAnswers::StaffEra(), std::move(found)});
    }
    return Unkept(m_clefs, std::move(*found));
}
