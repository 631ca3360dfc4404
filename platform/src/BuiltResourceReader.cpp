/*
 * Turns the bytes of a built resource file into BundleResources, checking each field as it is read
 * and throwing a BuiltFault at the first one that breaks the layout or a rule of the JSON form.
 * BuiltReader walks the bytes once, front to back: the header, then the strings, dialogs and
 * itemLists sections in that fixed order, then a check that nothing is left over. While it reads,
 * it keeps its place (section, id, item, member, entry) in fields, so a fault message can name the
 * spot as the JSON form would. readBuiltResources is the only way in, and it turns the fault into
 * the error text.
 */
#include "BuiltResourceReader.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "BuiltResourceFormat.h"

namespace platform::resources {
namespace {

// Its own exception type, so readBuiltResources catches only the faults raised here.
struct BuiltFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The fewest bytes an item takes: kind, flags, rect, min, max, value, and the lengths of an empty text
// and of no entries.
constexpr std::size_t kLeastItemBytes = 1 + 1 + 4 * 2 + 3 * 4 + 4 + 4;

// Reads the bytes in order, knowing the place it is at so that a fault can name it.
class BuiltReader {
public:
    // Holds only a view, so the bytes must stay alive until read() returns.
    explicit BuiltReader(std::string_view bytes) : m_bytes(bytes) {}

    BundleResources read() {
        readHeader();
        BundleResources resources;
        m_section = "strings";
        // emplace_hint at the end fits because readSection has already refused any id not above
        // the one before it, so each insert lands after the last key.
        readSection(
            [&](int id) { resources.strings.emplace_hint(resources.strings.end(), id, readString()); });
        m_section = "dialogs";
        readSection(
            [&](int id) { resources.dialogs.emplace_hint(resources.dialogs.end(), id, readDialog()); });
        m_section = "itemLists";
        readSection(
            [&](int id) { resources.itemLists.emplace_hint(resources.itemLists.end(), id, readItemList()); });
        // The header's size matched the file, yet the sections may still end short of it; leftover
        // bytes are refused so each file has one form. The section is cleared so the message
        // stands without a place.
        if (m_at != m_bytes.size()) {
            m_section = nullptr;
            fail("the file goes on for " + std::to_string(m_bytes.size() - m_at) +
                 " bytes after the item lists");
        }
        return resources;
    }

private:
    // "itemLists.20001[2].entries[3]", as the JSON form names the same place.
    std::string place() const {
        // Parts are added only when set, so a fault in a dialog's title reads "dialogs.128.title"
        // and one in a section's count reads just "strings". Item and entry use 0 for none because
        // they count from 1.
        if (!m_section) {
            return "the header";
        }
        std::string text = m_section;
        if (m_id) {
            text += "." + std::to_string(*m_id);
        }
        if (m_item > 0) {
            text += "[" + std::to_string(m_item) + "]";
        }
        if (m_member) {
            text += std::string(".") + m_member;
        }
        if (m_entry > 0) {
            text += "[" + std::to_string(m_entry) + "]";
        }
        return text;
    }
    [[noreturn]] void fail(const std::string& problem) const {
        // Without a section the problem stands alone, since the header's messages already say
        // where they are.
        throw BuiltFault(m_section ? place() + ": " + problem : problem);
    }

    std::string_view take(std::size_t count) {
        // Compares against what is left rather than computing m_at + count, so a huge count cannot
        // overflow the sum.
        if (m_bytes.size() - m_at < count) {
            throw BuiltFault("the file ends inside " + place());
        }
        const auto taken = m_bytes.substr(m_at, count);
        m_at += count;
        return taken;
    }
    std::uint32_t unsignedNumber(std::size_t size) {
        const auto bytes = take(size);
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < size; ++i) {
            // Little-endian: byte i lands at bit 8*i, so the bytes 0x34 0x12 give 0x1234.
            value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
        }
        return value;
    }
    std::uint8_t u8() { return static_cast<std::uint8_t>(unsignedNumber(1)); }
    std::uint16_t u16() { return static_cast<std::uint16_t>(unsignedNumber(2)); }
    std::uint32_t u32() { return unsignedNumber(4); }
    // The cast through int16_t sign-extends, so 0xFFFF reads as -1 and ids keep their range of
    // -32768 to 32767.
    std::int32_t i16() { return static_cast<std::int16_t>(u16()); }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }

