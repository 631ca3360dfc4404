// The composite staves and the clefs in force that the handles on one frame have asked for. Each is kept
// with the positions over which it holds: from the position it was asked at to the end of the staff state
// there, and for a clef also to the position before the measure's next clef change. Answers are kept
// only inside a step and serve only while the host's answers cannot have changed (FinPIHostAnswers' staff
// era); one whose reading parked an error, or that did not load, is asked of the host again every time.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "FinPIClef.h"
#include "FinPIStaff.h"

class FinPIStaffStates {
public:
    // The composite staff of staff at measure and global position edu, as FinPIStaff builds it.
    FinPIStaff Staff(utwobyte document, CMPER staff, twobyte measure, TimeEdu32 edu);
    // The same, read in place: valid until the next question to these states.
    const FinPIStaff& StaffInPlace(utwobyte document, CMPER staff, twobyte measure, TimeEdu32 edu);
    // The clef in force for staff at measure and staff position edu, as FinPIClef finds it.
    FinPIClef Clef(utwobyte document, short staff, short measure, long edu);

private:
    template <class Answer>
    struct Kept {
        utwobyte document;
        long staff;
        long measure;
        long from;
        long to;
        std::uint64_t era;
        Answer answer;
    };
    template <class Answer>
    using KeptList = std::vector<Kept<Answer>>;

    template <class Answer>
    static const Answer* Find(const KeptList<Answer>& kept, utwobyte document, long staff, long measure,
                              long edu);
    template <class Answer>
    static void Keep(KeptList<Answer>& kept, Kept<Answer> answer);

    KeptList<FinPIStaff> m_staves;
    KeptList<FinPIClef> m_clefs;
    // The last staff that could not be kept, for StaffInPlace; made only when needed, since states are
    // kept for many frames and a staff is large.
    std::unique_ptr<FinPIStaff> m_unkept;
};
