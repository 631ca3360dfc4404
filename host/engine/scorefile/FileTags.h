// Tags as score files write them: the four characters, with \xNN for control and non-ASCII bytes and
// \\ and \' for backslash and quote ("O\x06IS").
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "FXTypes.h"

namespace fxengine {

std::string TagFileText(EXTAG tag);
// Nothing for text that does not spell exactly four bytes in that form.
std::optional<EXTAG> TagFromFileText(std::string_view text);

}  // namespace fxengine
