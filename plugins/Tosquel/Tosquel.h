// Tosquel: beams notes across barlines. At each barline of the walked region it takes the last beam group
// of the measure on the left and the first of the measure on the right, in each staff and layer, and joins
// them under one beam: inside a system by copying the right group to the end of the left measure, at a
// system break by extending both halves to the system's edge. Joins made before are removed first, so a
// new run rebuilds them.
#pragma once

#include <optional>

#include "FinPIEntryPtr.h"
#include "FinPIModeless.h"
#include "FinPISettingsHolder.h"
#include "FinPITemplate.h"
#include "FinPIVarStringUtf16.h"
#include "TosquelConfig.h"

class FinPIBeam;
class FinPIRegion;
class FinPITuplet;

class Tosquel : public FinPISettingsHolder<TosquelConfig, FinPIModeless> {
public:
    static constexpr FinPIForm kForm = FinPIForm::Modeless;
    static constexpr twobyte kBaseID = 20900;
    static constexpr twobyte kSettingsNumber = 20900;
    static constexpr const eUniChar16* kName = u"Tosquel";
    static constexpr const char* kHelpText = "Beam notes over barlines in selected region.";
    static constexpr twobyte kWholeDocAlertID = 20901;
    // Asked before a run when the document's notes-and-rests settings ask for a check.
    static constexpr long kCheckAgainAlertID = 20906;

    using EndType = TosquelConfig::enumSYSTEM_ENDPOINT_TYPE;

    Tosquel(OpaqueWindowPtr* window, twobyte dialogId, twobyte menuIndex, const eUniChar16* name);
    ~Tosquel() override;

    // ---- Plug-in ----
    void ReadConfig() override;
    void WriteConfig() override;
    const eUniChar16* PlugInName() const override;
    // The frame walk over the work region; 0 when it was cancelled.
    twobyte DoPlugIn(EREGION* selection, EREGION* document) override;
    // One walk, or in a multi-barline run a removal walk and then one walk per barline, last first.
    twobyte ProcessDocument(const EREGION& region, enumPROCESS_EVERY_TYPE mode, short showInstrument,
                            short showMeasure, short showLayer, short firstMeasure, short& go) override;
    // Removes and makes the join at the barline before the frame's measure; false stops the walk.
    tbool ProcessTGF(const EREGION& region, EXTGF2005a* frame, short* dirty, utwobyte system) override;
    twobyte GetWholeDocAlertID() const override { return kWholeDocAlertID; }
    tbool SupportsSkipOptions() const override { return 1; }
    tbool DoAllDocuments() const override;
    tbool DoAllParts() const override;

    // The kinds of entry detail that go with an entry the engine moves.
    static void EntryDetailFlags(FLAG_32& mask, FLAG_32& mask2);

    // ---- Window ----
    void OnInitializeWindowSize(OpaqueWindowPtr* dlg) override;
    tbool OnInitializeWindow(OpaqueWindowPtr* dlg) override;
    tbool OnCommandExecute(OpaqueWindowPtr* dlg, long item) override;
    void OnKeepAlive(OpaqueWindowPtr* dlg) override;
    void OnUnitsChanged(OpaqueWindowPtr* dlg) override;
    tbool CopyDialogToConfigData(OpaqueWindowPtr* dlg) override;
    long* EditBoxValueHolder(OpaqueWindowPtr* dlg, long editItem) override;
    long GetEditBoxValue(OpaqueWindowPtr* dlg, long editItem) const override;

    // ---- Entry finders (cursors borrow the frames they are given) ----
    // The last entry of the left measure, not counting entries an earlier join appended after its end.
    FinPIEntryPtr LastLeftEntry(const FinPITGFPtr& left) const;
    // The first entry of the right measure, or the voice-2 entry that follows an unbeamable launch.
    FinPIEntryPtr FirstRightEntry(const FinPITGFPtr& right) const;
    // The entries the beam joins: the last (first) note, reached over short rests where the staff beams
    // them; beams receives the number of beams the join may carry.
    FinPIEntryPtr EffLastLeftEntry(const FinPITGFPtr& left, short* beams) const;
    // The same from the left measure's last entry as LastLeftEntry found it.
    FinPIEntryPtr EffLastLeftFrom(const FinPIEntryPtr& lastLeft, short* beams) const;
    FinPIEntryPtr EffFirstRightEntry(const FinPITGFPtr& right, short* beams) const;
    // The same from the right measure's first entry as FirstRightEntry found it.
    FinPIEntryPtr EffFirstRightFrom(const FinPIEntryPtr& firstRight, short* beams) const;
    // The entries next to a barline: the left measure's last (LastLeftEntry) and the right measure's first
    // (FirstRightEntry), and those the join takes from them (EffLastLeftFrom, EffFirstRightFrom).
    // lastLeftGroup, when known, is the first entry of lastLeft's beam group.
    struct BarlineEnds {
        FinPIEntryPtr lastLeft;
        FinPIEntryPtr first;
        FinPIEntryPtr lastHalf;
        FinPIEntryPtr firstHalf;
        std::optional<FinPIEntryPtr> lastLeftGroup;
    };
    // The barline's ends as the frames stand, the group of the last left entry left to be found.
    BarlineEnds FindBarlineEnds(const FinPITGFPtr& right, const FinPITGFPtr& left) const;
    // Whether the two measures end and start with visible beamable notes that a beam may join, from the
    // barline's ends as found on the frames, with nothing written since.
    tbool CanWeBeamToThisTGF(const BarlineEnds& ends, const FinPITGFPtr& left) const;

