// One frame of entries (one staff, measure and layer) from the host. A handle either owns its frame (it
// loaded it and frees it through the host when it lets go) or borrows a frame that somebody else loaded
// and must outlive the handle. A copy of an owning handle loads the same frame anew and owns that copy,
// so copies never share an owned frame and a copy sees what the document holds, not unsaved edits made
// through the source; a copy of a borrowing handle shares the frame. Moving hands the frame over.
// Inside a step every handle on a frame of a document, whoever loaded it, shares with the others the
// answers about the frame's entries (FinPIEntryAnswers) and, with the handles on the other layers' frames
// of its staff and measure, the composite staves and clefs in force they asked for (FinPIStaffStates), so
// that the host is asked for each once however often the plug-in loads the frame (FinPIHostAnswers::
// FrameAnswers); a handle and its copies share them outside a step too.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

#include "FXFrames.h"
#include "FXMetrics.h"
#include "FinPIDoc.h"

class FinPIClef;
class FinPIEntryAnswers;
class FinPIStaff;
class FinPIStaffStates;
class FinPIStaffSystem;

class FinPITGFPtr : public FinPIDoc {
public:
    // The frame of a staff, measure and 0-based layer in a document (0 = the current one), loaded and
    // owned; a null handle when the staff has no slot in list 0 or the host has no frame there.
    FinPITGFPtr(short inst, short meas, short layer, short doc);
    // A frame loaded by someone else, in the current document; own hands its release to this handle.
    explicit FinPITGFPtr(EXTGF2005a* frame = nullptr, short own = 0);
    // The same, for a caller who has the measure's durations from another handle on a frame of the same
    // staff and measure: the host is not asked for them again.
    FinPITGFPtr(EXTGF2005a* frame, short own, TimeEdu32 measDuration, TimeEdu32 staffMeasDuration);
    // Copies, moves and the release are inline: cursors are made and dropped by the million, and the common
    // case (a borrowed frame, states already shared) needs no call.
    FinPITGFPtr(const FinPITGFPtr& src)
        : FinPIDoc(src),
          m_frame(src.m_frame),
          m_own(src.m_own),
          m_measDuration(src.m_measDuration),
          m_staffMeasDuration(src.m_staffMeasDuration),
          m_states(src.SharedStates()) {
        if (m_own && m_frame) {
            m_frame = src.LoadCopy();
        }
    }
    FinPITGFPtr(FinPITGFPtr&& src) noexcept
        : FinPIDoc(src),
          m_frame(std::exchange(src.m_frame, nullptr)),
          m_own(src.m_own),
          m_measDuration(src.m_measDuration),
          m_staffMeasDuration(src.m_staffMeasDuration),
          m_states(std::move(src.m_states)) {}
    FinPITGFPtr& operator=(const FinPITGFPtr& src);
    FinPITGFPtr& operator=(FinPITGFPtr&& src) noexcept {
        if (this != &src) {
            DeleteTGFPtr();
            FinPIDoc::operator=(src);
            m_frame = std::exchange(src.m_frame, nullptr);
            m_own = src.m_own;
            m_measDuration = src.m_measDuration;
            m_staffMeasDuration = src.m_staffMeasDuration;
            m_states = std::move(src.m_states);
        }
        return *this;
    }
    ~FinPITGFPtr() { DeleteTGFPtr(); }

    EXTGF2005a* TGF() const { return m_frame; }
    tbool OwnsTGF() const { return m_own; }
    tbool IsNull() const { return m_frame == nullptr; }
    // The frame's fields; 0 for a null handle.
    short Inst() const { return m_frame ? m_frame->staff : 0; }
    short Meas() const { return m_frame ? m_frame->measure : 0; }
    short Layer() const { return m_frame ? m_frame->layer : 0; }
    short EntryCount() const { return m_frame ? m_frame->entryCount : 0; }
    // The measure's duration under the score's time signature and on the frame's staff, EDU.
    TimeEdu32 MeasDuration() const { return m_measDuration; }
    TimeEdu32 StaffMeasDuration() const { return m_staffMeasDuration; }
    // A time on the frame's staff in score time, EDU: converted when the staff has its own time signature.
    long GlobalEdu(long staffEdu) const {
        const long global = m_measDuration;
        const long staff = m_staffMeasDuration;
        return staff == 0 || staff == global ? staffEdu : (staffEdu * global + staff / 2) / staff;
    }

