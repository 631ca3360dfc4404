/*
 * Builds a field table once for each host struct and looks fields up by name. The constructor maps
 * each field name to its position in fields, and FieldNamed reads that map. The macros below turn
 * the struct list into one LayoutOf specialization per struct. Each specialization holds a
 * function-local static layout, built from the struct's field list on its first call.
 */
#include "StructLayout.h"

#include <utility>

namespace fxengine {

StructLayout::StructLayout(const char* structName, std::size_t structSize,
                           std::vector<FieldLayout> structFields)
    : name(structName), size(structSize), fields(std::move(structFields)) {
    for (std::size_t index = 0; index < fields.size(); ++index) {
        // emplace leaves an existing entry in place, so when two fields share a name the earlier
        // one is found. The keys view the fields' name strings, so those strings must outlive the
        // layout.
        m_byName.emplace(fields[index].name, index);
    }
}

const FieldLayout* StructLayout::FieldNamed(std::string_view fieldName) const {
    const auto found = m_byName.find(fieldName);
    return found == m_byName.end() ? nullptr : &fields[found->second];
}

// Each field of a list becomes one entry of its struct's table.
#define FX_LAYOUT_FIELD(type, name) MakeFieldLayout<type>(#name, offsetof(Listed, name), 1, false),
// Both field macros read offsets from Listed, the alias that each LayoutOf specialization declares
// for its struct; an array gives its element count and isArray true.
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
