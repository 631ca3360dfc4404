#include "WindowModel.h"

#include "Handles.h"

namespace platform::windows {

std::int32_t clampToRange(std::int32_t value, std::int32_t minimum, std::int32_t maximum) {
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
              .control = handles::next<OpaqueControlHandle>()};
    if (spec.kind == ItemKind::CheckBox || spec.kind == ItemKind::RadioButton) {
        item.triState = spec.kind == ItemKind::CheckBox && spec.triState;
        item.minimum = 0;
        item.maximum = item.triState ? 2 : 1;
    }
    if (spec.kind == ItemKind::PopUp) {
        item.menu = handles::next<OpaqueMenuHandle>();
        for (const auto& text : spec.entries) {
            item.entries.push_back(PopupEntry{.text = text});
        }
    }
    item.value = clampToRange(item.value, item.minimum, item.maximum);
    return item;
}

}  // namespace platform::windows
