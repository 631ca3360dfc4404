/*
 * Reads the "groups" array of a score file into group records. Each element is checked for its six
 * integer members and its optional names, and a second element with the same list and group pair
 * is refused. Each group is applied through ApplyGroup as soon as it is read. Reading stops at the
 * first failure, so groups read before it stay in the records.
 */
#include <cstdint>
#include <set>
#include <utility>

#include "FXRecords.h"
#include "ScoreFormat.h"
#include "ScoreGroups.h"
#include "ScoreShorthandsReader.h"

namespace fxengine {
namespace {

std::optional<GroupShorthand> ReadGroup(JsonValue value, const JsonPlace& place, JsonReader& reader) {
    static constexpr const char* kNames[] = {"list", "group", "start", "end", "firstMeasure", "lastMeasure"};
    // List may be 0 but group must be at least 1; both stop at UINT16_MAX - 1, while staves and
    // measures take any twobyte value.
    static constexpr std::int64_t kRanges[][2] = {{0, UINT16_MAX - 1},    {1, UINT16_MAX - 1},
                                                  {INT16_MIN, INT16_MAX}, {INT16_MIN, INT16_MAX},
                                                  {INT16_MIN, INT16_MAX}, {INT16_MIN, INT16_MAX}};
    std::int64_t values[6];
    if (!reader.IntegerMembers(value, place, kNames, kRanges, values, {"name", "abbreviation"})) {
        return std::nullopt;
    }
    GroupShorthand group{.list = static_cast<utwobyte>(values[0]),
                         .group = static_cast<utwobyte>(values[1]),
                         .start = static_cast<twobyte>(values[2]),
                         .end = static_cast<twobyte>(values[3]),
                         .firstMeasure = static_cast<twobyte>(values[4]),
                         .lastMeasure = static_cast<twobyte>(values[5])};
    // Each name is optional; a missing one stays nullopt, so ApplyGroup gets no text for it, but a
    // name given that ReadName cannot read fails the whole group.
    for (const auto& [member, name] :
         {std::pair{"name", &group.name}, {"abbreviation", &group.abbreviation}}) {
        if (const auto text = JsonReader::Optional(value, member)) {
            *name = ReadName(*text, MemberPlace(place, member), reader);
            if (!*name) {
                return std::nullopt;
            }
        }
    }
    return group;
}

}  // namespace

bool ReadGroups(JsonValue value, JsonReader& reader, DocumentContent& content) {
    if (!reader.IsArray(value, "groups", scorelimits::kListed)) {
        return false;
    }
    // Pairs of list and group already read, so two elements cannot both claim the same group
    // record.
    std::set<std::pair<utwobyte, utwobyte>> seen;
    for (std::size_t index = 0; index < value.Size(); ++index) {
        const JsonPlace place = ElementPlace("groups", index);
        const auto group = ReadGroup(value[index], place, reader);
        if (!group) {
            return false;
        }
        if (!seen.insert({group->list, group->group}).second) {
            return reader.Fail(place, "group " + std::to_string(group->group) + " of list " +
                                          std::to_string(group->list) + " is listed already");
        }
        // Running out of raw text or block numbers is reported at the element that needed them.
        if (!ApplyGroup(content.records, *group)) {
            return reader.Fail(place, "no raw text or text block number is left for the names");
        }
    }
    return true;
}

}  // namespace fxengine
