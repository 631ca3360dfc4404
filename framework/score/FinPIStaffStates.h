// The composite staves and the clefs in force that the handles on one frame have asked for. Each is kept
// with the positions over which it holds: from the position it was asked at (a composite staff from the
// first position of the measure its state is known to hold at) to the end of the staff state there, and for
// a clef also to the position before the measure's next clef change. Answers are kept
// only inside a step and serve only while the host's answers cannot have changed (FinPIHostAnswers' staff
// era); one whose reading parked an error, or that did not load, is asked of the host again every time.
// The answer found last is tried first, so that the questions about one entry after another cost next to
// nothing once their state is read.
// A composite staff read for one frame also serves the frames of the later measures of its staff that
// the same state reaches (a state lasts until a staff style starts or stops), so that a pass over a staff
// asks the host once for each state, and a second pass over the same measures not at all. It serves the
// whole measures before its own that the state reaches as well, so that a pass backward over a staff asks
// as seldom.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "FinPIClef.h"
#include "FinPIHostAnswers.h"
#include "FinPIStaff.h"

class FinPIStaffStates {
public:
    // The composite staff of staff at measure and global position edu, as FinPIStaff builds it.
    FinPIStaff Staff(utwobyte document, CMPER staff, twobyte measure, TimeEdu32 edu);
    // The same, read in place: valid until these states read another staff from the host (asking again
    // about a place already answered keeps it valid). It may have been read at another place inside the
    // same state.
    const FinPIStaff& StaffInPlace(utwobyte document, CMPER staff, twobyte measure, TimeEdu32 edu) {
        const FinPIStaff* last = Last(m_staves, document, staff, measure, edu);
        return last ? *last : FindStaff(document, staff, measure, edu).staff;
    }
    // The clef in force for staff at measure and staff position edu, as FinPIClef finds it.
    FinPIClef Clef(utwobyte document, short staff, short measure, long edu);
    // The same, read in place: valid until these states read another clef from the host; staff questions
    // leave it valid.
    const FinPIClef& ClefInPlace(utwobyte document, short staff, short measure, long edu) {
        const FinPIClef* last = Last(m_clefs, document, staff, measure, edu);
        return last ? *last : FindClef(document, staff, measure, edu);
    }

    // Drops every answer, keeping the room they took for the answers about another frame.
    void DropAll() {
        m_staves.DropAll();
        m_clefs.DropAll();
    }

private:
    template <class Answer>
    struct Kept {
        utwobyte document;
        long staff;
        long measure;
        long from;
        long to;
        std::uint64_t era;
        // Held apart from the list, so that keeping another answer moves no answer; a staff is shared
        // with the states of the other measures it serves.
        std::shared_ptr<const Answer> answer;

        // Whether it answers for the place in era atEra.
        bool Serves(utwobyte atDocument, long atStaff, long atMeasure, long atEdu,
                    std::uint64_t atEra) const {
            return era == atEra && document == atDocument && staff == atStaff && measure == atMeasure &&
                   from <= atEdu && atEdu <= to;
        }
    };
    template <class Answer>
    struct KeptList {
        std::vector<Kept<Answer>> kept;
        std::size_t last = 0;  // the one found or kept last, tried first
        // The last answer that could not be kept, made only when needed: states are kept for many frames
        // and a staff is large. Reused, so that a reference to it stays valid.
        std::unique_ptr<Answer> unkept;

        void DropAll() {
            kept.clear();
            last = 0;
        }
    };
    // A composite staff found, with the last position of the measure up to which its state holds when
    // it is kept.
    struct Found {
        const FinPIStaff& staff;
        bool kept;
        TimeEdu32 end;
    };

    // The answer found or kept last when it serves: the questions about one entry after another ask
    // about one place, and are answered inline.
    template <class Answer>
    static const Answer* Last(const KeptList<Answer>& list, utwobyte document, long staff, long measure,
                              long edu) {
        if (list.last >= list.kept.size() || !FinPIHostAnswers::InStep()) {
            return nullptr;
        }
        const Kept<Answer>& last = list.kept[list.last];
        return last.Serves(document, staff, measure, edu, FinPIHostAnswers::StaffEra()) ? last.answer.get()
                                                                                        : nullptr;
    }
    template <class Answer>
    static const Answer* Find(KeptList<Answer>& list, utwobyte document, long staff, long measure, long edu);
    // Keeps a built answer over the positions from to to in the staff era, or hands it back as the unkept
    // one.
    template <class Answer>
    static const Answer& Keep(KeptList<Answer>& list, Kept<Answer> answer);
    template <class Answer>
    static const Answer& Unkept(KeptList<Answer>& list, Answer&& answer);

    Found FindStaff(utwobyte document, CMPER staff, twobyte measure, TimeEdu32 edu);
    const FinPIClef& FindClef(utwobyte document, short staff, short measure, long edu);

    KeptList<FinPIStaff> m_staves;
    KeptList<FinPIClef> m_clefs;
};
