// The two forms in which text expression definitions ('SODT') pass. The stored form (from layout
// 0x0900xxxx) names a text block ('SOTX') at +0 whose raw text ('txxp') carries the font as caret commands
// before the text, and may hold a description from +34. The older form carries the font id and size at +0
// (low and high byte), the effects at +2, the flags at +10 and the text as UTF-8 from +12, 0-terminated.
#pragma once

#include <optional>

#include "FXTypes.h"
#include "FontTable.h"
#include "RecordStore.h"

namespace fxengine {

inline constexpr EXTAG kTextExpressionTag = 'SODT';
inline constexpr EXTAG kExpressionTextTag = 'txxp';
inline constexpr utwobyte kExpressionTextKind = 'xp';

// Whether a caller passing this layout version means the older form.
bool IsOldTextExpressionForm(EXTAG tag, fourbyte version);
// The stored form of a definition handed in the older form: the text after caret commands for its font,
// size and effects, written as a raw text shown by a text block (those the definition at key names
// already, else new ones),
// with the flags; a new definition gets the settings of a new record. The older form is read only within
// its bytes. Nothing when the text is not UTF-8 or no raw text number is left.
std::optional<RecordBytes> StoredTextExpression(RecordStore& records, const FontTable& fonts,
                                                const RecordKey& key, const RecordBytes& old);
// The older form of a stored definition: the font, size and effects of the commands its text starts with,
// the flags, and the rest of the text as UTF-8.
RecordBytes OldFormOfTextExpression(const RecordStore& records, const FontTable& fonts,
                                    const RecordBytes& stored);

}  // namespace fxengine
