// JSON as text people read and diff: an object or array that fits on one line stays on one line, a longer
// one gets one member or element per line (numbers filled into lines), two spaces of indent per level.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "JsonReader.h"

namespace fxengine {

// Hands the text to write on in pieces, in order; false when a piece cannot be taken.
using TextSink = std::function<bool(std::string_view)>;

// Linear in the size of the value: whether a value fits on a line is measured, stopping at the width,
// and every value is written once. The text goes to sink in pieces of about a megabyte, so that a large
// document is never held as one text. False when sink refused a piece (nothing more is handed on then).
bool WriteJsonText(const Json& value, const TextSink& sink);

// Hands each element of a list to put, in order, until put answers false.
using JsonElements = std::function<void(const std::function<bool(const Json&)>& put)>;
struct JsonList {
    const char* name;
    JsonElements elements;
    bool oneLine = false;  // each element on one line, however long
};

// An object too large to hold as one value: head's members, then each list that has elements as a member
// written one element at a time as the list makes it, always one element per line.
bool WriteJsonText(const Json& head, std::span<const JsonList> lists, const TextSink& sink);

}  // namespace fxengine
