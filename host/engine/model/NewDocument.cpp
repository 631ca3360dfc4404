/*
 * Builds a new document's content: its base records for the staves and measures, then the defaults
 * for the layer count, then frame holders. Layout of the records with the given parameters comes
 * last.
 */
#include "NewDocument.h"

#include "FrameHolders.h"
#include "Layout.h"
#include "NewDocumentDefaults.h"
#include "NewDocumentRecords.h"

namespace fxengine {

DocumentContent NewDocumentContent(twobyte staves, twobyte measures, twobyte layers,
                                   const FXSimLayoutParams& layout) {
    DocumentContent content;
    AddNewDocumentRecords(content.records, staves, measures);
    AddNewDocumentDefaults(content, layers);
    AddFrameHolders(content.records, 1, measures);
    LayOutRecords(content.records, layout);
    return content;
}

}  // namespace fxengine
