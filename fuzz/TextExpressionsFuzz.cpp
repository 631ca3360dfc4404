// Text expression definitions of the older layout, handed to the host as any bytes: the host reads the
// font and the text only within the bytes given, stores the newer layout (a text block whose raw text
// starts with the font's commands) or refuses a text that is not UTF-8, and hands the definition back in
// the older form with the same text. The framework reads a definition of either layout (one whose flags
// name an enclosure that is not there does not load), compares the two and gives the font of the older
// one; nothing reads past a record's bytes.
//
// Input: one word (high byte first) of the first record's size, the first record as an older-layout
// definition, then a second definition's bytes, stored the same way.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

#include "FXBinding.h"
#include "FXFunctions.h"
#include "FXSim.h"
#include "FinPIException.h"
#include "FinPITextExpression.h"
#include "FinPIViriziCache.h"
#include "FrameworkHost.h"
#include "FuzzSupport.h"
#include "platform/TextEncoding.h"

namespace {

constexpr EXTAG kDefinition = 'SODT';
constexpr fourbyte kOldVersion = 0x08000000;

constexpr const char* kScore = R"json({"format": "fxscore", "version": 2, "name": "expressions",
    "base": {"staves": 1, "measures": 1}, "fonts": [
    {"number": 1, "name": "Maestro"}, {"number": 2, "name": "Times"}, {"number": 3, "name": "Serif, Narrow"},
    {"number": 4, "name": "Garamond (Pro"}]})json";

constexpr CMPER kFirst = 1;
constexpr CMPER kSecond = 2;

// Saves the definition at number from the older form (again and again, over the same records); number, or 0
// when the host refused it.
CMPER Put(CMPER number, const std::string& bytes) {
    EDataID id{};
    id.other.cmper1 = number;
    return FX_SaveEData(kDefinition, &id, bytes.data(), static_cast<ufourbyte>(bytes.size()), kOldVersion)
               ? number
               : 0;
}

// The text of the older form: from +12 up to its 0 byte or the end of the bytes.
std::string OldText(const std::string& bytes) {
    if (bytes.size() <= 12) {
        return {};
    }
    return std::string(bytes.c_str() + 12, strnlen(bytes.c_str() + 12, bytes.size() - 12));
}

// The host hands the definition back in the older form, its text the same as given.
void HandedBack(CMPER number, const std::string& given) {
    EDataID id{};
    id.other.cmper1 = number;
    ufourbyte size = 0;
    fuzz::Require(FX_LoadEData(kDefinition, &id, nullptr, &size, kOldVersion) != 0,
                  "a stored definition loads");
    fuzz::Require(size >= 13, "the older form holds a text and its terminator");
    std::string old(size, '\0');
    FX_LoadEData(kDefinition, &id, old.data(), &size, kOldVersion);
    fuzz::Require(old.back() == '\0', "the older form's text is terminated");
    std::string text = OldText(old);
    // The host keeps a leading command of the text that looks like a font command as the font.
    const std::string original = OldText(given);
    fuzz::Require(original.size() >= text.size() &&
                      original.compare(original.size() - text.size(), text.size(), text) == 0,
                  "the older form's text ends as the text given");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartFrameworkHost();
    const auto path = (fuzz::ScratchFolder() / "expressions.json").string();
    std::ofstream(path) << kScore;
    fuzz::Require(FXSim_OpenScore(path.c_str()) != 0, "a document opens");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ResetFrameworkState();
    fuzz::Input input(data, size);
    const std::string first = input.Bytes(input.Word());
    const std::string second = input.Rest();
    const CMPER number = first.empty() ? 0 : Put(kFirst, first);
    const bool utf8 = platform::text::fromUtf8(OldText(first)).has_value();
    if (!first.empty()) {
        fuzz::Require((number != 0) == utf8, "a definition is stored exactly when its text is UTF-8");
    }
    if (number != 0) {
        HandedBack(number, first);
        // One that says it has an enclosure needs it to load; none is stored here.
        utwobyte flags = 0;
        if (first.size() >= 12) {
            std::memcpy(&flags, first.data() + 10, sizeof flags);
        }
        const bool loads = (flags & FinPITextExpression::kHasEnclosure) == 0;
        FinPITextExpression newer(number, nullptr, FinPITextExpression::kVersion);
        fuzz::Require((newer.Load() != 0) == loads, "the stored definition loads with its text block");
        FinPITextExpression older(number, nullptr, FinPITextExpression::kOldVersion);
        fuzz::Require((older.Load() != 0) == loads, "the stored definition loads in the older layout");
        older.FontID();
        older.FontSize();
        FinPIViriziCache cache(FXBinding::GetCurrentViriziDocument());
        fuzz::Require(newer.HasSamePlainText(older) == older.HasSamePlainText(newer),
                      "two layouts compare alike whichever comes first");
        newer.IsSame(older, cache);
        older.IsSameExact(newer, cache);
        const CMPER other = second.empty() ? 0 : Put(kSecond, second);
        if (other != 0) {
            FinPITextExpression again(other, nullptr, FinPITextExpression::kOldVersion);
            if (again.Load()) {
                fuzz::Require(again.HasSamePlainText(older) == older.HasSamePlainText(again),
                              "two definitions compare alike whichever comes first");
            }
        }
    }
    // The framework builds an older-layout definition from the text of any bytes.
    const auto units = platform::text::fromUtf8(OldText(second));
    if (units) {
        FinPITextExpression built(1, units->c_str(), FinPITextExpression::kOldVersion);
        fuzz::Require(built.DataSize() >= 13, "a built older-layout definition holds its text");
    }
    FinPIPendingError::Discard();
    return 0;
}
