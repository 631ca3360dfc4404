// Host calls on the records of the current document. The layout version argument selects only the form
// in which frame holders are handed out: every tag is accepted under any version.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "BookmarkLayouts.h"
#include "CompositeStaff.h"
#include "Edits.h"
#include "Engine.h"
#include "Export.h"
#include "FXFunctions.h"
#include "FXRecords.h"
#include "Formatting.h"
#include "FrameHolders.h"
#include "IdForm.h"
#include "Measures.h"
#include "NumberingRegions.h"
#include "PackedRecordCalls.h"
#include "RawStaff.h"
#include "RecordStore.h"
#include "RunRecords.h"
#include "Shapes.h"
#include "SmartShapeMarks.h"
#include "TextExpressionLayouts.h"
#include "Views.h"

using namespace fxengine;

namespace {

// Far above any record the host stores; a larger size is taken for a caller's mistake, not copied.
constexpr ufourbyte kMaxRecordSize = 16u << 20;

// The current document, nullptr when none is open, the id is missing or the call is made to fail. Inline in
// every record call: a document walk reads a frame holder for every staff and measure.
[[gnu::always_inline]] inline Document* Target(std::string_view call, EXTAG tag, const EDataID* id) {
    Engine& engine = TheEngine();
    Document* document = engine.documents.Current();
    if (!id || !document || engine.injections.ShouldFail(call, document->Id(), tag)) {
        return nullptr;
    }
    return document;
}

// The older form of a bookmark or a text expression asked for in it; nothing for other records.
RecordBytes OldFormOf(const Document& document, EXTAG tag, const RecordBytes& bytes, fourbyte version) {
    if (IsOldBookmarkForm(tag, version)) {
        return OldFormOfBookmark(RecordsInView(document, tag), bytes);
    }
    if (IsOldTextExpressionForm(tag, version)) {
        return OldFormOfTextExpression(RecordsInView(document, tag), document.Content().fonts, bytes);
    }
    return {};
}

// Copies what fits; the rest of the caller's buffer stays as it was. Frame holders add their frame numbers;
// a bookmark or a text expression asked for in its older form is handed out so.
void CopyOut(const Document& document, EXTAG tag, const RecordKey& key, const RecordBytes& bytes,
             void* buffer, std::size_t size, fourbyte version) {
    if (IsFrameHolder(tag)) {
        CopyHolderOut(document.Content(), key, bytes, buffer, size, version, TheEngine().layers.MaxLayers());
        return;
    }
    const bool oldForm = IsOldBookmarkForm(tag, version) || IsOldTextExpressionForm(tag, version);
    const RecordBytes old = OldFormOf(document, tag, bytes, version);
    const RecordBytes& out = oldForm ? old : bytes;
    const std::size_t count = std::min(out.size(), size);
    if (count != 0) {
        std::memcpy(buffer, out.data(), count);
    }
    ShowInCurrentView(document, tag, key, buffer, count);
}

// The size a load reports: what is stored, the whole holder with its frame numbers, or the older form of
// a bookmark.
ufourbyte ReportedSize(const Document& document, EXTAG tag, const RecordBytes& bytes, fourbyte version) {
    // Frame holders first: the document walk reads one for every staff and measure.
    if (IsFrameHolder(tag)) {
        return HolderSize(version, TheEngine().layers.MaxLayers());
    }
    if (IsOldBookmarkForm(tag, version)) {
        return sizeof(EDTBookmarkPre2012);
    }
    if (IsOldTextExpressionForm(tag, version)) {
        return static_cast<ufourbyte>(OldFormOf(document, tag, bytes, version).size());
    }
    return static_cast<ufourbyte>(bytes.size());
}

// The bytes a caller hands in; nothing (and a protocol note) for a size without a buffer or too large.
std::optional<RecordBytes> BytesIn(std::string_view call, EXTAG tag, const void* buffer, ufourbyte size) {
    if ((!buffer && size != 0) || size > kMaxRecordSize) {
        TheEngine().log.Write(logkind::kProtocol, std::string(call) + " " + TagText(tag) + ": refused " +
                                                      std::to_string(size) + " bytes" +
                                                      (buffer ? "" : " without a buffer"));
        return std::nullopt;
    }
    const auto* first = static_cast<const std::uint8_t*>(buffer);
    return size == 0 ? RecordBytes{} : RecordBytes(first, first + size);
}

tbool LoadComposite(const Document& document, const EDataID& id, void* buffer, ufourbyte* size) {
    const auto staff = CompositeStaff(document.Records(), id);
    if (!staff) {
        return 0;
    }
    if (size) {
        if (buffer) {
            std::memcpy(buffer, &*staff, std::min<std::size_t>(sizeof *staff, *size));
        }
        *size = static_cast<ufourbyte>(sizeof *staff);
    }
    return 1;
}

// The composite staff is worked out on every read; nothing writes it or steps through it.
tbool RefuseComposite(std::string_view call) {
    TheEngine().log.Write(logkind::kProtocol,
                          std::string(call) + " 'SOSC': the composite staff is read-only");
    return 0;
}

tbool Step(std::string_view call, bool forward, EXTAG tag, EDataID* id, void* buffer, ufourbyte size,
           fourbyte version) {
    if (tag == CompositeStaff_TAG) {
        return RefuseComposite(call);
    }
    const Document* document = Target(call, tag, id);
    if (!document) {
        return 0;
    }
    if (const PackedLink* link = PackedLinkOf(tag)) {
        return StepPackedRecord(*document, *link, forward, *id, buffer, size);
    }
    if (const RunLink* link = RunLinkOf(tag)) {
        return StepRunRecord(*document, *link, forward, *id, buffer, size);
    }
    // A raw staff is the staff's first bytes.
    const auto room = static_cast<ufourbyte>(ReportedRawSize(tag, size));
    tag = StoredTagOf(tag);
    const IdForm form = IdFormOf(tag);
    const RecordKey from = KeyFromId(form, *id);
    const RecordStore& records = RecordsInView(*document, tag);
    const auto found = forward ? records.After(tag, from) : records.Before(tag, from);
    if (!found) {
        return 0;
    }
    WriteKeyToId(form, found->key, *id);
    if (buffer) {
        CopyOut(*document, tag, found->key, *found->bytes, buffer, room, version);
    }
    return 1;
}

// Save and create: both write the record and the key assigned to it back into the id.
using StoreWrite = bool (RecordStore::*)(EXTAG, RecordKey&, RecordBytes);

// A measure longer than a TimeEdu32 holds has no duration to answer, and no score file would take it.
bool MeasureTimeFits(std::string_view call, EXTAG tag, const RecordBytes& bytes) {
    const TimeSignature time = tag == EDTMeasureSpec2005_TAG ? MeasureTime(bytes) : TimeSignature{};
    if (!time.Fits()) {
        TheEngine().log.Write(logkind::kProtocol, std::string(call) + " " + TagText(tag) + ": refused " +
                                                      TimeText(time) + ", longer than a measure can be");
    }
    return time.Fits();
}

tbool Write(std::string_view call, const char* what, StoreWrite write, EXTAG tag, EDataID* id,
            const void* buffer, ufourbyte size, fourbyte version) {
    if (tag == CompositeStaff_TAG) {
        return RefuseComposite(call);
    }
    Document* document = Target(call, tag, id);
    if (!document) {
        return 0;
    }
    auto bytes = BytesIn(call, tag, buffer, size);
    if (!bytes || !MeasureTimeFits(call, tag, *bytes)) {
        return 0;
    }
    if (const PackedLink* link = PackedLinkOf(tag)) {
        return WritePackedRecord(*document, *link, write == &RecordStore::Create, *id, *bytes);
    }
    if (const RunLink* link = RunLinkOf(tag)) {
        return WriteRunRecord(*document, *link, write == &RecordStore::Create, *id, *bytes);
    }
    if (IsFrameHolder(tag)) {
        bytes = HolderWordsIn(*bytes);
    }
    const bool rawStaff = IsRawStaffTag(tag);
    tag = StoredTagOf(tag);
    const IdForm form = IdFormOf(tag);
    RecordKey key = KeyFromId(form, *id);
    RecordStore* records = RecordsInView(*document, tag);
    if (records && rawStaff) {
        bytes = StaffFromRaw(*records, key, *bytes, write == &RecordStore::Create);
    }
    if (records && IsOldBookmarkForm(tag, version)) {
        bytes = StoredBookmark(*records, key, *bytes);
    }
    if (records && bytes && IsOldTextExpressionForm(tag, version)) {
        bytes = StoredTextExpression(*records, document->Content().fonts, key, *bytes);
    }
    if (records && tag == EDTMeasNumberRegion2012_TAG && write == &RecordStore::Create && bytes) {
        GiveRegionIdentifier(*records, *bytes);
    }
    if (!records || !bytes) {
        return 0;
    }
    const HideFlagWrite hideFlag(*document, tag, key, *bytes, write == &RecordStore::Create);
    if (!(records->*write)(tag, key, std::move(*bytes))) {
        return 0;
    }
    hideFlag.Kept(*document, key);
    if (tag == kShapeTag) {
        KeepShapeHeader(*records, key);
    }
    // A new part has its view from the start.
    if (tag == EDTPartDefinition_TAG) {
        EnsureView(document->Content(), static_cast<twobyte>(key.number), TheEngine().layout);
    }
    WriteKeyToId(form, key, *id);
    NoteChange(*document, [&] { return std::string(what) + " " + TagText(tag) + " " + KeyText(form, key); });
    return 1;
}

// A frame holder, read for every staff and measure a document walk visits: its key, store and size follow
// from the tag alone.
tbool LoadHolder(const Document& document, const EDataID& id, void* buffer, ufourbyte* size,
                 fourbyte version) {
    static const IdForm form = IdFormOf(frameholder::kTag);
    const RecordKey key = KeyFromId(form, id);
    const RecordBytes* bytes = RecordsInView(document, frameholder::kTag).Find(frameholder::kTag, key);
    if (!bytes) {
        return 0;
    }
    if (size) {
        const twobyte layers = TheEngine().layers.MaxLayers();
        const ufourbyte reported = HolderSize(version, layers);
        if (buffer) {
            CopyHolderOut(document.Content(), key, *bytes, buffer, std::min(*size, reported), version,
                          layers);
        }
        *size = reported;
    }
    return 1;
}

}  // namespace

