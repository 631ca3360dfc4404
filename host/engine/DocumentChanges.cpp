/*
 * Collects, for a document with a mark, the records and frames that differ between the mark's
 * content and the current content, along with both sides' fonts, keys, staff times, selection and
 * window, as interface structs whose pointers lead into storage this object owns. The constructor
 * walks record differences first, so that the differing tuplet records of each side are gathered
 * before frames are walked. Each differing frame's entries are then re-timed against that side's
 * tuplets, to flag which stored timings differ from the computed ones. Records of one tag reuse a
 * cached TagFacts, worked out again whenever the tag changes. The exported struct is filled last,
 * once every vector it points into has stopped growing.
 */
#include "DocumentChanges.h"

#include <algorithm>

#include "EntryRecordLayouts.h"
#include "ExportedLayouts.h"
#include "FileTags.h"
#include "FrameTiming.h"
#include "RawTexts.h"
#include "RecordTypes.h"
#include "ScoreFormat.h"

namespace fxengine {
namespace {

bool SamePoint(const EMUSICPOINT& a, const EMUSICPOINT& b) {
    return a.instrumentList == b.instrumentList && a.slot == b.slot && a.measure == b.measure &&
           a.position == b.position;
}

// Two absent selections are equal, a present one never equals an absent one, and two present ones
// must match at both start and end.
bool SameSelection(const std::optional<EREGION>& a, const std::optional<EREGION>& b) {
    return a.has_value() == b.has_value() &&
           (!a || (SamePoint(a->start, b->start) && SamePoint(a->end, b->end)));
}

// A raw text as UTF-8 when its bytes are a 0-terminated UTF-16 text that reads back to the same bytes.
std::optional<std::string> TextOf(IdForm form, const RecordBytes& bytes) {
    // Only tags whose id form is RawText are tried as text; every other record side gets a null
    // text.
    if (form != IdForm::RawText) {
        return std::nullopt;
    }
    return RawTextUtf8(bytes);
}

// The keys as a score file without a base lists them: each change from measure 1 (C major) on, up to the
// last measure that has a key, and the last key again at that measure when it starts before it.
std::vector<FXSimKeyChange> ListedKeys(const MeasureFacts& facts) {
    // The highest measure that has a key, or 0 without keys, in which case the loop below never
    // runs and the list is empty.
    twobyte last = 0;
    facts.ForEachKey([&last](twobyte measure, twobyte) { last = std::max(last, measure); });
    std::vector<FXSimKeyChange> keys;
    for (int measure = 1; measure <= last; ++measure) {
        const twobyte key = facts.Key(static_cast<twobyte>(measure));
        // A measure is listed only when its key differs from the last listed key, starting from C
        // major; e.g. C major at measures 1 and 2 and another key from measure 3 lists just
        // measure 3.
        if (key != (keys.empty() ? kCMajor : keys.back().key)) {
            keys.push_back({.measure = static_cast<twobyte>(measure), .key = key});
        }
    }
    // E.g. with one listed change at measure 3 and the highest keyed measure 5 still in that key,
    // {5, same key} is appended; nothing is appended when the last listed key is C major.
    if (!keys.empty() && keys.back().key != kCMajor && keys.back().measure < last) {
        keys.push_back({.measure = last, .key = keys.back().key});
    }
    return keys;
}

}  // namespace

// False without a mark; otherwise true when either the content or the selection differs from the
// mark's.
bool ChangedSinceMark(const Document& document) {
    const auto& mark = document.Mark();
    return mark &&
           (mark->content != document.Content() || !SameSelection(mark->selection, document.Selection()));
}

// The document must have a mark: it is dereferenced without a check.
MarkChanges::MarkChanges(const Document& document) {
    const DocumentMark& mark = *document.Mark();
    const DocumentContent& now = document.Content();
    // The tuplets that differ, on each side: the timing the entries' durations and these give is not
    // their own.
    RecordStore tupletsBefore;
    RecordStore tupletsAfter;
    // A side keeps a tuplet only when it has bytes for it, so a tuplet deleted since the mark is
    // absent from the after store.
    const auto keep = [](RecordStore& tuplets, EXTAG tag, RecordKey key, const RecordBytes* bytes) {
        if (tag == tuplet::kTag && bytes) {
            tuplets.Save(tag, key, *bytes);
        }
    };
    // Must run before the frame walk: HoldFrame reads the tuplet stores filled here.
    mark.content.records.ForEachDifference(
        now.records,
        [&](EXTAG tag, const RecordKey& key, const RecordBytes* before, const RecordBytes* after) {
            AddRecord(tag, key, before, after);
            keep(tupletsBefore, tag, key, before);
            keep(tupletsAfter, tag, key, after);
        });
    mark.content.frames.ForEachDifference(
        now.frames, [&](const FrameKey& key, const Frame* before, const Frame* after) {
            // A frame present on only one side gets a default, not-present struct for the other.
            m_frameChanges.push_back({.staff = key.staff,
                                      .measure = key.measure,
                                      .layer = key.layer,
                                      .before = HoldFrame(before, tupletsBefore),
                                      .after = HoldFrame(after, tupletsAfter)});
        });
    // Built last so the data() pointers of both change vectors stay valid; HoldState fills
    // m_heldBefore and m_heldAfter here.
    m_exported = {.entryLayout = ExportedLayout(LayoutOf<EXENTRY>()),
                  .frameCount = m_frameChanges.size(),
                  .frames = m_frameChanges.data(),
                  .recordCount = m_recordChanges.size(),
                  .records = m_recordChanges.data(),
                  .before = HoldState(mark.content, mark.selection, m_heldBefore),
                  .after = HoldState(now, document.Selection(), m_heldAfter)};
}

FXSimFrameSide MarkChanges::HoldFrame(const Frame* frame, const RecordStore& records) {
    if (!frame) {
        return {};
    }
    // The stored entries are kept as they are; a copy is re-timed against the tuplets of the same
    // side.
    const std::vector<EXENTRY>& held = m_entries.emplace_back(frame->entries.Expanded());
    std::vector<EXENTRY> worked = held;
    RecomputeTiming(records, worked);
    // One flag byte per entry: FXSIM_OWN_ELAPSED where the stored elapsed differs from the
    // recomputed one, FXSIM_OWN_DURATION where the actual duration does; e.g. stored 683 against
    // recomputed 1024 sets the duration flag.
    std::vector<unsigned char>& own = m_timings.emplace_back(worked.size());
    for (std::size_t index = 0; index < worked.size(); ++index) {
        const EXENTRY& entry = held[index];
        own[index] = static_cast<unsigned char>(
            (entry.elapsed != worked[index].elapsed ? FXSIM_OWN_ELAPSED : 0) |
            (entry.actualDuration != worked[index].actualDuration ? FXSIM_OWN_DURATION : 0));
    }
    return {.present = 1,
            .number = frame->number,
            .entryCount = held.size(),
            .entries = held.data(),
            .ownTiming = own.data()};
}

void MarkChanges::AddRecord(EXTAG tag, const RecordKey& key, const RecordBytes* before,
                            const RecordBytes* after) {
    // The null text check forces a first computation even for tag 0; the text lives in m_texts so
    // its pointer stays valid.
    if (!m_tag.text || m_tag.tag != tag) {
        m_tag = {.tag = tag,
                 .text = m_texts.emplace_back(TagFileText(tag)).c_str(),
                 .form = IdFormOf(tag),
                 .layouts = LayoutsOfTag(tag)};
    }
    const IdFormTraits traits = TraitsOf(m_tag.form);
    // The id always starts with the number; the second number and then the inci follow when the
    // form has them, so idWords ends between 1 and 3.
    FXSimRecordChange change{.tag = tag,
                             .tagText = m_tag.text,
                             .idWords = 1,
                             .idNames = {IdNumberName(m_tag.form)},
                             .idValues = {key.number},
                             .before = HoldRecord(before),
                             .after = HoldRecord(after)};
    if (traits.hasSecondNumber) {
        change.idNames[change.idWords] = kIdSecondName;
        change.idValues[change.idWords++] = key.second;
    }
    if (traits.hasInci) {
        change.idNames[change.idWords] = kIdInciName;
        change.idValues[change.idWords++] = key.inci;
    }
    m_recordChanges.push_back(change);
}

FXSimRecordSide MarkChanges::HoldRecord(const RecordBytes* bytes) {
    if (!bytes) {
        return {};
    }
    // Copied before any pointer is taken, so bytes, text and layout stay valid after the caller's
    // store changes.
    const RecordBytes& held = m_bytes.emplace_back(*bytes);
    const auto text = TextOf(m_tag.form, held);
    // The layout is picked by exact byte size among the tag's layouts, first match wins; with no
    // match the side has a null layout.
    const auto layout = std::ranges::find(m_tag.layouts, held.size(), &StructLayout::size);
    return {.present = 1,
            .size = held.size(),
            .bytes = held.data(),
            .text = text ? m_texts.emplace_back(*text).c_str() : nullptr,
            .layout = layout != m_tag.layouts.end() ? ExportedLayout(**layout) : nullptr};
}

FXSimScoreState MarkChanges::HoldState(const DocumentContent& content,
                                       const std::optional<EREGION>& selection, HeldState& held) {
    // Appends to held, so each HeldState is filled by one call only.
    content.fonts.ForEach([&held](twobyte number, const std::string& name) {
        held.fonts.push_back({.number = number, .name = held.fontNames.emplace_back(name).c_str()});
    });
    held.keys = ListedKeys(content.facts);
    content.facts.ForEachStaffTime([&held](twobyte staff, twobyte measure, const TimeSignature& time) {
        held.staffTimes.push_back(
            {.staff = staff, .measure = measure, .beats = time.beats, .beatLength = time.beatLength});
    });
    const WindowState& window = content.window;
    // Without a selection a default EREGION is exported beside hasSelection false; windowChanged
    // is true when any window field differs from a default WindowState.
    return {.hasSelection = selection.has_value(),
            .selection = selection.value_or(EREGION{}),
            .windowChanged = window != WindowState{},
            .pageView = window.pageView,
            .zoomPercent = window.zoomPercent,
            .pageShown = window.pageShown,
            .partShown = window.partShown,
            .fontCount = held.fonts.size(),
            .fonts = held.fonts.data(),
            .keyCount = held.keys.size(),
            .keys = held.keys.data(),
            .staffTimeCount = held.staffTimes.size(),
            .staffTimes = held.staffTimes.data()};
}

}  // namespace fxengine
