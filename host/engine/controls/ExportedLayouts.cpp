/*
 * Converts a host struct layout into the control interface's C layout once, then keeps it in a
 * static map keyed by the layout's address, so every later call for that layout gets the same
 * pointer. Each field is copied across. Nested layouts are converted through the same cache by
 * recursion. Fields named flags in the entry and note layouts also get a function that names their
 * bits. Each held layout owns its field array, and the exported struct points into that array.
 */
#include "ExportedLayouts.h"

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "FXSim.h"

namespace fxengine {
namespace {

// The field array that layout.fields points to lives here, so the struct and its array are created
// and freed together as one heap object.
struct HeldLayout {
    FXSimStructLayout layout;
    std::vector<FXSimField> fields;
};

// The names of the field's bits where score files list them by name: the flags of entries and notes.
const char* (*BitNamer(const StructLayout& layout, const FieldLayout& field))(ufourbyte) {
    // Only a field named flags, in exactly the EXENTRY or EXNOTE layout (compared by address),
    // gets a bit namer; every other field gets nullptr.
    if (std::string_view(field.name) != "flags") {
        return nullptr;
    }
    if (&layout == &LayoutOf<EXENTRY>()) {
        return FXSim_EntryFlagName;
    }
    return &layout == &LayoutOf<EXNOTE>() ? FXSim_NoteFlagName : nullptr;
}

}  // namespace

const FXSimStructLayout* ExportedLayout(const StructLayout& layout) {
    static std::map<const StructLayout*, std::unique_ptr<HeldLayout>> made;
    // operator[] inserts an empty pointer for a layout not seen before, so an empty held means
    // this layout still has to be made.
    std::unique_ptr<HeldLayout>& held = made[&layout];
    if (held) {
        return &held->layout;
    }
    auto exported = std::make_unique<HeldLayout>();
    for (const FieldLayout& field : layout.fields) {
        exported->fields.push_back({.name = field.name,
                                    .offset = field.offset,
                                    .count = field.count,
                                    .isArray = field.isArray,
                                    .elementSize = field.elementSize,
                                    .isSigned = field.isSigned,
                                    .nested = field.nested ? ExportedLayout(*field.nested) : nullptr,
                                    .bitName = BitNamer(layout, field)});
    }
    // The count and data pointer are taken only after the last push_back, so no later growth of
    // the vector can leave them pointing at old storage.
    exported->layout = {.name = layout.name,
                        .size = layout.size,
                        .fieldCount = exported->fields.size(),
                        .fields = exported->fields.data()};
    // The map's nodes stay where they are while nested layouts are added.
    held = std::move(exported);
    return &held->layout;
}

}  // namespace fxengine