FX_EXPORT tbool FX_LoadEData(EXTAG tag, EDataID* id, void* buffer, ufourbyte* size, fourbyte layoutVersion) {
    const Document* document = Target("FX_LoadEData", tag, id);
    if (!document) {
        return 0;
    }
    if (IsFrameHolder(tag)) {
        return LoadHolder(*document, *id, buffer, size, layoutVersion);
    }
    if (const PackedLink* link = PackedLinkOf(tag)) {
        return LoadPackedRecord(*document, *link, *id, buffer, size);
    }
    if (const RunLink* link = RunLinkOf(tag)) {
        return LoadRunRecord(*document, *link, *id, buffer, size);
    }
    if (tag == CompositeStaff_TAG) {
        return LoadComposite(*document, *id, buffer, size);
    }
    const EXTAG stored = StoredTagOf(tag);
    const RecordKey key = KeyFromId(IdFormOf(stored), *id);
    const RecordBytes* bytes = RecordsInView(*document, stored).Find(stored, key);
    if (!bytes) {
        return 0;
    }
    if (size) {
        const ufourbyte reported = static_cast<ufourbyte>(
            ReportedRawSize(tag, ReportedSize(*document, stored, *bytes, layoutVersion)));
        if (buffer) {
            CopyOut(*document, stored, key, *bytes, buffer, std::min(*size, reported), layoutVersion);
        }
        *size = reported;
    }
    return 1;
}

