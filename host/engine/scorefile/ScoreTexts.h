// The texts the shorthands of a score file make: a raw text ('txbl') under a fresh number, and a text
// block showing one. The writer uses a shorthand only where the reader, making the text now, would make
// exactly the document's records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "FXRecords.h"
#include "RecordStore.h"

namespace fxengine {

inline constexpr utwobyte kShorthandTextKind = 'bl';

// A new raw text of the shorthands' kind holding the text; its number, or nothing when none is left.
std::optional<std::uint32_t> CreateShorthandText(RecordStore& records, const std::u16string& text);
// A new raw text and a new text block showing it, with the block's other fields zero; the block's number,
// or nothing when no number is left.
std::optional<std::uint32_t> CreateShorthandBlock(RecordStore& records, const std::u16string& text);
// With a name, CreateShorthandBlock for it, the block's number going into block; without one, nothing.
// False when no number is left.
bool CreateNameBlock(RecordStore& records, const std::optional<std::u16string>& name, twobyte& block);
// The default block CreateShorthandBlock makes for the raw text.
EDTTextBlock2004 ShorthandBlock(std::uint32_t rawText);

// The text of the document's raw text when it has the number base would give the next one and is exactly
// a text of at most maxBytes UTF-8 bytes; nothing otherwise.
std::optional<std::u16string> FreshShorthandText(const RecordStore& document, const RecordStore& base,
                                                 std::uint32_t number, std::size_t maxBytes);
// The same for the raw text of the document's text block, when the block has the number base would give
// the next one and the shorthands' kind (its other fields may differ from the default block's).
std::optional<std::u16string> FreshShorthandBlockText(const RecordStore& document, const RecordStore& base,
                                                      std::uint32_t block, std::size_t maxBytes);

}  // namespace fxengine
