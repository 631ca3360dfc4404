// The preferences, clef definitions, document records and fonts every new document starts with.
#pragma once

#include "DocumentContent.h"
#include "FXTypes.h"

namespace fxengine {

// Every 'pf..' preference ('pfLA' for layers 0..layers-1, 'pfPF' for the score and for parts, font
// entries 1..39 in 'ot24'), the clef definitions of the treble (0), bass (1), alto (2) and tenor (3) clefs,
// the document's 'ot..' records and its file information, and a font table naming Maestro and Times.
void AddNewDocumentDefaults(DocumentContent& content, twobyte layers);
// The document records carried as they are that a document made before they were kept lacks, added as a
// new document has them.
void AddMissingCarriedRecords(RecordStore& records);

// The page every new page is made from: US Letter, 2448 x 3168 EVPU, with half-inch margins.
inline constexpr Evpu32 kDefaultPageWidth = 2448;
inline constexpr Evpu32 kDefaultPageHeight = 3168;
inline constexpr twobyte kDefaultPageMargin = 144;

}  // namespace fxengine
