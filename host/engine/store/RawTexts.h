// Raw texts: the 0-terminated UTF-16 texts ('tx..' records, {number}) that text blocks ('SOTX',
// {number, 0}) refer to, and the caret commands ^name(argument) embedded in them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "FXTypes.h"
#include "RecordStore.h"

namespace fxengine {

// The units of a raw text's record up to its first 0 unit or its end; an odd last byte is ignored.
std::u16string RawTextUnits(const RecordBytes& bytes);
// The record of a raw text: its units and a 0 unit.
RecordBytes RawTextBytes(std::u16string_view text);
// A raw text's record as UTF-8 when its bytes are a 0-terminated UTF-16 text that reads back to the same
// bytes; nothing for other bytes, and for a lone surrogate, which has no UTF-8 form.
std::optional<std::string> RawTextUtf8(const RecordBytes& bytes);
// The raw text of a text block; nothing when the block does not exist, names no raw text (number 0) or
// names one that does not exist.
std::optional<std::u16string> TextOfBlock(const RecordStore& records, CMPER block);
// A well-formed caret command: '^', one or more ASCII letters (its name), '(', an argument without ')', and
// ')'; its length counts all of them.
struct CaretCommand {
    std::u16string_view name;
    std::u16string_view argument;
    std::size_t length = 0;
};
// The well-formed caret command at the start of the text; nothing when the text starts none.
std::optional<CaretCommand> CaretCommandAt(std::u16string_view text);
// The text without its well-formed caret commands: '^', one or more ASCII letters, '(', an argument
// without ')', and ')'. A '^' that starts no such command stays.
std::u16string WithoutCaretCommands(std::u16string_view text);

}  // namespace fxengine