    void readHeader() {
        m_section = nullptr;
        // The length is checked up front, so the takes below cannot run out and the header gives
        // only its own messages.
        if (m_bytes.size() < built::kHeaderBytes || !built::isBuilt(m_bytes)) {
            fail("the file ends inside its header");
        }
        take(built::kMagic.size());
        if (const auto version = u16(); version != built::kVersion) {
            fail("the built form is of version " + std::to_string(version) + "; this reader knows version " +
                 std::to_string(built::kVersion));
        }
        if (const auto flags = u16(); flags != 0) {
            fail("the header has unknown flags " + std::to_string(flags));
        }
        // The size must match exactly, which catches a file cut short or one with bytes added
        // after it.
        if (const auto size = u32(); size != m_bytes.size()) {
            fail("the header gives a size of " + std::to_string(size) + " bytes, but the file has " +
                 std::to_string(m_bytes.size()) + " (cut short or added to)");
        }
    }

    // The entries of a section, each read by readEntry(id) with the place at its id.
    template <typename ReadEntry>
    void readSection(ReadEntry readEntry) {
        // The id is cleared so that a fault in the section's count names only the section.
        m_id.reset();
        const std::uint32_t count = u32();
        std::optional<int> previous;
        for (std::uint32_t i = 0; i < count; ++i) {
            // The id is cleared while it is read, so a fault there names the section alone; it is
            // set only once it is known.
            m_id.reset();
            const int id = i16();
            // Ids must rise strictly: 5 after 5, or 3 after 5, fails, which also rules out
            // duplicates.
            if (previous && id <= *previous) {
                m_id = id;
                fail("the id does not follow " + std::to_string(*previous) + " (ids rise strictly)");
            }
            previous = id;
            m_id = id;
            readEntry(id);
        }
        m_id.reset();
    }

    std::string readString() {
        // A one-byte length caps a string at 255 bytes, the limit the JSON form sets.
        const std::uint8_t length = u8();
        return std::string(take(length));
    }

    // UTF-16 text, its surrogates paired as text from UTF-8 always has them.
    std::u16string readText() {
        const std::uint32_t length = u32();
        // Tests the unit count against half the bytes left before doubling it, so length * 2
        // cannot wrap around; for example, 7 bytes left allow at most 3 units.
        if ((m_bytes.size() - m_at) / 2 < length) {
            throw BuiltFault("the file ends inside " + place());
        }
        const auto bytes = take(std::size_t{length} * 2);
        std::u16string text(length, u'\0');
        for (std::size_t i = 0; i < length; ++i) {
            text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                            static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
        }
        // A lone low surrogate fails, as does a high one not followed by a low one; units are
        // counted from 1 in the message. A good pair is stepped over whole by the i += 1 below.
        for (std::size_t i = 0; i < text.size(); ++i) {
            const bool high = text[i] >= 0xD800 && text[i] <= 0xDBFF;
            const bool low = text[i] >= 0xDC00 && text[i] <= 0xDFFF;
            if (low || (high && (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF))) {
                fail("the text has an unpaired surrogate at unit " + std::to_string(i + 1));
            }
            i += high ? 1 : 0;
        }
        return text;
    }

    DialogTemplate readDialog() {
        DialogTemplate dialog;
        // m_member names each field while it is read and is cleared at the end, so a fault in the
        // next dialog's id carries no stale member.
        m_member = "title";
        dialog.title = readText();
        m_member = "size";
        dialog.width = i16();
        dialog.height = i16();
        // Width and height are read signed, so a stored value of 0x8000 or above comes out
        // negative and is refused, matching the JSON form's 0 to 32767.
        if (dialog.width < 0 || dialog.height < 0) {
            fail("expected two integers from 0 to 32767");
        }
        m_member = "topLeft";
        dialog.topLeft.h = i16();
        dialog.topLeft.v = i16();
        m_member = nullptr;
        return dialog;
    }

