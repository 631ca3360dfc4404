// Host calls on linked parts.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "Engine.h"
#include "Export.h"
#include "FXFunctions.h"
#include "FXRecords.h"
#include "Parts.h"
#include "RawTexts.h"
#include "RecordFields.h"
#include "VersionCheck.h"

using namespace fxengine;

FX_EXPORT twobyte FX_GetCurrentPartID(fourbyte version) {
    CheckVersion("FX_GetCurrentPartID", version);
    const Document* document = TheEngine().documents.Current();
    return document ? document->CurrentPart() : 0;
}

FX_EXPORT void FX_SetCurrentPartID(twobyte part, fourbyte version) {
    CheckVersion("FX_SetCurrentPartID", version);
    Engine& engine = TheEngine();
    Document* document = engine.documents.Current();
    if (!document) {
        return;
    }
    // Kept as asked, so that the caller reads back what it set; a part without records is worth a note.
    if (!PartExists(document->Records(), part)) {
        engine.log.Write(logkind::kProtocol, "FX_SetCurrentPartID: document " +
                                                 std::to_string(document->Id()) + " has no part " +
                                                 std::to_string(part));
    }
    document->SetCurrentPart(part);
}

FX_EXPORT void FX_SetCurrentPartInView(twobyte part, fourbyte version) {
    CheckVersion("FX_SetCurrentPartInView", version);
    Engine& engine = TheEngine();
    Document* document = engine.documents.Current();
    if (!document) {
        return;
    }
    engine.log.Write(logkind::kView, std::to_string(document->Id()) + " shows part " + std::to_string(part));
    document->Window().partShown = part;
}

FX_EXPORT twobyte FX_GetNextPartID(twobyte part, fourbyte version) {
    CheckVersion("FX_GetNextPartID", version);
    Engine& engine = TheEngine();
    const Document* document = engine.documents.Current();
    if (!document) {
        return -1;
    }
    const twobyte next = NextPartId(document->Records(), part);
    // A host whose list wraps answers the first part again after the last one.
    if (next < 0 && engine.partListWraps > 0 && part > 0) {
        --engine.partListWraps;
        return NextPartId(document->Records(), 0);
    }
    return next;
}

// The raw text of the text block ('SOTX') the part definition names at +0; an empty name for a part without
// one, or whose block shows no text. The name stays valid until the next call.
FX_EXPORT const eUniChar16* FX_GetPartName(twobyte part, fourbyte version) {
    CheckVersion("FX_GetPartName", version);
    static std::u16string name;
    name.clear();
    const Document* document = TheEngine().documents.Current();
    if (document && part > 0) {
        const RecordStore& records = document->Records();
        if (const RecordBytes* definition =
                records.Find(EDTPartDefinition_TAG, {.number = static_cast<std::uint32_t>(part)})) {
            const auto block = ReadField<utwobyte>(*definition, offsetof(EDTPartDefinition, nameText));
            if (const auto text = block != 0 ? TextOfBlock(records, block) : std::nullopt) {
                name = *text;
            }
        }
    }
    return name.c_str();
}
