/* The host's reading of raw texts: the caret commands ^name(argument) embedded in them. */
#ifndef FX_TEXT_FUNCTIONS_H
#define FX_TEXT_FUNCTIONS_H

#include "FXTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The host's text style: font id, size and effects as in a font entry, then words the host keeps. */
#pragma pack(push, 2)
typedef struct ETextStyle {
    twobyte font;
    twobyte size;
    utwobyte efx;
    twobyte words6[9];
} ETextStyle;
#pragma pack(pop)

/* Reads the caret command ^name(argument) of a 0-terminated raw text at text (its '^') and applies
   ^font(font name), ^size(n), ^efx(n) and ^nfx(n) to the style's font, size and effects; other commands
   are skipped. Gives the position after the command's ')'. *stop (set to 0 by the caller) becomes
   non-zero, and text is given back, when text is at the end of the text or does not start a well-formed
   command. */
const eUniChar16* FX_ParseCaretCommand_UTF16(const eUniChar16* text, twobyte* stop, EXTAG rawTextTag,
                                             ETextStyle* style, fourbyte version);

#ifdef __cplusplus
}
static_assert(sizeof(ETextStyle) == 24, "host record");
static_assert(offsetof(ETextStyle, efx) == 4, "host record");
#endif

#endif
