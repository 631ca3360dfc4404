// Host answers that hold until something changes them. While a step is open (one call of the host into
// the plug-in, from its entry to its return) the current document and the layer count are asked once,
// and preference records once per document; outside a step every question goes to the host.
// Counts tell when a kept answer may have gone stale. The context moves when another document or part
// becomes current, an edit is opened, ended or cancelled (an undo), a menu command runs, the layout is
// redone, or a step begins or ends; every kept answer is then dropped. A mass edit's end only closes the
// host's progress display, and keeps them. The era moves with
// the context and with every record or frame the plug-in writes; a cache of other answers keeps the era it
// was filled in and serves only while the era stands. Two narrower eras serve answers that some writes
// cannot change. The entry era (stem directions, notes' places on the staff) stands through writes of
// tuplet records: a tuplet record says how its entries' time is divided and where its number and bracket
// stand, and the host works the entries' timing out when their frame is saved. A frame write moves it
// only for the frames of the saved frame's staff and measure: the host lays out the entries of a frame
// from that frame, the other layers' frames of its staff and measure and records, never from the frames
// of other measures or staves (beam groups end at the frame's edges). The staff era (composite staves,
// clefs in force) stands through writes of every record attached to an entry or a note and through frame
// writes, since those hold entries only. A record attached to an entry that a cursor writes moves the entry
// era only for the frames of its entry's staff and measure, as a frame write does: an entry number belongs
// to one frame, and the host reads the records of a frame's own entries only when it lays the frame out.
// A record of a staff from a measure on (a clef change) moves the entry era only for the frames of that staff
// from that measure on; it moves the staff era, but leaves the states read of the other staves standing (the
// staff clock). A write of a preference drops the kept preferences (views of one datum share it under
// several tags, so all of them go); other writes keep them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "FXTypes.h"

class FinPIHostAnswers {
public:
    FinPIHostAnswers() = delete;

    // One step: the context moves when it begins and when it ends. Steps nest.
    class Step {
    public:
        Step();
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;
    };

    // Asked at nearly every kept answer: read inline.
    static bool InStep() { return s_stepDepth > 0; }
    static std::uint64_t Era() { return s_era; }
    // The entry era to give an answer about to be worked out: it moves with every write that can change
    // any entry answer, a frame write included.
    static std::uint64_t EntryEra() { return s_entryClock; }
    // Whether entry answers worked out in era about a frame of the staff and measure still hold: no write
    // since then could change them. Answers worked out since the last write hold without a look-up.
    static bool EntryAnswersStand(std::uint64_t era, utwobyte document, twobyte staff, twobyte measure) {
        return era >= s_entryClock || StandAfterWrites(era, document, staff, measure);
    }
    // Read inline: every composite staff or clef looked up asks it, and the walk asks it for every staff
    // of every measure.
    static std::uint64_t StaffEra() { return s_staffEra; }
    // The staff clock, to stamp what is read of a staff's states, and whether the states of a staff read at
    // clock still hold: a write of a staff's records (a StaffRecordWrites) reaches only that staff's states;
    // every other move of the staff era reaches all.
    static std::uint64_t StaffClock();
    static bool StaffStatesStand(std::uint64_t clock, utwobyte document, twobyte staff);
    // The preference era: it moves with the context and with every write of a preference, so that what is
    // worked out from preferences alone holds while it stands, inside a step.
    static std::uint64_t PreferenceEra();
    static void ContextChanged();
    // A record the plug-in saved, created or deleted, with its id when known.
    static void RecordWritten(EXTAG tag, const EDataID* id);
    // A frame of the staff and measure of document that the plug-in saved.
    static void FrameWritten(utwobyte document, twobyte staff, twobyte measure);

    // Answers that hold for the context: false when none is kept (or no step is open).
    // The framework asks for the current document at nearly every host call: the kept one is read inline.
    // It is kept only inside a step, and every step's beginning and end drop it.
    static bool KnownDocument(utwobyte& document) {
        if (!s_documentKept) {
            return false;
        }
        document = s_document;
        return true;
    }
    static void KeepDocument(utwobyte document);
    static bool KnownLayers(twobyte& layers);
    static void KeepLayers(twobyte layers);

