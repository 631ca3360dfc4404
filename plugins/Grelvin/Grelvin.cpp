/*
 * Implements Grelvin's plug-in hooks and builds its two copy masks from the settings record.
 * ReadConfig passes GetSettings's result to GrelvinConfig::Complete, and WriteConfig puts the
 * settings back under the plug-in's name. Opening the window captures the current selection as the
 * source. Choosing the menu item again recaptures the source when Shift is held, or runs Go.
 * GetMoveFlags turns entry-detail words into FLAG_32 bits, each gated by its group word; MeasMask
 * turns measure words into the bits below and drops the same-document kinds for a source
 * elsewhere.
 */
#include "Grelvin.h"

#include "FXBinding.h"
#include "FinPIAlert.h"
#include "FinPIEntryDetailMask.h"
#include "FinPIException.h"
#include "FinPIUtil.h"

namespace {

constexpr const eUniChar16* kVersionText = u"4.04";

// Measure-item mask bits.
constexpr ufourbyte kMeasSmartShapes = 0x001;
// Expressions that do not track entries; MeasMask sets this only for a source in the current
// document.
constexpr ufourbyte kUntrackedExprs = 0x002;
constexpr ufourbyte kClefChanges = 0x004;
constexpr ufourbyte kMeasureTexts = 0x008;
constexpr ufourbyte kStylesFlagged = 0x010;
constexpr ufourbyte kStylesOther = 0x020;
constexpr ufourbyte kTrackedExprs = 0x040;
// MeasMask adds this whenever kUntrackedExprs is set too, even without exprsOtherSort.
constexpr ufourbyte kTrackedExprsOtherSort = 0x080;
constexpr ufourbyte kChords = 0x100;

}  // namespace

FINPI_BUNDLE_ENTRY_POINTS(Grelvin)

Grelvin::Grelvin(OpaqueWindowPtr* window, twobyte dialogId, twobyte menuIndex, const eUniChar16* name)
    : FinPISettingsHolder(window, dialogId, menuIndex, name, kVersionText),
      m_sourceCaptured(0),
      m_collapsed(0),
      m_collapsedHeight(0),
      m_fullHeight(0),
      m_name(name) {}

Grelvin::~Grelvin() = default;

// Resets the base class's alerts, then deletes the stored answer of each of the three check-again
// alerts; the result is 0 if any deletion failed, else the base's result.
tbool Grelvin::ResetAlerts() const {
    tbool kept = FinPIModeless::ResetAlerts();
    for (const long id : {kNoSourceAlertID, kSourceChangedAlertID, kNoChordsAcrossAlertID}) {
        if (!FinPIUtil::QLFX_DeleteSettings(FinPIAlert::kStoreCode, static_cast<short>(id),
                                            FinPIAlert::kStoreName)) {
            kept = 0;
        }
    }
    return kept;
}

// Complete takes GetSettings's result as the stored length, so words an older, shorter record
// lacks take their defaults.
void Grelvin::ReadConfig() {
    m_config.Complete(GetSettings(PlugInName()));
}

void Grelvin::WriteConfig() {
    PutSettings(PlugInName());
}

const eUniChar16* Grelvin::PlugInName() const {
    // With no name given this empty string is returned, so callers never receive a null pointer.
    static const eUniChar16 kEmpty[] = {0};
    return m_name.Ptr() ? m_name.Ptr() : kEmpty;
}

// The source is captured each time the window opens; with no open document or no selection it is
// forgotten.
tbool Grelvin::DoDialog(EREGION* selection, EREGION* document) {
    EREGION current{};
    EREGION ignored{};
    const bool selected =
        FXBinding::GetCurrentViriziDocument() != 0 && FXBinding::GetCurERegions(&ignored, &current, &ignored);
    SetSourceRegion(selected ? &current : nullptr);
    return FinPIModeless::DoDialog(selection, document);
}

twobyte Grelvin::ReInvoke() {
    OpaqueWindowPtr* dlg = DialogHandle();
    // With Shift held and shiftCapturesSource set, the source is recaptured instead of running Go
    // or showing the window.
    if (dlg && FinPIUtil::QLFX_ShiftState(1) && m_config.shiftCapturesSource) {
        GetSourceRegion(dlg);
        return 1;
    }
    // A Go that returns false falls through to showing the window.
    if (dlg && m_config.goOnReinvoke && OnGo(dlg)) {
        return 1;
    }
    return ShowFinPIDialog();
}

