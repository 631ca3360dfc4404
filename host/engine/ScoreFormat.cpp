#include "ScoreFormat.h"

namespace fxengine {

const char* IdNumberName(IdForm form) {
    switch (form) {
        case IdForm::Entry:
            return "entryNumber";
        case IdForm::Preference:
        case IdForm::RawText:
            return "number";
        case IdForm::Other:
        case IdForm::Detail:
            break;
    }
    return "cmper1";
}

}  // namespace fxengine