    // A handle that borrows this handle's frame and shares its durations, made without asking the host.
    FinPITGFPtr Borrowed() const {
        return FinPITGFPtr(*this, m_frame, m_measDuration, m_staffMeasDuration, SharedStates());
    }
    // Takes src's frame pointer only: a fresh load of the same frame when src owns its frame, else the
    // shared pointer. Neither frees the old frame nor copies the other fields.
    void CopyTGFPtr(const FinPITGFPtr& src);
    // Frees an owned frame and forgets the frame; the owning flag stays as it was.
    void DeleteTGFPtr() {
        if (m_own && m_frame) {
            FreeTGF(m_frame);
        }
        m_frame = nullptr;
    }
    EXTGF2005a* LoadTGF(utwobyte list, short slot, short meas, short layer, short flag) const;
    void FreeTGF(EXTGF2005a* frame) const;

    // Same frame: equal pointers, or the same document, staff, measure and layer.
    tbool IsSame(const FinPITGFPtr& other) const;
    // Same entries, compared entry by entry.
    tbool IsEqual(const FinPITGFPtr& other) const;
    // The first slot whose entry has this entry number, -1 when none.
    short EntrySlot(long entnum) const;
    // The first slot whose entry starts at the global position pos (and, unless graceDur is
    // 0x7FFFFFFF, has that grace offset). With v1v2Check the entry must also be of the wanted voice;
    // when no entry of that voice stands there, the first entry of either voice does. -1 when none.
    short EntrySlotForDuraPosV1V2Check(long pos, long graceDur, short v1v2Check, short wantV2) const;
    // More than one layer of the frame's staff and measure holds a frame.
    tbool IsMultiLayer() const;

    // The staff in effect at the frame's measure and the global position edu. On a null handle the error
    // is parked and the staff comes back unloaded.
    FinPIStaff Staff(short inst, long edu) const;
    FinPIStaff Staff(long edu) const;
    // The clef in force for a staff at the frame's measure and a staff position (FinPIClef).
    FinPIClef Clef(short inst, long staffEdu) const;

    // The frame's staff is in the special part extraction and not optimised out of its staff system.
    tbool IsPageViewVisible() const;
    // The host's layout metrics of a frame; the entry metrics are not kept. The host's result.
    short TryForMeasureMetrics(EXTGF2005a* frame, EMeasureMetrics* mm, short flag) const;
    // The measure metrics of the frame's measure, through the metrics cache; when this layer gives none,
    // from the other layers of the staff and measure. mm may be null.
    tbool GetMeasureMetrics(EMeasureMetrics* mm, short flag) const;
    // Metrics of an empty frame, from a temporarily inserted eighth note that is saved, measured and
    // removed again. Only an owned frame can be used; on every path out the document's frame is empty.
    tbool ForceGetMetricsWithInsertDelete(EMeasureMetrics* mm);
    // Measure metrics even inside a multimeasure rest: the measure that starts the rest, searched back
    // no further than the first measure of the staff system sys.
    tbool GetMeasureMetricsInclMultiRests(EMeasureMetrics* mm, const FinPIStaffSystem& sys);