// ---- Masks ----

void Grelvin::GetMoveFlags(FLAG_32& mask, FLAG_32& mask2) const {
    const GrelvinConfig& c = m_config;
    mask2 = 0;
    mask = 0;
    // Sets bits only for a nonzero word; mask2 stays 0 after being zeroed.
    const auto add = [&mask](utwobyte word, FLAG_32 bits) {
        if (word) {
            mask |= bits;
        }
    };
    add(c.tuplets, kDetailTuplets);
    add(c.articulations, kDetailArticulations);
    add(c.lyrics, kDetailLyrics | kDetailLyricSmartShapes);
    add(c.smartShapeMarks, kDetailSmartShapeMarks);
    add(c.positionOffsets, kDetailPositionOffset);
    // Group words gate their members: with stemsBeams 0 no stem or beam bit is set, whatever the
    // member words say.
    if (c.stemsBeams) {
        add(c.primaryBeamAlts, kDetailPrimaryBeamAlts);
        add(c.secondaryBeamAlts, kDetailSecondaryBeamAlts);
        add(c.secondaryBeamBreaks, kDetailSecondaryBeamBreaks);
        add(c.beamExtensions, kDetailBeamExtensions);
        add(c.stemAlts, kDetailStemAlts);
        add(c.beamedStemAlts, kDetailBeamedStemAlts);
        add(c.customStems, kDetailCustomStems);
        add(c.beamStubs, kDetailBeamStubDirection);
        add(c.frozenStems, kDetailFrozenStem);
        add(c.flags10And08, kDetailFlags10And08);
    }
    if (c.noteAlts) {
        add(c.accidentals, kDetailAccidentalMods);
        add(c.crossStaff, kDetailCrossStaff);
        add(c.dots, kDetailDotAlts);
        add(c.noteheads, kDetailNoteheadMods);
        // Ties set both tie bits; taggedTiesOnly counts only when ties is set.
        if (c.ties) {
            mask |= kDetailTieStarts | kDetailTieEnds;
            add(c.taggedTiesOnly, kDetailTaggedTiesOnly);
        }
    }
}

tbool Grelvin::EntryFlagsExist() const {
    FLAG_32 mask = 0;
    FLAG_32 mask2 = 0;
    GetMoveFlags(mask, mask2);
    return mask != 0 || mask2 != 0;
}

// True also when no source is captured, so the same-document kinds are then kept.
bool Grelvin::SourceInCurrentDocument() const {
    return !m_sourceCaptured || m_source.Document().ID() == FXBinding::GetCurrentViriziDocument();
}

ufourbyte Grelvin::MeasMoveFlags() const {
    return MeasMask(SourceInCurrentDocument());
}

ufourbyte Grelvin::MeasMask(bool sameDocument) const {
    const GrelvinConfig& c = m_config;
    ufourbyte mask = c.measSmartShapes ? kMeasSmartShapes : 0;
    if (sameDocument && c.scoreExprs) {
        mask |= kUntrackedExprs;
    }
    mask |= c.clefs ? kClefChanges : 0;
    mask |= c.measureText ? kMeasureTexts : 0;
    // Styles, chords and tracked expressions stay in their document. Example: measSmartShapes and
    // clefs set, other document: 0x001 | 0x004 = 0x005.
    if (!sameDocument) {
        return mask;
    }
    mask |= c.stylesFlagged ? kStylesFlagged : 0;
    mask |= c.stylesOther ? kStylesOther : 0;
    mask |= c.chords ? kChords : 0;
    if (c.trackingExprs) {
        mask |= kTrackedExprs;
        // Untracked expressions force the other-sort bit: scoreExprs and trackingExprs in one
        // document give 0x002 | 0x040 | 0x080.
        if (c.exprsOtherSort || (mask & kUntrackedExprs)) {
            mask |= kTrackedExprsOtherSort;
        }
    }
    return mask;
}
