/*
 * Lays BundleResources out in the built form, field by field in the order BuiltResourceReader
 * reads them. ByteWriter appends little-endian numbers to one growing string. The header's size
 * field is written as 0 at first and patched by finish once the whole length is known. The maps go
 * in ascending id order, which gives the strictly rising ids the reader demands. Values are
 * written without checks, so the reader's rules hold for the output only if they held for the
 * input.
 */
#include "BuiltResourceWriter.h"

#include <algorithm>
#include <cstdint>

#include "BuiltResourceFormat.h"

namespace platform::resources {
namespace {

class ByteWriter {
public:
    void u8(std::uint8_t value) { m_bytes.push_back(static_cast<char>(value)); }
    // Low byte first, then the high byte.
    void u16(std::uint16_t value) {
        u8(static_cast<std::uint8_t>(value));
        u8(static_cast<std::uint8_t>(value >> 8));
    }
    void u32(std::uint32_t value) {
        u16(static_cast<std::uint16_t>(value));
        u16(static_cast<std::uint16_t>(value >> 16));
    }
    // Keeps the low 16 bits in two's complement, so -1 becomes 0xFFFF, which the reader's i16
    // turns back into -1.
    void i16(std::int32_t value) { u16(static_cast<std::uint16_t>(value)); }
    void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
    void count(std::size_t value) { u32(static_cast<std::uint32_t>(value)); }
    void text(const std::u16string& text) {
        // The length counts UTF-16 units, not bytes.
        count(text.size());
        for (const char16_t unit : text) {
            u16(unit);
        }
    }
    void bytes(std::string_view bytes) { m_bytes.append(bytes); }
    // Writes the whole size into the header's last field.
    std::string finish() {
        // Patches bytes 8 to 11, the header's last field, low byte first, so a 300-byte file gets
        // 2C 01 00 00. This must run after everything else is appended.
        const auto size = static_cast<std::uint32_t>(m_bytes.size());
        for (std::size_t i = 0; i < 4; ++i) {
            m_bytes[built::kHeaderBytes - 4 + i] = static_cast<char>(size >> (8 * i));
        }
        return std::move(m_bytes);
    }

private:
    std::string m_bytes;
};

// An item kind's position in kKinds is its number, the reverse of the reader's lookup.
std::uint8_t kindNumber(ItemKind kind) {
    const auto found = std::find(built::kKinds.begin(), built::kKinds.end(), kind);
    return static_cast<std::uint8_t>(found - built::kKinds.begin());
}

void writeItem(ByteWriter& out, const ItemSpec& item) {
    out.u8(kindNumber(item.kind));
    // Each bool sets its own bit, and the reader maps the bits back the same way.
    out.u8(static_cast<std::uint8_t>((item.enabled ? built::kEnabled : 0) |
                                     (item.visible ? built::kVisible : 0) |
                                     (item.triState ? built::kTriState : 0)));
    out.i16(item.rect.left);
    out.i16(item.rect.top);
    out.i16(item.rect.right);
    out.i16(item.rect.bottom);
    out.i32(item.minimum);
    out.i32(item.maximum);
    out.i32(item.value);
    out.text(item.text);
    out.count(item.entries.size());
    for (const auto& entry : item.entries) {
        out.text(entry);
    }
}

}  // namespace

std::string writeBuiltResources(const BundleResources& resources) {
    ByteWriter out;
    out.bytes(built::kMagic);
    out.u16(built::kVersion);
    out.u16(0);
    out.u32(0);  // the size, written at the end
    out.count(resources.strings.size());
    for (const auto& [id, text] : resources.strings) {
        out.i16(id);
        // The length goes out as one byte; a string resource holds at most 255 bytes, so it fits.
        out.u8(static_cast<std::uint8_t>(text.size()));
        out.bytes(text);
    }
    out.count(resources.dialogs.size());
    for (const auto& [id, dialog] : resources.dialogs) {
        out.i16(id);
        out.text(dialog.title);
        out.i16(dialog.width);
        out.i16(dialog.height);
        out.i16(dialog.topLeft.h);
        out.i16(dialog.topLeft.v);
    }
    out.count(resources.itemLists.size());
    for (const auto& [id, items] : resources.itemLists) {
        out.i16(id);
        out.count(items.size());
        for (const auto& item : items) {
            writeItem(out, item);
        }
    }
    return out.finish();
}

}  // namespace platform::resources
