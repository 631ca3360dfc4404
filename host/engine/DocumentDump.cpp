/*
 * Writes a document's window state as one line of page view, zoom, page and part, then one line
 * per record: its tag, its key in the tag's id form and a colon, followed by hex bytes only when
 * the record has any.
 */
#include "DocumentDump.h"

#include "Formatting.h"
#include "IdForm.h"

namespace fxengine {

std::string DumpDocument(const Document& document) {
    const WindowState& window = document.Window();
    std::string text = "window page-view " + std::to_string(window.pageView) + " zoom " +
                       std::to_string(window.zoomPercent) + " page " + std::to_string(window.pageShown) +
                       " part " + std::to_string(window.partShown) + "\n";
    document.Records().ForEach([&text](EXTAG tag, const RecordKey& key, const RecordBytes& bytes) {
        text += TagText(tag) + " " + KeyText(IdFormOf(tag), key) + ":";
        if (!bytes.empty()) {
            text += " " + HexBytes(bytes);
        }
        text += "\n";
    });
    return text;
}

}  // namespace fxengine
