// The composite staves and the clefs in force that the handles on one frame have asked for. Each is kept
// with the positions over which it holds: from the position it was asked at to the end of the staff state
// there, and for a clef also to the position before the measure's next clef change. Answers are kept
// only inside a step and serve only while the host's answers cannot have changed (FinPIHostAnswers' staff
// era); one whose reading parked an error, or that did not load, is asked of the host again every time.
// The answer found last is tried first, so that the questions about one entry after another cost next to
// nothing once their state is read.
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
    // The same, read in place: valid until these states read another staff from the host (asking again
    // about a place already answered keeps it valid).
    const FinPIStaff& StaffInPlace(utwobyte document, CMPER staff, twobyte measure, TimeEdu32 edu);
    // The clef in force for staff at measure and staff position edu, as FinPIClef finds it.
    FinPIClef Clef(utwobyte document, short staff, short measure, long edu);
    // The same, read in place: valid until these states read another clef from the host; staff questions
    // leave it valid.
    const FinPIClef& ClefInPlace(utwobyte document, short staff, short measure, long edu);

private:
    template <class Answer>
    struct Kept {
        utwobyte document;
        long staff;
        long measure;
        long from;
        long to;
        std::uint64_t era;
        // Held apart from the list, so that keeping another answer moves no answer.
        std::unique_ptr<Answer> answer;
    };
    template <class Answer>
    struct KeptList {
        std::vector<Kept<Answer>> kept;
        std::size_t last = 0;  // the one found or kept last, tried first
        // The last answer that could not be kept, made only when needed: states are kept for many frames
        // and a staff is large. Reused, so that a reference to it stays valid.
        std::unique_ptr<Answer> unkept;
    };

    template <class Answer>
    static const Answer* Find(KeptList<Answer>& list, utwobyte document, long staff, long measure, long edu);
    // Keeps a built answer over the positions from to to in the staff era, or hands it back as the unkept
    // one.
    template <class Answer>
    static const Answer& Keep(KeptList<Answer>& list, Kept<Answer> answer);
    template <class Answer>
    static const Answer& Unkept(KeptList<Answer>& list, Answer&& answer);

    KeptList<FinPIStaff> m_staves;
    KeptList<FinPIClef> m_clefs;
};