    // ---- Joining ----
    // Inside a system: the right group copied after the left measure's end, under the left beam; ends are
    // the barline's as found on the frames, with nothing written since.
    tbool ProcessMidSystem(FinPITGFPtr& right, FinPITGFPtr& left, const BarlineEnds& ends) const;
    // At a system break: both halves' beams extended to the system's edges.
    tbool ProcessSystemBreak(FinPITGFPtr& right, FinPITGFPtr& left) const;
    // Splits a one-note half into the note and a companion under one beam; true when it split.
    tbool CheckForSingleton(FinPITGFPtr& frame, FinPIEntryPtr& entry, EndType endType, short beams,
                            const FinPIEntryPtr& other) const;
    tbool PrepSingletonForSlant(FinPIEntryPtr& companion, FinPIEntryPtr& entry, long offset, EndType endType,
                                const FinPIEntryPtr& other) const;
    tbool ProcessSystemEndPoint(FinPIEntryPtr& entry, EndType endType, const FinPIEntryPtr& other,
                                short beams, short singleton) const;
    // Tilts a half's beam toward the other half by angleEfix; false when nothing was changed.
    tbool SetBeamAngleForSystemBreak(FinPIEntryPtr& entry, EndType endType, const FinPIEntryPtr& other,
                                     short angleEfix, long entryNumber) const;
    // The EVPU by which the join tilts a half's beam toward the other half (signed as the slope one beam
    // over both would have); 0 when that beam would be flat or broken, the half slopes that way already,
    // or the angle is under half an EVPU.
    short BreakTilt(const FinPIEntryPtr& entry, EndType endType, const FinPIEntryPtr& other, short angleEfix,
                    long entryNumber) const;
    // -1, 0 or 1: the way one beam over both halves would slope.
    short BeamDirectionForSystemBreak(const FinPIBeam& leftBeam, const FinPIBeam& rightBeam,
                                      long entryNumber) const;
    // The right measure's opening clef as a clef change at the left measure's end.
    tbool ProcessClefChange(const FinPITGFPtr& right, const FinPITGFPtr& left) const;

    // ---- Removing ----
    // Removes a join at the barline between the frames; had tells whether there was one. Without remove
    // it only looks: nothing is written, and right may borrow the frame. ends, when given, receives the
    // barline's ends when the look came to them.
    tbool RemoveExisting(FinPITGFPtr& right, FinPITGFPtr& left, short& had, bool remove,
                         std::optional<BarlineEnds>* ends = nullptr) const;
    tbool RemoveSystemEndPoint(FinPIEntryPtr& entry, EndType endType, short beams, short testOnly) const;
    // The same for the half's beam group, of notes entries, and its split tuplet (SplitTuplet), as the
    // caller has them.
    tbool RemoveSystemEndPoint(const FinPIBeam& beam, short notes, std::optional<FinPITuplet>& split,
                               EndType endType, short beams, short testOnly) const;
    tbool RemoveClefChange(const FinPITGFPtr& right, const FinPITGFPtr& left) const;

private:
    // The join at the barline, at a system break or inside a system, once the earlier one is removed;
    // false on failure. ends as for ProcessMidSystem.
    tbool JoinAtBarline(FinPITGFPtr& right, FinPITGFPtr& left, bool atBreak, const BarlineEnds& ends) const;
    // Removes a join inside a system whose copies start at the left slot (without remove, only tells).
    tbool RemoveMidSystem(FinPITGFPtr& right, FinPITGFPtr& left, short slot, short& had, bool remove) const;
    // Takes back the tilt of a half's beam (its group's primary beam alteration) that the join made.
    tbool Untilt(const FinPIEntryPtr& half) const;
    // Gives a split half's note back its time and details and deletes its companion.
    tbool RejoinSplitHalf(FinPIEntryPtr& start, EndType endType, FinPITuplet& tuplet) const;
    // Freezes both halves' stems to the direction one beam over both would take; true when one changed.
    bool UnifyStems(FinPITGFPtr& right, FinPITGFPtr& left) const;
    // One walk per barline from the last to the first, in the mode set: a multi-barline run's joins, or a
    // run's removals; changed tells whether an earlier walk changed anything.
    twobyte WalkBarlineByBarline(const EREGION& region, short showInstrument, short showMeasure,
                                 short showLayer, short& go, bool changed);

    // ---- Window ----
    void EnableDisable(OpaqueWindowPtr* dlg) const;
    static bool SomethingSelected();

    // During a joining run: the region whose frames the removal walk marked where a join was removed.
    FinPIRegion* m_joinedFrames;
    // The last values of boxes 16, 14, 8, 22 (EVPU) and 20, 18 (EFIX), in this order.
    EditBoxHolders m_editValues;
    utwobyte m_rebuilding;
    FinPIVarStringUtf16 m_name;
};
