/*
 * Converts a staff or staff-style name-position record between its bytes and its JSON member.
 * Reading starts from a zeroed record that holds only the positioned flag, then lays "settings"
 * over it. Writing compares the record with the same base built from its own flag, so only the
 * fields that differ reach "settings". Both directions must build that base with PositionBase for
 * a record to read back as it was written.
 */
#include "ScoreNamePositions.h"

#include "FXRecords.h"
#include "RecordFields.h"
#include "StructJson.h"

namespace fxengine {
namespace {

constexpr utwobyte kPositionedFlag = 0x0008;

RecordBytes PositionBase(bool positioned) {
    MyEDTNamePos position{};
    position.flags = positioned ? kPositionedFlag : 0;
    return RecordBytesOf(position);
}

}  // namespace

std::optional<RecordBytes> ReadNamePosition(JsonValue value, const JsonPlace& place, JsonReader& reader) {
    if (!reader.IsObject(value, place) || !reader.OnlyMembers(value, place, {"positioned", "settings"})) {
        return std::nullopt;
    }
    // Starts as an engaged false, so a missing "positioned" means not placed by hand. Only a
    // failed Boolean read leaves it empty, and the next check turns that into failure.
    std::optional<bool> positioned = false;
    if (const auto flag = JsonReader::Optional(value, "positioned")) {
        positioned = reader.Boolean(*flag, MemberPlace(place, "positioned"));
    }
    if (!positioned) {
        return std::nullopt;
    }
    RecordBytes bytes = PositionBase(*positioned);
    const auto settings = JsonReader::Optional(value, "settings");
    // The settings change only the fields they name. Every other byte keeps the base's value.
    if (settings && !StructChangesFromJson(LayoutOf<MyEDTNamePos>(), *settings,
                                           MemberPlace(place, "settings"), reader, bytes)) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<Json> NamePositionToJson(const RecordBytes& bytes) {
    // Any record whose size is not that of MyEDTNamePos is left unwritten.
    if (bytes.size() != sizeof(MyEDTNamePos)) {
        return std::nullopt;
    }
    const bool positioned = (ReadRecord<MyEDTNamePos>(bytes).flags & kPositionedFlag) != 0;
    Json member = Json::object();
    if (positioned) {
        member["positioned"] = true;
    }
    // The base carries the record's own flag, so the flag never shows up as a difference. A record
    // whose only nonzero field is the flag 0x0008 gives just {"positioned": true}.
    if (Json settings = StructChangesToJson(LayoutOf<MyEDTNamePos>(), bytes, PositionBase(positioned));
        !settings.empty()) {
        member["settings"] = std::move(settings);
    }
    return member;
}

}  // namespace fxengine