    // Writes the frame back; refused while another document is current.
    tbool SaveTGF() const;
    // Loads the frame anew (saving it first when save is set) and keeps the new copy; owned frames only.
    tbool ReloadTGF(short save);
    // Reloads the frame, empties the metrics cache and has the host lay the frame out again. Inside a step,
    // a frame that still holds the entries the host laid out last, with nothing written since, is what the
    // host holds and has laid out: only the cache is emptied.
    tbool RebuildMetrics(short save);
    // The frames of the next and the previous measure with the same list, slot and layer, owned by the
    // result; a null handle when there is none.
    FinPITGFPtr NextTGF() const;
    FinPITGFPtr PrevTGF() const;
    // The tuplet-information record of the tuplet inci on the entry at slot; null when none, and always
    // on hosts whose version value is 0x0A000000 or lower.
    const EXTUPLETINFO* GetTupletInfo(short slot, short inci) const;
    // The answers about the frame's entries that this handle shares with its copies; once found, read
    // inline.
    FinPIEntryAnswers& EntryAnswers() const {
        const Shared* shared = m_states.Get();
        return shared && shared->entries ? *shared->entries : FindEntryAnswers();
    }

protected:
    // Staff(inst, edu) read in place: valid until the next question about the staves of this handle or
    // of a handle that shares its states that is not about a place already answered. It may have been
    // read at another place of the same staff state.
    const FinPIStaff& StaffInPlace(short inst, long edu) const;
    // Clef(inst, staffEdu) read in place: valid until the next question about another clef; questions
    // about staves leave it valid.
    const FinPIClef& ClefInPlace(short inst, long staffEdu) const;

private:
    // What a handle shares with its copies, made at the first need.
    struct Shared;
    // EntryAnswers the first time: found among the answers kept for the frame in the step.
    FinPIEntryAnswers& FindEntryAnswers() const;
    // States the first time, as FindEntryAnswers.
    FinPIStaffStates& FindStates() const;
    // A counted hold on what a handle shares with its copies; the last hold deletes it. Handles live on
    // the plug-in's thread, so the count is a plain one.
    class SharedHold {
    public:
        struct Counted {
            long holds = 1;
        };
        SharedHold() = default;
        // Takes over the first hold of a newly made one.
        explicit SharedHold(Counted* fresh) : m_counted(fresh) {}
        SharedHold(const SharedHold& other) noexcept : m_counted(other.m_counted) {
            if (m_counted) {
                ++m_counted->holds;
            }
        }
        SharedHold(SharedHold&& other) noexcept : m_counted(std::exchange(other.m_counted, nullptr)) {}
        SharedHold& operator=(const SharedHold& other) noexcept {
            SharedHold copy(other);
            std::swap(m_counted, copy.m_counted);
            return *this;
        }
        SharedHold& operator=(SharedHold&& other) noexcept {
            SharedHold taken(std::move(other));
            std::swap(m_counted, taken.m_counted);
            return *this;
        }
        ~SharedHold() {
            if (m_counted && --m_counted->holds == 0) {
                Delete(m_counted);
            }
        }
        Shared* Get() const { return static_cast<Shared*>(m_counted); }
        explicit operator bool() const { return m_counted != nullptr; }

    private:
        static void Delete(Counted* counted);
        Counted* m_counted = nullptr;
    };

    // A handle in doc on a frame loaded for it (owned), or a null handle in doc.
    FinPITGFPtr(const FinPIDoc& doc, EXTGF2005a* frame);
    // A borrowing handle with the given durations, sharing states.
    FinPITGFPtr(const FinPIDoc& doc, EXTGF2005a* frame, TimeEdu32 measDuration, TimeEdu32 staffMeasDuration,
                const SharedHold& states)
        : FinPIDoc(doc),
          m_frame(frame),
          m_measDuration(measDuration),
          m_staffMeasDuration(staffMeasDuration),
          m_states(states) {}
    // Each part is found at its first need among the answers kept for the frame in the step.
    struct Shared : SharedHold::Counted {
        std::shared_ptr<FinPIStaffStates> states;
        std::shared_ptr<FinPIEntryAnswers> entries;

        // Made and let go with the handles, by the thousand: the blocks let go serve the next ones made.
        static void* operator new(std::size_t size);
        static void operator delete(void* block, std::size_t size);
    };

    void SetDurations();
    FinPIStaffStates& States() const {
        const Shared* shared = m_states.Get();
        return shared && shared->states ? *shared->states : FindStates();
    }
    const SharedHold& SharedStates() const {
        if (!m_states) {
            m_states = NewShared();
        }
        return m_states;
    }
    static SharedHold NewShared();
    // A fresh load of this handle's owned frame, for a copy.
    EXTGF2005a* LoadCopy() const;
    // Metrics of the other layers of the frame's staff and measure, first valid one wins.
    tbool TryOtherLayers(EMeasureMetrics* mm) const;
    // EntrySlotForDuraPosV1V2Check over the first count slots of this handle's frame.
    short SlotAtPosition(long pos, long graceDur, short v1v2Check, short wantV2, short count) const;
    // The grace offset of the entry at slot: minus the durations of it and of the grace notes that follow
    // it in the frame; 0 when it is no grace note.
    long GraceOffsetAt(short slot) const;
    // Takes the entry with this number out of the host's frame, writes the frame back and lays it out again.
    void RemoveDummyEntry(ufourbyte entryNumber);

    EXTGF2005a* m_frame = nullptr;
    tbool m_own = 0;
    TimeEdu32 m_measDuration = 0;
    TimeEdu32 m_staffMeasDuration = 0;
    mutable SharedHold m_states;
};
