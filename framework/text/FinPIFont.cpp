#include "FinPIFont.h"

#include "FXBinding.h"

void FinPIFont::Name(char (*name)[kNameSize]) const {
    if (!name) {
        return;
    }
    (*name)[0] = '\0';
    if (!FXBinding::FontNumToName(fontID, *name)) {
        (*name)[0] = '\0';
    }
    (*name)[kNameSize - 1] = '\0';
}
