// The field table of a host struct, built from the struct's field list: each field's name, offset and
// kind, so that generic code (score files, document dumps) reads and writes any struct field by field.
#pragma once

#include <cstddef>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "FXFrames.h"
#include "FXRecords.h"

namespace fxengine {

struct StructLayout;

struct FieldLayout {
    const char* name;
    std::size_t offset;
    std::size_t count;  // elements of an array, 1 for a single field
    bool isArray;
    std::size_t elementSize;     // bytes of one element
    bool isSigned;               // of a scalar element
    const StructLayout* nested;  // the element's own layout, nullptr for a scalar
};

struct StructLayout {
    StructLayout(const char* structName, std::size_t structSize, std::vector<FieldLayout> structFields);

    // The field of that name, found by its hash; nullptr when there is none.
    const FieldLayout* FieldNamed(std::string_view fieldName) const;

    const char* name;
    std::size_t size;
    std::vector<FieldLayout> fields;

private:
    std::unordered_map<std::string_view, std::size_t> m_byName;  // index in fields
};

// Defined for every struct of the host headers (the record lists, their nested structs, entries and
// notes).
template <class T>
const StructLayout& LayoutOf();

template <class T>
FieldLayout MakeFieldLayout(const char* name, std::size_t offset, std::size_t count, bool isArray) {
    if constexpr (std::is_integral_v<T>) {
        static_assert(sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4,
                      "scalar fields are 1, 2 or 4 bytes");
        return {name, offset, count, isArray, sizeof(T), std::is_signed_v<T>, nullptr};
    } else {
        return {name, offset, count, isArray, sizeof(T), false, &LayoutOf<T>()};
    }
}

// Every host struct that has a layout, by name. Records come from the header's tables; the rest are
// nested in records or make up frames.
#define FX_LAYOUT_FROM_RECORD(Name, TAG, VERSION) FX_LAYOUT_EACH(Name)
#define FX_LAYOUT_FROM_TAG(Name, TAG) FX_LAYOUT_EACH(Name)
#define FX_LAYOUT_FROM_VERSION(Name, VERSION) FX_LAYOUT_EACH(Name)
#define FX_LAYOUT_STRUCTS                          \
    FX_RECORD_LIST(FX_LAYOUT_FROM_RECORD)          \
    FX_RECORD_TAG_LIST(FX_LAYOUT_FROM_TAG)         \
    FX_RECORD_VERSION_LIST(FX_LAYOUT_FROM_VERSION) \
    FX_LAYOUT_EACH(EDTOther12)                     \
    FX_LAYOUT_EACH(EDTMeasNumberColumn)            \
    FX_LAYOUT_EACH(EDTTiePlacement)                \
    FX_LAYOUT_EACH(EXNOTE)                         \
    FX_LAYOUT_EACH(EXENTRY)

#define FX_LAYOUT_EACH(Name) \
    template <>              \
    const StructLayout& LayoutOf<Name>();
FX_LAYOUT_STRUCTS
#undef FX_LAYOUT_EACH

}  // namespace fxengine
