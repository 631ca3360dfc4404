/*
 * Defines LayoutOf<T>() for each struct that FX_LAYOUT_STRUCTS lists, building its table from that
 * struct's FX_<Name>_FIELDS list. Each single field becomes a FieldLayout with count 1, and each
 * array field becomes one with its count and the array flag, named by the field's spelling and
 * placed by offsetof. Each table is built once, on first call, as a function-local static.
 */
#include "StructLayout.h"

namespace fxengine {

// Each field of a list becomes one entry of its struct's table.
#define FX_LAYOUT_FIELD(type, name) MakeFieldLayout<type>(#name, offsetof(Listed, name), 1, false),
#define FX_LAYOUT_ARRAY(type, name, count) MakeFieldLayout<type>(#name, offsetof(Listed, name), count, true),

#define FX_LAYOUT_EACH(Name)                                                                \
    template <>                                                                             \
    const StructLayout& LayoutOf<Name>() {                                                  \
        using Listed = Name;                                                                \
        static const StructLayout layout{                                                   \
            #Name, sizeof(Listed), {FX_##Name##_FIELDS(FX_LAYOUT_FIELD, FX_LAYOUT_ARRAY)}}; \
        return layout;                                                                      \
    }
FX_LAYOUT_STRUCTS
#undef FX_LAYOUT_EACH

}  // namespace fxengine
