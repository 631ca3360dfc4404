/*
 * Renders a document as plain text lines: window state, fonts, keys, staff times, the score's
 * records, each linked part's view records, flipped hides, and frames with every entry in hex.
 * Each section lists its items in the order its container's ForEach gives them.
 */
#include "DocumentDump.h"

#include "Formatting.h"
#include "IdForm.h"

namespace fxengine {

std::string DumpDocument(const Document& document) {
    const WindowState& window = document.Window();
    std::string text = "window page-view " + std::to_string(window.pageView) + " zoom " +
                       std::to_string(window.zoomPercent) + " page " + std::to_string(window.pageShown) +
                       " part " + std::to_string(window.partShown) + " staff-set " +
                       std::to_string(window.staffSet) + "\n";
    const DocumentContent& content = document.Content();
    content.fonts.ForEach([&text](twobyte number, const std::string& name) {
        text += "font " + std::to_string(number) + ": " + name + "\n";
    });
    // A key packs a signed count in its low byte and the mode in the high byte. For example,
    // 0x0103 prints "3 minor" and 0x00FF prints "-1 major"; any high byte other than 1 prints
    // major.
    content.facts.ForEachKey([&text](twobyte measure, twobyte key) {
        text += "key " + std::to_string(measure) + ": " +
                std::to_string(static_cast<std::int8_t>(key & 0xFF)) +
                ((key >> 8) == 1 ? " minor" : " major") + "\n";
    });
    content.facts.ForEachStaffTime([&text](twobyte staff, twobyte measure, const TimeSignature& time) {
        text += "time " + std::to_string(staff) + " " + std::to_string(measure) + ": " +
                std::to_string(time.beats) + " x " + std::to_string(time.beatLength) + "\n";
    });
    // One lambda serves the score's store (no prefix) and each part's view store ("part n "
    // prefix). A record with no bytes ends its line at the colon.
    const auto dumpRecords = [&text](const RecordStore& records, const std::string& prefix) {
        records.ForEach([&](EXTAG tag, const RecordKey& key, const RecordBytes& bytes) {
            text += prefix;
            text += TagText(tag);
            text += ' ';
            text += KeyText(IdFormOf(tag), key);
            text += ':';
            if (!bytes.empty()) {
                text += ' ';
                text += HexBytes(bytes);
            }
            text += "\n";
        });
    };
    dumpRecords(document.Records(), "");
    for (const auto& [part, records] : content.views) {
        dumpRecords(records, "part " + std::to_string(part) + " ");
    }
    for (const auto& [part, flipped] : content.flippedHides) {
        for (const auto& [tag, key] : flipped) {
            text += "part " + std::to_string(part) + " " + TagText(tag) + " " + KeyText(IdFormOf(tag), key) +
                    ": hidden flag the other way round from the score's\n";
        }
    }
    document.Content().frames.ForEach([&text](const FrameKey& key, const Frame& frame) {
        text += "frame " + std::to_string(key.staff) + " " + std::to_string(key.measure) + " " +
                std::to_string(key.layer) + ": number " + std::to_string(frame.number) + ", " +
                std::to_string(frame.entries.size()) + " entries\n";
        for (const EXENTRY& entry : frame.entries) {
            // Each entry is dumped as the raw bytes of its struct in memory.
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(&entry);
            text += "  " + HexBytes({bytes, sizeof entry}) + "\n";
        }
    });
    return text;
}

}  // namespace fxengine
