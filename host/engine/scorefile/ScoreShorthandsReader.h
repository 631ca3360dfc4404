// The base and the shorthands of a version-2 score file, each checked against the document read so far
// and applied to it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "DocumentContent.h"
#include "JsonReader.h"
#include "ScoreFormat.h"
#include "ScoreShorthands.h"

namespace fxengine {

// One key as files of both versions write it: {"measure": 1, "sharps": 1, "minor": false}.
std::optional<KeyChange> ReadKey(JsonValue value, const JsonPlace& place, JsonReader& reader);

// A name (or another text, what the refusal calls it): well-formed UTF-8 of at most maxBytes bytes without
// 0 characters.
std::optional<std::u16string> ReadName(JsonValue value, const JsonPlace& place, JsonReader& reader,
                                       std::size_t maxBytes = scorelimits::kName, const char* what = "name");

// Whether a measure of the time fits in a TimeEdu32; fails naming the place when it does not.
bool TimeFits(const TimeSignature& time, const JsonPlace& place, JsonReader& reader);
// {"staves": S, "measures": M}: the document becomes the base of that size.
bool ReadBase(JsonValue value, JsonReader& reader, DocumentContent& content);
// [{"measure": 1, "beats": 3, "beatLength": 1024}, ...], in ascending order of measure.
bool ReadTimes(JsonValue value, JsonReader& reader, DocumentContent& content);
// [{"measure": 1, "sharps": 1, "minor": false}, ...], in ascending order of measure.
bool ReadKeyChanges(JsonValue value, JsonReader& reader, DocumentContent& content);
// [{"staff": 1, "name": "Violin I", "clef": "treble", "namePosition": {...}}, ...], each member but staff
// optional; the abbreviations wait for ReadStaffAbbreviations.
bool ReadStaves(JsonValue value, JsonReader& reader, DocumentContent& content);
// The "abbreviation" members of the staves ReadStaves read, in order: read after the groups' names, so
// that their texts are numbered after those.
bool ReadStaffAbbreviations(JsonValue value, JsonReader& reader, DocumentContent& content);

}  // namespace fxengine
