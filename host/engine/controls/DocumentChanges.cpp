#include "DocumentChanges.h"

#include <algorithm>
#include <array>

#include "EntryRecordLayouts.h"
#include "ExportedLayouts.h"
#include "FileTags.h"
#include "FrameTiming.h"
#include "RawTexts.h"
#include "RecordFields.h"
#include "RecordLayouts.h"
#include "RecordTypes.h"
#include "ScoreFormat.h"
#include "ViewCommands.h"
#include "platform/TextEncoding.h"

namespace fxengine {
namespace {

bool SamePoint(const EMUSICPOINT& a, const EMUSICPOINT& b) {
    return a.instrumentList == b.instrumentList && a.slot == b.slot && a.measure == b.measure &&
           a.position == b.position;
}

bool SameSelection(const std::optional<EREGION>& a, const std::optional<EREGION>& b) {
    return a.has_value() == b.has_value() &&
           (!a || (SamePoint(a->start, b->start) && SamePoint(a->end, b->end)));
}

// A raw text as UTF-8 when its bytes are a 0-terminated UTF-16 text that reads back to the same bytes.
std::optional<std::string> TextOf(IdForm form, const RecordBytes& bytes) {
    if (form != IdForm::RawText) {
        return std::nullopt;
    }
    return RawTextUtf8(bytes);
}

// The raw text, as UTF-8, that a text block record shows, or the block of a page text record; nothing for
// other records and a block that shows none.
std::optional<std::string> ShownText(EXTAG tag, const RecordKey& key, const RecordBytes& bytes,
                                     const RecordStore& shared) {
    std::optional<std::u16string> units;
    if (tag == EDTTextBlock2004_TAG) {
        units = TextOfBlock(shared, static_cast<CMPER>(key.number));
    } else if (tag == EDTPageText_TAG && bytes.size() == sizeof(EDTPageText)) {
        const auto text = ReadRecord<EDTPageText>(bytes);
        units = text.textNumber > 0 ? TextOfBlock(shared, static_cast<CMPER>(text.textNumber)) : std::nullopt;
    }
    return units ? platform::text::toUtf8(*units) : std::nullopt;
}

// The keys as a score file without a base lists them: each change from measure 1 (C major) on, up to the
// last measure that has a key, and the last key again at that measure when it starts before it. One walk
// over the measures that have a key: a measure between them has none, so C major.
// The rows of the scroll view's sets of staves, by set and slot, up to each set's first missing slot.
std::vector<FXSimStaffSetRow> StaffSetRows(const RecordStore& records) {
    std::vector<FXSimStaffSetRow> rows;
    for (twobyte set = 1; set <= kStaffSets; ++set) {
        const auto list = static_cast<std::uint32_t>(kFirstStaffSetList + set - 1);
        for (std::uint32_t slot = 0; slot < 0xFFFF; ++slot) {
            const auto inci = static_cast<std::uint16_t>(slot);
            const RecordBytes* row = records.Find(instrumentused::kTag, {.number = list, .inci = inci});
            if (!row || row->size() < instrumentused::kSize) {
                break;
            }
            rows.push_back({.set = set,
                            .slot = static_cast<twobyte>(inci + 1),
                            .staff = ReadField<twobyte>(*row, instrumentused::kStaff),
                            .distance = ReadField<fourbyte>(*row, instrumentused::kDistance)});
        }
    }
    return rows;
}

std::vector<FXSimKeyChange> ListedKeys(const MeasureFacts& facts) {
    std::vector<FXSimKeyChange> keys;
    twobyte current = kCMajor;
    twobyte last = 0;
    int next = 1;  // the first measure not yet passed
    const auto change = [&keys, &current](int measure, twobyte key) {
        if (key != current) {
            keys.push_back({.measure = static_cast<twobyte>(measure), .key = key});
            current = key;
        }
    };
    facts.ForEachKey([&](twobyte measure, twobyte key) {
        last = std::max(last, measure);
        if (measure < next) {
            return;
        }
        if (measure > next) {
            change(next, kCMajor);
        }
        change(measure, key);
        next = measure + 1;
    });
    if (!keys.empty() && keys.back().key != kCMajor && keys.back().measure < last) {
        keys.push_back({.measure = last, .key = keys.back().key});
    }
    return keys;
}

// Visits the records that differ between two states as visit(part, tag, key, before, after): the
// score's and shared records (part 0), then those of each linked part's own view in the order of parts.
template <class Visit>
void ForEachRecordDifference(const DocumentContent& before, const DocumentContent& after, Visit visit) {
    before.records.ForEachDifference(
        after.records, [&](EXTAG tag, const RecordKey& key, const RecordBytes* was, const RecordBytes* is) {
            visit(twobyte{0}, tag, key, was, is);
        });
    static const RecordStore kNoView;
    std::vector<twobyte> parts;
    for (const auto* content : {&before, &after}) {
        for (const auto& view : content->views) {
            parts.push_back(view.first);
        }
    }
    std::sort(parts.begin(), parts.end());
    parts.erase(std::unique(parts.begin(), parts.end()), parts.end());
    const auto viewOf = [](const DocumentContent& content, twobyte part) -> const RecordStore& {
        const auto found = content.views.find(part);
        return found != content.views.end() ? found->second : kNoView;
    };
    for (const twobyte part : parts) {
        viewOf(before, part)
            .ForEachDifference(viewOf(after, part),
                               [&](EXTAG tag, const RecordKey& key, const RecordBytes* was,
                                   const RecordBytes* is) { visit(part, tag, key, was, is); });
    }
}

// The names of an id's words in the order of the id, as score files name them: its number, then its second
// number and its inci where the form has them.
const char* const* IdNamesOf(IdForm form) {
    static const std::array<std::array<const char*, 3>, 5> names = [] {
        std::array<std::array<const char*, 3>, 5> all{};
        for (const IdForm each :
             {IdForm::Other, IdForm::Detail, IdForm::Entry, IdForm::Preference, IdForm::RawText}) {
            const IdFormTraits traits = TraitsOf(each);
            auto& words = all[static_cast<std::size_t>(each)];
            std::size_t word = 0;
            words[word++] = IdNumberName(each);
            if (traits.hasSecondNumber) {
                words[word++] = kIdSecondName;
            }
            if (traits.hasInci) {
                words[word++] = kIdInciName;
            }
        }
        return all;
    }();
    return names[static_cast<std::size_t>(form)].data();
}

}  // namespace

bool ChangedSinceMark(const Document& document) {
    const auto& mark = document.Mark();
    return mark &&
           (mark->content != document.Content() || !SameSelection(mark->selection, document.Selection()));
}

MarkChanges::MarkChanges(const Document& document)
    : m_before(document.Mark()->content), m_after(document.Content()) {
    // The records that differ are counted first and their list made at its size: growing it would hold it
    // twice over.
    std::size_t records = 0;
    std::size_t tuplets = 0;
    ForEachRecordDifference(m_before, m_after, [&](twobyte part, EXTAG tag, const RecordKey&, auto&&...) {
        ++records;
        tuplets += part == 0 && tag == tuplet::kTag ? 1 : 0;
    });
    m_recordChanges.reserve(records);
    m_tupletKeys.reserve(tuplets);
    ForEachRecordDifference(m_before, m_after,
                            [&](twobyte part, EXTAG tag, const RecordKey& key, const RecordBytes* before,
                                const RecordBytes* after) {
                                if (part == 0 && tag == tuplet::kTag) {
                                    m_tupletKeys.push_back({.key = key, .change = m_recordChanges.size()});
                                }
                                AddRecord(tag, key, before, after, part, m_before.records, m_after.records);
                            });
    // The frames that differ are found once, as their keys and sides, and their list made from them at its
    // size: comparing frames costs more than the few words kept of each. The sides are kept for expanding.
    m_before.frames.ForEachDifference(m_after.frames,
                                      [this](const FrameKey& key, const Frame* before, const Frame* after) {
                                          m_frameDifferences.push_back({key, before, after});
                                      });
    m_frameChanges.reserve(m_frameDifferences.size());
    for (const auto& [key, before, after] : m_frameDifferences) {
        m_frameChanges.push_back({.staff = key.staff,
                                  .measure = key.measure,
                                  .layer = key.layer,
                                  .before = SideOf(before),
                                  .after = SideOf(after)});
    }
    m_exported = {.entryLayout = ExportedLayout(LayoutOf<EXENTRY>()),
                  .frameCount = m_frameChanges.size(),
                  .frames = m_frameChanges.data(),
                  .recordCount = m_recordChanges.size(),
                  .records = m_recordChanges.data(),
                  .before = HoldState(m_before, document.Mark()->selection, m_heldBefore),
                  .after = HoldState(m_after, document.Selection(), m_heldAfter)};
}

FXSimFrameSide MarkChanges::SideOf(const Frame* frame) {
    if (!frame) {
        return {};
    }
    return {.present = 1,
            .number = frame->number,
            .entryCount = frame->entries.size(),
            .entries = nullptr,
            .ownTiming = nullptr};
}

const FXSimFrameChange* MarkChanges::Expanded(std::size_t index) {
    if (index >= m_frameChanges.size()) {
        return nullptr;
    }
    if (!m_tupletsKept) {
        KeepTuplets();
    }
    m_expanded = m_frameChanges[index];
    const FrameDifference& frames = m_frameDifferences[index];
    if (frames.before) {
        Expand(*frames.before, m_tupletsBefore, m_expandedBefore, m_expanded.before);
    }
    if (frames.after) {
        Expand(*frames.after, m_tupletsAfter, m_expandedAfter, m_expanded.after);
    }
    return &m_expanded;
}

void MarkChanges::KeepTuplets() {
    const auto keep = [](RecordStore& tuplets, RecordKey key, const FXSimRecordSide& side) {
        if (side.present) {
            tuplets.Save(tuplet::kTag, key, RecordBytes(side.bytes, side.bytes + side.size));
        }
    };
    for (const TupletChange& change : m_tupletKeys) {
        const FXSimRecordChange& record = m_recordChanges[change.change];
        keep(m_tupletsBefore, change.key, record.before);
        keep(m_tupletsAfter, change.key, record.after);
    }
    m_tupletsKept = true;
}

void MarkChanges::Expand(const Frame& frame, const RecordStore& tuplets, ExpandedSide& into,
                         FXSimFrameSide& side) {
    frame.entries.ExpandInto(into.entries);
    const std::size_t count = into.entries.size();
    side.entries = into.entries.data();
    // Entries timed as they are, with no tuplet to look up, would be timed again as they are.
    if (frame.entries.TimedWhateverTuplets(FX_ENTRY_TUPLET_START)) {
        into.ownTiming.assign(count, 0);
        side.ownTiming = into.ownTiming.data();
        return;
    }
    // The timing is worked out in place, with the stored timing kept aside and put back after.
    into.stored.resize(count);
    for (std::size_t index = 0; index < count; ++index) {
        // Read by value: the host's entries are packed, so their fields may sit off their alignment.
        const TimeEdu32 elapsed = into.entries[index].elapsed;
        const TimeEdu32 actualDuration = into.entries[index].actualDuration;
        into.stored[index] = {elapsed, actualDuration};
    }
    RecomputeTiming(tuplets, into.entries);
    into.ownTiming.resize(count);
    for (std::size_t index = 0; index < count; ++index) {
        EXENTRY& entry = into.entries[index];
        const auto [elapsed, actualDuration] = into.stored[index];
        into.ownTiming[index] =
            static_cast<unsigned char>((entry.elapsed != elapsed ? FXSIM_OWN_ELAPSED : 0) |
                                       (entry.actualDuration != actualDuration ? FXSIM_OWN_DURATION : 0));
        entry.elapsed = elapsed;
        entry.actualDuration = actualDuration;
    }
    side.ownTiming = into.ownTiming.data();
}

void MarkChanges::AddRecord(EXTAG tag, const RecordKey& key, const RecordBytes* before,
                            const RecordBytes* after, twobyte part, const RecordStore& sharedBefore,
                            const RecordStore& sharedAfter) {
    if (!m_tag.text || m_tag.tag != tag) {
        const IdForm form = IdFormOf(tag);
        m_tag = {.tag = tag,
                 .text = m_texts.emplace_back(TagFileText(tag)).c_str(),
                 .form = form,
                 .layouts = {},
                 .idNames = IdNamesOf(form)};
        for (const StructLayout* layout : LayoutsOfTag(tag)) {
            m_tag.layouts.push_back(ExportedLayout(*layout));
        }
    }
    const IdFormTraits traits = TraitsOf(m_tag.form);
    FXSimRecordChange change{.tag = tag,
                             .part = part,
                             .tagText = m_tag.text,
                             .idNames = m_tag.idNames,
                             .idValues = {key.number},
                             .idWords = 1,
                             .before = HoldRecord(key, before, sharedBefore),
                             .after = HoldRecord(key, after, sharedAfter)};
    if (traits.hasSecondNumber) {
        change.idValues[change.idWords++] = key.second;
    }
    if (traits.hasInci) {
        change.idValues[change.idWords++] = key.inci;
    }
    m_recordChanges.push_back(change);
}

FXSimRecordSide MarkChanges::HoldRecord(const RecordKey& key, const RecordBytes* bytes,
                                        const RecordStore& shared) {
    if (!bytes) {
        return {};
    }
    const auto text = TextOf(m_tag.form, *bytes);
    const auto shown = ShownText(m_tag.tag, key, *bytes, shared);
    const auto layout = std::ranges::find(m_tag.layouts, bytes->size(), &FXSimStructLayout::size);
    return {.present = 1,
            .size = bytes->size(),
            .bytes = bytes->data(),
            .text = text ? m_texts.emplace_back(*text).c_str() : nullptr,
            .layout = layout != m_tag.layouts.end() ? *layout : nullptr,
            .shownText = shown ? m_texts.emplace_back(*shown).c_str() : nullptr};
}

FXSimScoreState MarkChanges::HoldState(const DocumentContent& content,
                                       const std::optional<EREGION>& selection, HeldState& held) {
    content.fonts.ForEach([&held](twobyte number, const std::string& name) {
        held.fonts.push_back({.number = number, .name = held.fontNames.emplace_back(name).c_str()});
    });
    held.keys = ListedKeys(content.facts);
    content.facts.ForEachStaffTime([&held](twobyte staff, twobyte measure, const TimeSignature& time) {
        held.staffTimes.push_back(
            {.staff = staff, .measure = measure, .beats = time.beats, .beatLength = time.beatLength});
    });
    held.staffSetRows = StaffSetRows(content.records);
    const WindowState& window = content.window;
    return {.hasSelection = selection.has_value(),
            .selection = selection.value_or(EREGION{}),
            .windowChanged = window != WindowState{},
            .pageView = window.pageView,
            .zoomPercent = window.zoomPercent,
            .pageShown = window.pageShown,
            .partShown = window.partShown,
            .staffSet = window.staffSet,
            .fontCount = held.fonts.size(),
            .fonts = held.fonts.data(),
            .keyCount = held.keys.size(),
            .keys = held.keys.data(),
            .staffTimeCount = held.staffTimes.size(),
            .staffTimes = held.staffTimes.data(),
            .staffSetRowCount = held.staffSetRows.size(),
            .staffSetRows = held.staffSetRows.data()};
}

}  // namespace fxengine