    std::vector<ItemSpec> readItemList() {
        const std::uint32_t count = u32();
        std::vector<ItemSpec> items;
        // Room for them all at once, rather than moved up through ever larger blocks that the load's first
        // use of the heap would all touch; no more than the bytes left can hold, whatever the count says.
        items.reserve(std::min<std::size_t>(count, (m_bytes.size() - m_at) / kLeastItemBytes));
        for (std::uint32_t i = 0; i < count; ++i) {
            // Counts from 1, as the JSON form's places do; it is set before each item so any fault
            // inside names it, and reset to 0 after the list.
            m_item = static_cast<int>(items.size()) + 1;
            items.push_back(readItem());
        }
        m_item = 0;
        return items;
    }

    ItemSpec readItem() {
        ItemSpec item;
        m_member = "kind";
        const std::uint8_t kind = u8();
        // The kind number indexes kKinds, so any number from the table's size up is refused.
        if (kind >= built::kKinds.size()) {
            fail("kind " + std::to_string(kind) + " is none of the " + std::to_string(built::kKinds.size()) +
                 " kinds");
        }
        item.kind = built::kKinds[kind];
        m_member = "flags";
        const std::uint8_t flags = u8();
        // Bits outside enabled, visible and tri-state are refused, and tri-state is then refused
        // on any kind but a check box.
        if ((flags & ~built::kKnownItemFlags) != 0) {
            fail("unknown flags " + std::to_string(flags));
        }
        item.enabled = (flags & built::kEnabled) != 0;
        item.visible = (flags & built::kVisible) != 0;
        item.triState = (flags & built::kTriState) != 0;
        if (item.triState && item.kind != ItemKind::CheckBox) {
            fail("only check boxes have a mixed state");
        }
        m_member = "rect";
        item.rect = Rect{.left = i16(), .top = i16(), .right = i16(), .bottom = i16()};
        // Edges may be equal, giving an empty rect, but never reversed.
        if (item.rect.right < item.rect.left) {
            fail("the right edge lies left of the left edge");
        }
        if (item.rect.bottom < item.rect.top) {
            fail("the bottom edge lies above the top edge");
        }
        readRange(item);
        m_member = "text";
        item.text = readText();
        m_member = "entries";
        const std::uint32_t entries = u32();
        // Only pop-ups may have entries; a pop-up may also have none.
        if (entries > 0 && item.kind != ItemKind::PopUp) {
            fail("only pop-ups have entries");
        }
        for (std::uint32_t i = 0; i < entries; ++i) {
            // Entries count from 1 in the place, and m_entry is reset to 0 afterwards so later
            // faults do not name an entry.
            m_entry = static_cast<int>(item.entries.size()) + 1;
            item.entries.push_back(readText());
        }
        m_entry = 0;
        m_member = nullptr;
        return item;
    }

    void readRange(ItemSpec& item) {
        m_member = "min";
        item.minimum = i32();
        m_member = "max";
        item.maximum = i32();
        if (item.maximum < item.minimum) {
            fail(std::to_string(item.maximum) + " lies below min " + std::to_string(item.minimum));
        }
        // fixedRange gives the range a kind must have, if it has one; when it does, the stored min
        // and max must equal that range exactly.
        if (const auto range = fixedRange(item.kind, item.triState);
            range && (item.minimum != range->minimum || item.maximum != range->maximum)) {
            fail("check boxes and radio buttons have a fixed range");
        }
        m_member = "value";
        item.value = i32();
        // The value is checked after min and max, so the range it is held to is already sound; for
        // example, min 1, max 3 and value 0 fails.
        if (item.value < item.minimum || item.value > item.maximum) {
            fail("expected an integer from " + std::to_string(item.minimum) + " to " +
                 std::to_string(item.maximum));
        }
    }

    std::string_view m_bytes;
    // Offset of the next unread byte; only take moves it forward.
    std::size_t m_at = 0;
    // Static strings naming the current place; null means none.
    const char* m_section = nullptr;
    std::optional<int> m_id;
    int m_item = 0;
    const char* m_member = nullptr;
    int m_entry = 0;
};

}  // namespace

// error is set only on failure; on success it is left as it was.
std::optional<BundleResources> readBuiltResources(std::string_view bytes, std::string& error) {
    try {
        return BuiltReader(bytes).read();
    } catch (const BuiltFault& fault) {
        error = fault.what();
        return std::nullopt;
    }
}

}  // namespace platform::resources