FX_EXPORT tbool FX_NextEData(EXTAG tag, EDataID* id, void* buffer, ufourbyte size, fourbyte layoutVersion) {
    return Step("FX_NextEData", true, tag, id, buffer, size, layoutVersion);
}

FX_EXPORT tbool FX_PreviousEData(EXTAG tag, EDataID* id, void* buffer, ufourbyte size,
                                 fourbyte layoutVersion) {
    return Step("FX_PreviousEData", false, tag, id, buffer, size, layoutVersion);
}

FX_EXPORT tbool FX_SaveEData(EXTAG tag, EDataID* id, const void* buffer, ufourbyte size,
                             fourbyte layoutVersion) {
    return Write("FX_SaveEData", "save", &RecordStore::Save, tag, id, buffer, size, layoutVersion);
}

FX_EXPORT tbool FX_CreateEData(EXTAG tag, EDataID* id, const void* buffer, ufourbyte size,
                               fourbyte layoutVersion) {
    return Write("FX_CreateEData", "create", &RecordStore::Create, tag, id, buffer, size, layoutVersion);
}

FX_EXPORT tbool FX_DeleteEData(EXTAG tag, EDataID* id, fourbyte) {
    if (tag == CompositeStaff_TAG) {
        return RefuseComposite("FX_DeleteEData");
    }
    Document* document = Target("FX_DeleteEData", tag, id);
    // Packed records live as long as the records that hold them.
    if (!document || PackedLinkOf(tag)) {
        return 0;
    }
    if (const RunLink* link = RunLinkOf(tag)) {
        return DeleteRunRecord(*document, *link, *id);
    }
    tag = StoredTagOf(tag);
    const IdForm form = IdFormOf(tag);
    const RecordKey key = KeyFromId(form, *id);
    RecordStore* records = RecordsInView(*document, tag);
    if (!records || !records->Remove(tag, key)) {
        return 0;
    }
    if (tag == kShapeTag) {
        KeepShapeHeader(*records, key);
    }
    RemoveMarksOfDeletedShape(*records, tag, key, static_cast<std::uint16_t>(TheEngine().hostVersion >> 16));
    HideFlagsRemoved(*document, tag, key);
    // A part defined again later starts with its flags as the score's.
    if (tag == EDTPartDefinition_TAG) {
        document->Content().flippedHides.erase(static_cast<twobyte>(key.number));
    }
    NoteChange(*document, [&] { return "delete " + TagText(tag) + " " + KeyText(form, key); });
    return 1;
}
