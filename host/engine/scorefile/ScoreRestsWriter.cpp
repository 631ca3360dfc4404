/*
 * Writes the rests section from every multimeasure rest record, walked in key order. Records that
 * the "first-last" form cannot rebuild exactly are skipped and left to the records section. Each
 * listed rest gives its span and the fields that differ from zero. Each listed record is also
 * saved into base, so a records section compared against base afterwards treats it as unchanged.
 */
#include "ScoreRestsWriter.h"

#include <cstring>
#include <string>
#include <vector>

#include "FXRecords.h"
#include "MeasureSpanText.h"
#include "ScoreRests.h"
#include "StructJson.h"

namespace fxengine {

void WriteRests(const DocumentContent& content, DocumentContent& base, Json& file) {
    using namespace scorerests;
    const StructLayout& layout = LayoutOf<EDTMultimeasureRest>();
    // A zero baseline makes settings list only nonzero fields, which is what the reader rebuilds
    // by starting from zeroed bytes.
    const std::vector<std::uint8_t> zeros(sizeof(EDTMultimeasureRest));
    Json rests = Json::array();
    content.records.ForEachFrom(EDTMultimeasureRest_TAG, {},
                                [&](const RecordKey& key, const RecordBytes& bytes) {
                                    EDTMultimeasureRest rest{};
                                    // A wrong size, a nonzero inci or measure 0 could not come
                                    // back from the reader, which keys rests as {first, 0, 0} from
                                    // measure 1 on.
                                    if (bytes.size() != sizeof rest || key.inci != 0 || key.number < 1) {
                                        return true;
                                    }
                                    std::memcpy(&rest, bytes.data(), sizeof rest);
                                    // An endMeasure of 8 at key 5 gives "5-7"; an endMeasure of 0
                                    // gives -1 and is skipped by the check below.
                                    const std::int64_t last = std::int64_t{rest.endMeasure} - 1;
                                    if (last < key.number || last > kLastMeasure) {
                                        return true;
                                    }
                                    Json settings = StructChangesToJson(layout, bytes, zeros);
                                    // The end is dropped because "measures" carries it, and the
                                    // reader refuses it inside settings.
                                    settings.erase(kEndField);
                                    Json listed = Json::object();
                                    listed[kMeasures] = MeasureSpanText(key.number, last);
                                    if (!settings.empty()) {
                                        listed[kSettings] = std::move(settings);
                                    }
                                    rests.push_back(std::move(listed));
                                    RecordKey same = key;
                                    base.records.Save(EDTMultimeasureRest_TAG, same, bytes);
                                    return true;
                                });
    // When no rest qualifies, the file gets no "rests" member at all.
    if (!rests.empty()) {
        file[kSection] = std::move(rests);
    }
}

}  // namespace fxengine
