/*
 * After a smart shape is deleted, removes every mark in the two mark tags whose first 16-bit word
 * equals the shape's record number, but only for host words from kShapeDeletesMarksHostWord on.
 * The keys are collected during the walk and removed afterwards, so the store is not changed while
 * it is being visited.
 */
#include "SmartShapeMarks.h"

#include <cstring>
#include <vector>

namespace fxengine {

std::size_t RemoveMarksOfDeletedShape(RecordStore& records, EXTAG tag, const RecordKey& key,
                                      std::uint16_t hostWord) {
    if (tag != kSmartShapeTag || hostWord < kShapeDeletesMarksHostWord) {
        return 0;
    }
    std::size_t removed = 0;
    for (const EXTAG markTag : {kShapeMarkTag, kLyricShapeMarkTag}) {
        std::vector<RecordKey> marks;
        records.ForEachFrom(markTag, {}, [&](const RecordKey& at, const RecordBytes& bytes) {
            std::uint16_t shape = 0;
            if (bytes.size() >= sizeof shape) {
                std::memcpy(&shape, bytes.data(), sizeof shape);
                // The match uses only the low 16 bits of the shape's number; marks under 2 bytes
                // are never matched.
                if (shape == static_cast<std::uint16_t>(key.number)) {
                    marks.push_back(at);
                }
            }
            return true;
        });
        // Removing a mark moves the later instances of its entry down: the last ones go first.
        for (auto mark = marks.rbegin(); mark != marks.rend(); ++mark) {
            if (records.Remove(markTag, *mark)) {
                ++removed;
            }
        }
    }
    return removed;
}

}  // namespace fxengine
