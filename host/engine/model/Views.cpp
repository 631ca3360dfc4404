/*
 * Keeps per-part views of the document. Each part has a separate RecordStore for page, system,
 * slot-list and reduction tags, and content.flippedHides holds the (tag, key) pairs whose hidden
 * flag a part shows the other way round from the score. ShowInCurrentView flips the flag in a read
 * copy. HideFlagWrite inspects a write before it happens, and its Kept method updates flippedHides
 * afterwards. Removed and inserted instances shift the flipped keys so they follow their records.
 * EnsureView and LayOutParts start part stores from the score's list 0 and lay them out.
 */
#include "Views.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <set>
#include <utility>

#include "FXRecords.h"
#include "IdForm.h"
#include "Layout.h"
#include "ModelSettings.h"
#include "Parts.h"

namespace fxengine {
namespace {

constexpr std::uint32_t kStaffOrderList = 0;

// A new view's staff order: the score's list 0.
RecordStore NewView(const RecordStore& score) {
    RecordStore view;
    score.ForEachFrom(EDTInstrumentUsed_TAG, {.number = kStaffOrderList},
                      [&view](const RecordKey& key, const RecordBytes& bytes) {
                          // Rows are visited in key order from list 0's first instance, and the
                          // first row of another list ends the copy.
                          if (key.number != kStaffOrderList) {
                              return false;
                          }
                          RecordKey row = key;
                          view.Save(EDTInstrumentUsed_TAG, row, bytes);
                          return true;
                      });
    return view;
}

// The flag word that holds a record's hidden flag, and the flag: a page text's, and a score
// expression's in either layout.
struct HideFlag {
    EXTAG tag;
    std::size_t at;
    utwobyte bit;
    std::size_t End() const { return at + sizeof(utwobyte); }
};
constexpr HideFlag kHideFlags[] = {
    {EDTPageText_TAG, offsetof(EDTPageText, flags), 0x0080},
    {EDTScoreExpression2009_TAG, offsetof(EDTScoreExpression2009, flags), 0x4000},
    {EDTOldScoreExpression_TAG, offsetof(EDTOldScoreExpression, flags), 0x4000},
};

const HideFlag* HideFlagOf(EXTAG tag) {
    for (const HideFlag& flag : kHideFlags) {
        if (flag.tag == tag) {
            return &flag;
        }
    }
    return nullptr;
}

// Whether bytes of the tag's record are long enough to hold its hidden flag.
bool HoldsHideFlag(EXTAG tag, std::size_t size) {
    const HideFlag* flag = HideFlagOf(tag);
    return flag && size >= flag->End();
}

using FlippedKeys = std::set<std::pair<EXTAG, RecordKey>>;

// Callers must check HoldsHideFlag first, because the table entry is dereferenced without a test
// and the word is read at flag.at. memcpy reads the word without any alignment demand.
bool IsHidden(EXTAG tag, const std::uint8_t* bytes) {
    const HideFlag& flag = *HideFlagOf(tag);
    utwobyte flags = 0;
    std::memcpy(&flags, bytes + flag.at, sizeof flags);
    return (flags & flag.bit) != 0;
}

void SetHidden(EXTAG tag, std::uint8_t* bytes, bool hidden) {
    const HideFlag& flag = *HideFlagOf(tag);
    utwobyte flags = 0;
    std::memcpy(&flags, bytes + flag.at, sizeof flags);
    flags = static_cast<utwobyte>(hidden ? flags | flag.bit : flags & ~flag.bit);
    std::memcpy(bytes + flag.at, &flags, sizeof flags);
}

// Whether the part has the record's flag the other way round from the score; sets it so.
bool IsFlipped(const DocumentContent& content, twobyte part, EXTAG tag, const RecordKey& key) {
    const auto found = content.flippedHides.find(part);
    return found != content.flippedHides.end() && found->second.contains({tag, key});
}

void SetFlipped(DocumentContent& content, twobyte part, EXTAG tag, const RecordKey& key, bool flipped) {
    if (flipped) {
        content.flippedHides[part].insert({tag, key});
        return;
    }
    const auto found = content.flippedHides.find(part);
    // A part whose set becomes empty is removed, so SetFlipped leaves no empty set behind.
    if (found != content.flippedHides.end() && found->second.erase({tag, key}) != 0 &&
        found->second.empty()) {
        content.flippedHides.erase(found);
    }
}

// Moves the flags of the records of the tag with key's numbers from instance from on by delta, as the
// records moved.
void ShiftInstances(DocumentContent& content, EXTAG tag, const RecordKey& key, std::uint16_t from,
                    int delta) {
    for (auto& [part, keys] : content.flippedHides) {
        FlippedKeys moved;
        // Starting at instance from, the loop walks every key of the tag with key's numbers. Moved
        // keys are collected separately and merged back after the loop, because renumbering in
        // place could break the set's order or collide with keys not yet visited. Example: delta
        // -1 from 3 turns instances 3 and 4 into 2 and 3.
        for (auto at = keys.lower_bound({tag, RecordKey{key.number, key.second, from}});
             at != keys.end() && at->first == tag && at->second.SameNumbers(key);) {
            RecordKey next = at->second;
            next.inci = static_cast<std::uint16_t>(next.inci + delta);
            moved.insert({tag, next});
            at = keys.erase(at);
        }
        keys.merge(moved);
    }
}

}  // namespace

bool HasHideFlagPerView(EXTAG tag) {
    return HideFlagOf(tag) != nullptr;
}

void ShowInCurrentView(const Document& document, EXTAG tag, const RecordKey& key, void* buffer,
                       std::size_t count) {
    const twobyte part = document.CurrentPart();
    // In the score (part 0), or for a record the part does not flip, the read copy already holds
    // the right flag.
    if (part > 0 && HoldsHideFlag(tag, count) && IsFlipped(document.Content(), part, tag, key)) {
        auto* bytes = static_cast<std::uint8_t*>(buffer);
        SetHidden(tag, bytes, !IsHidden(tag, bytes));
    }
}

HideFlagWrite::HideFlagWrite(const Document& document, EXTAG tag, const RecordKey& key, RecordBytes& bytes,
                             bool create)
    : m_tag(tag) {
    if (!HoldsHideFlag(tag, bytes.size())) {
        return;
    }
    const RecordBytes* stored = document.Records().Find(tag, key);
    if (create) {
        // A record created where one is moves it and the later instances up.
        m_kind = stored ? Kind::Inserted : Kind::None;
        return;
    }
    if (!stored || !HoldsHideFlag(tag, stored->size())) {
        return;
    }
    const bool scoreHidden = IsHidden(tag, stored->data());
    const bool hidden = IsHidden(tag, bytes.data());
    const twobyte part = document.CurrentPart();
    // A current part that is not defined is handled as the score.
    if (part > 0 && PartExists(document.Records(), part)) {
        // The stored record keeps the score's flag, and the caller's wish is kept as the part's
        // flip. Example: the score shows the record and the part saves it hidden, so the bytes get
        // "shown" and the key becomes flipped in the part.
        SetHidden(tag, bytes.data(), scoreHidden);
        m_kind = Kind::PartOwn;
        m_part = part;
        m_flipped = hidden != scoreHidden;
    } else if (hidden != scoreHidden) {
        m_kind = Kind::ScoreOwn;
    }
}

void HideFlagWrite::Kept(Document& document, const RecordKey& key) const {
    DocumentContent& content = document.Content();
    switch (m_kind) {
        case Kind::None:
            return;
        case Kind::PartOwn:
            SetFlipped(content, m_part, m_tag, key, m_flipped);
            return;
        case Kind::ScoreOwn:
            // Every part keeps its own flag, which the score's change turns the other way round from it.
            for (twobyte part = NextPartId(content.records, 0); part > 0;
                 part = NextPartId(content.records, part)) {
                // Toggling every part's flip keeps what each part shows. Example: the score shows
                // the record and a part flips it, so the part hides it. When the score hides it,
                // the flip is cleared and the part still hides it.
                SetFlipped(content, part, m_tag, key, !IsFlipped(content, part, m_tag, key));
            }
            return;
        case Kind::Inserted:
            // Flips at key's instance and above move up by one, so the new record at key has no
            // flip and shows the score's flag in every part.
            ShiftInstances(content, m_tag, key, key.inci, 1);
            return;
    }
}

void HideFlagsRemoved(Document& document, EXTAG tag, const RecordKey& key) {
    if (!HasHideFlagPerView(tag)) {
        return;
    }
    DocumentContent& content = document.Content();
    for (auto& part : content.flippedHides) {
        part.second.erase({tag, key});
    }
    if (TraitsOf(IdFormOf(tag)).hasInci) {
        // After the removed key's flips are dropped, flips of higher instances move down by one.
        // Tags without instances have nothing to shift.
        ShiftInstances(content, tag, key, static_cast<std::uint16_t>(key.inci + 1), -1);
    }
    std::erase_if(content.flippedHides, [](const auto& part) { return part.second.empty(); });
}

PartHides HidesOfPart(const DocumentContent& content, twobyte part, EXTAG tag) {
    PartHides hides;
    const auto found = content.flippedHides.find(part);
    if (found == content.flippedHides.end()) {
        return hides;
    }
    for (const auto& [flippedTag, key] : found->second) {
        // Only keys of the requested tag whose record still holds a flag count. A record hidden in
        // the score is shown in the part, because the part flips it, and the other way round.
        const RecordBytes* bytes = flippedTag == tag ? content.records.Find(tag, key) : nullptr;
        if (bytes && HoldsHideFlag(tag, bytes->size())) {
            (IsHidden(tag, bytes->data()) ? hides.shown : hides.hidden).push_back(key);
        }
    }
    return hides;
}

bool SetHideInPart(DocumentContent& content, twobyte part, EXTAG tag, const RecordKey& key, bool hidden) {
    const RecordBytes* bytes = content.records.Find(tag, key);
    if (!bytes || !HoldsHideFlag(tag, bytes->size())) {
        return false;
    }
    // The part is flipped exactly when the wanted flag differs from the score's, so asking for the
    // score's own flag removes the flip.
    SetFlipped(content, part, tag, key, hidden != IsHidden(tag, bytes->data()));
    return true;
}

bool IsPerViewTag(EXTAG tag) {
    return tag == EDTPageSpec_TAG || tag == EDTStaffSystemSpec2005_TAG || tag == EDTInstrumentUsed_TAG ||
           tag == EDTStaffEnduction_TAG;
}

RecordStore* RecordsInView(Document& document, EXTAG tag) {
    const twobyte part = document.CurrentPart();
    if (part < 1 || !IsPerViewTag(tag)) {
        return &document.Records();
    }
    DocumentContent& content = document.Content();
    // The part's store is made on first write, using the model's layout parameters. The result is
    // null when the part is not defined.
    return EnsureView(content, part, TheModel().layout) ? &content.views.at(part) : nullptr;
}

bool EnsureView(DocumentContent& content, twobyte part, const FXSimLayoutParams& params) {
    // An existing view is kept as it is, without checking that its part is still defined;
    // LayOutParts drops such views.
    if (content.views.contains(part)) {
        return true;
    }
    if (part < 1 || !PartExists(content.records, part)) {
        return false;
    }
    RecordStore& view = content.views[part] = NewView(content.records);
    LayOutView(view, content.records, params);
    return true;
}

const RecordStore& RecordsInView(const Document& document, EXTAG tag) {
    static const RecordStore kNoView;
    const twobyte part = document.CurrentPart();
    if (part < 1 || !IsPerViewTag(tag)) {
        return document.Records();
    }
    const auto& views = document.Content().views;
    const auto found = views.find(part);
    return found != views.end() ? found->second : kNoView;
}

void LayOutParts(DocumentContent& content, const FXSimLayoutParams& params) {
    auto& views = content.views;
    for (auto view = views.begin(); view != views.end();) {
        // Views and flip sets of parts that are no longer defined go first. Existing views keep
        // their own staff order and are only laid out again.
        view = PartExists(content.records, view->first) ? std::next(view) : views.erase(view);
    }
    std::erase_if(content.flippedHides,
                  [&content](const auto& part) { return !PartExists(content.records, part.first); });
    for (twobyte part = NextPartId(content.records, 0); part > 0; part = NextPartId(content.records, part)) {
        const auto [view, added] = views.try_emplace(part);
        if (added) {
            view->second = NewView(content.records);
        }
        LayOutView(view->second, content.records, params);
    }
}

}  // namespace fxengine