    // What the handles on one frame share in the step, kept here so that every handle on the frame finds it,
    // whichever loaded it, and dropped with the context: the answers about its entries, and those about its
    // staff and measure (composite staves, clefs), which every layer's frames share. Opaque here: the frame
    // handles make them with make and give them their type. Outside a step make's answers come back
    // unkept. Each answer in them holds only while its era stands, as when unshared. Those asked for least
    // recently go first: the entry answers of a few thousand frames are kept, and of more when a staff asked
    // about holds more frames in its measures and layers (a plug-in that passes over a staff twice finds the
    // first pass's answers in the second, however long the staff), the staff answers of the last hundred or
    // so (a walk asks about a frame and its neighbours). The answers of a frame gone that no handle holds any
    // more serve another frame once dropAll (given them untyped) has dropped every answer in them: a pass
    // over a long score then makes no answers, nor places to keep them, anew.
    enum class Shared : unsigned char { kEntries, kStaff };
    struct FrameKey {
        utwobyte document;
        utwobyte list;
        twobyte staff;
        twobyte measure;
        twobyte layer;
        bool operator==(const FrameKey&) const = default;
    };
    // Where the answers about a frame are kept: empty when there are none yet, or the answers of another
    // frame, which no handle holds, when another is set.
    struct KeptAnswers {
        std::shared_ptr<void>& answers;
        bool another;
    };
    template <class Make, class DropAll>
    static std::shared_ptr<void> FrameAnswers(Shared kind, const FrameKey& key, const Make& make,
                                              const DropAll& dropAll) {
        if (!InStep()) {
            return make();
        }
        const KeptAnswers kept = KeptFrameAnswers(kind, key);
        if (!kept.answers) {
            kept.answers = make();
        } else if (kept.another) {
            dropAll(kept.answers.get());
        }
        return kept.answers;
    }

    // While one stands, the records attached to entries that are written belong to entries of the frames
    // of the staff and measure of document, which must be the current one.
    class EntryRecordWrites {
    public:
        EntryRecordWrites(utwobyte document, twobyte staff, twobyte measure);
        ~EntryRecordWrites();
        EntryRecordWrites(const EntryRecordWrites&) = delete;
        EntryRecordWrites& operator=(const EntryRecordWrites&) = delete;

    private:
        std::optional<FrameKey> m_enclosing;
    };

    // While one stands, the records written that are not attached to entries belong to one staff of
    // document from a measure on (its clef changes and frame holders), which must be the current one: they
    // move the entry era only for the frames of that staff from that measure on, as the clef in force there
    // follows them; entries of earlier measures and of other staves are laid out without them.
    class StaffRecordWrites {
    public:
        StaffRecordWrites(utwobyte document, twobyte staff, twobyte fromMeasure);
        ~StaffRecordWrites();
        StaffRecordWrites(const StaffRecordWrites&) = delete;
        StaffRecordWrites& operator=(const StaffRecordWrites&) = delete;

    private:
        std::optional<FrameKey> m_enclosing;
    };

    // A preference record: a 'pf..' or 'gb..' record, or an 'ot..' record under record number 0xFFFE.
    static bool IsPreference(EXTAG tag, const EDataID& id);
    // How a preference was read: one record, or a run of 12-byte records from the id on.
    enum class Read : unsigned char { kRecord, kRun };
    struct PreferenceKey {
        utwobyte document;
        EXTAG tag;
        EDataID id;
        fourbyte layoutVersion;
        ufourbyte capacity;  // the bytes the reader asked for
        Read read;
    };
    struct PreferenceAnswer {
        ufourbyte reported;                // the size the host reported, or the bytes a run gave
        std::vector<unsigned char> bytes;  // what the host wrote into the reader's buffer
    };
    // The kept answer, or null (always outside a step).
    static const PreferenceAnswer* FindPreference(const PreferenceKey& key);
    // Keeps a successful read, inside a step only.
    static void KeepPreference(const PreferenceKey& key, PreferenceAnswer answer);

private:
    // Where the answers of a kind about the frame are kept in the step: empty when there are none yet.
    static KeptAnswers KeptFrameAnswers(Shared kind, const FrameKey& key);
    // EntryAnswersStand for answers older than the last write: whether none of the writes since reaches them.
    static bool StandAfterWrites(std::uint64_t era, utwobyte document, twobyte staff, twobyte measure);

    static inline int s_stepDepth = 0;
    static inline std::uint64_t s_era = 0;
    // The entry era's clock: it moves with every write that can change an entry answer.
    static inline std::uint64_t s_entryClock = 0;
    // The staff era: it moves with every write that can change a composite staff or a clef in force.
    static inline std::uint64_t s_staffEra = 0;
    static inline bool s_documentKept = false;
    static inline utwobyte s_document = 0;
};
