/*
 * Builds the stored Item for each ItemSpec and keeps control values inside their ranges.
 */
#include "WindowModel.h"

#include "Handles.h"

namespace platform::windows {

std::int32_t clampToRange(std::int32_t value, std::int32_t minimum, std::int32_t maximum) {
    // The maximum is applied first and the minimum last, so with an upside-down range the minimum
    // wins: value 5 with 3..1 becomes 1 and then 3.
    if (value > maximum) {
        value = maximum;
    }
    return value < minimum ? minimum : value;
}

Item makeItem(const ItemSpec& spec) {
    Item item{.kind = spec.kind,
              .rect = spec.rect,
              .text = spec.text,
              .value = spec.value,
              .minimum = spec.minimum,
              .maximum = spec.maximum,
              .enabled = spec.enabled,
              .visible = spec.visible,
              .triState = spec.kind == ItemKind::CheckBox && spec.triState,
              .control = handles::next<OpaqueControlHandle>()};
    // When fixedRange gives a range for the kind, it replaces the range in the spec.
    if (const auto range = fixedRange(spec.kind, spec.triState)) {
        item.minimum = range->minimum;
        item.maximum = range->maximum;
    }
    if (spec.kind == ItemKind::PopUp) {
        item.menu = handles::next<OpaqueMenuHandle>();
        for (const auto& text : spec.entries) {
            item.entries.push_back(PopupEntry{.text = text});
        }
    }
    // The clamp comes after the fixed range, so a check box whose spec has the value 7 and a fixed
    // range of 0..1 starts at 1.
    item.value = clampToRange(item.value, item.minimum, item.maximum);
    return item;
}

}  // namespace platform::windows
