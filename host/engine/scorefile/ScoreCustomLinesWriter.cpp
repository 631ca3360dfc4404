/*
 * Lists custom line definitions in the form the custom lines reader reads back, and saves each
 * listed one and its raw texts into base. A definition is listed only when its texts are exactly
 * the raw text numbers the reader's creating would hand out in order, starting from base's next
 * fresh number. Each listed definition's texts are saved into base before the next definition is
 * tried, so that fresh number moves on from one definition to the next.
 */
#include "ScoreCustomLinesWriter.h"

#include <optional>
#include <vector>

#include "FXRecords.h"
#include "RawTexts.h"
#include "RecordFields.h"
#include "ScoreSmartShapes.h"
#include "StructJson.h"

namespace fxengine {
namespace {

using namespace scoresmartshapes;

constexpr std::size_t kTextCount = 5;

// A text to save into base with its definition: its number, and its bytes inside records, which
// the walk does not change.
struct LineText {
    std::uint32_t number;
    const RecordBytes* bytes;
};

// The definition's listing, and the raw texts that go with it; nothing for one the form cannot say.
std::optional<Json> Listed(const RecordStore& records, const RecordStore& base, const RecordKey& key,
                           const RecordBytes& bytes, std::vector<LineText>& texts) {
    if (key.inci != 0 || key.second != 0 || key.number < 1 || key.number > kLastNumber ||
        bytes.size() != sizeof(EDTCustomLineDefinition2012)) {
        return std::nullopt;
    }
    const auto line = ReadRecord<EDTCustomLineDefinition2012>(bytes);
    auto fresh = base.NextFreshNumber(kLineTextTag);
    Json listedTexts = Json::array();
    std::size_t written = 0;
    for (std::size_t index = 0; index < kTextCount; ++index) {
        const twobyte number = line.textNumbers[index];
        if (number == 0) {
            listedTexts.push_back(nullptr);
            continue;
        }
        const auto wanted = static_cast<std::uint32_t>(number);
        const RecordBytes* raw = number > 0 ? records.Find(kLineTextTag, {.number = wanted}) : nullptr;
        const auto utf8 = raw ? RawTextUtf8(*raw) : std::nullopt;
        // The texts must follow on from one another. Example: with base's next fresh number at 12,
        // textNumbers {12, 0, 13, 0, 0} is listed with a null between the two texts, while {13,
        // ...} or {12, 14, ...} is not listed. A negative, missing or non-UTF-8 text also stops
        // the listing.
        if (!fresh || *fresh != wanted || !utf8) {
            return std::nullopt;
        }
        listedTexts.push_back(*utf8);
        texts.push_back({wanted, raw});
        written = index + 1;
        fresh = wanted + 1;
    }
    Json listed = Json::object();
    listed[kNumber] = key.number;
    // Nulls after the last text are dropped, and a line with no text leaves "texts" out.
    if (written != 0) {
        listedTexts.erase(listedTexts.begin() + static_cast<std::ptrdiff_t>(written), listedTexts.end());
        listed[kTexts] = std::move(listedTexts);
    }
    // made holds just the text numbers the reader fills in, so every other non-zero field goes to
    // the settings.
    EDTCustomLineDefinition2012 made{};
    std::copy(std::begin(line.textNumbers), std::end(line.textNumbers), std::begin(made.textNumbers));
    if (Json settings =
            StructChangesToJson(LayoutOf<EDTCustomLineDefinition2012>(), bytes, RecordBytesOf(made));
        !settings.empty()) {
        listed[kSettings] = std::move(settings);
    }
    return listed;
}

}  // namespace

Json CustomLinesToWrite(const RecordStore& records, RecordStore& base) {
    Json lines = Json::array();
    records.ForEachFrom(EDTCustomLineDefinition2012_TAG, {},
                        [&](const RecordKey& key, const RecordBytes& bytes) {
                            std::vector<LineText> texts;
                            if (auto listed = Listed(records, base, key, bytes, texts)) {
                                lines.push_back(std::move(*listed));
                                for (const LineText& text : texts) {
                                    RecordKey at{.number = text.number};
                                    base.Save(kLineTextTag, at, *text.bytes);
                                }
                                RecordKey same = key;
                                base.Save(EDTCustomLineDefinition2012_TAG, same, bytes);
                            }
                            return true;
                        });
    return lines;
}

}  // namespace fxengine
