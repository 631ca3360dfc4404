/*
 * Translates between the four 16-bit words of a record id and a RecordKey, by id form, and formats
 * keys as text. Detail uses the first three words, Entry a 32-bit number over the first two plus
 * the third, Preference and RawText the first, and Other the first two. Writing copies the id's
 * words out and back, so words a form does not use survive.
 */
#include "RecordKey.h"

#include <array>
#include <cstring>

namespace fxengine {
namespace {

using Words = std::array<std::uint16_t, 4>;
static_assert(sizeof(Words) == sizeof(EDataID));

// Ids arrive through whichever union member the caller filled; copying the bytes reads them all alike.
Words WordsOf(const EDataID& id) {
    Words words;
    std::memcpy(words.data(), &id, sizeof words);
    return words;
}

std::uint32_t EntryNumberOf(const Words& words) {
    std::uint32_t number;
    std::memcpy(&number, words.data(), sizeof number);
    return number;
}

}  // namespace

RecordKey KeyFromId(IdForm form, const EDataID& id) {
    const Words words = WordsOf(id);
    switch (form) {
        case IdForm::Detail:
            return {.number = words[0], .second = words[1], .inci = words[2]};
        case IdForm::Entry:
            return {.number = EntryNumberOf(words), .second = 0, .inci = words[2]};
        case IdForm::Preference:
        case IdForm::RawText:
            return {.number = words[0], .second = 0, .inci = 0};
        case IdForm::Other:
            break;
    }
    // Other, and any value outside the listed forms, ends here: the second word is the instance.
    return {.number = words[0], .second = 0, .inci = words[1]};
}

void WriteKeyToId(IdForm form, const RecordKey& key, EDataID& id) {
    Words words = WordsOf(id);
    switch (form) {
        case IdForm::Detail:
            // Forms with a one-word number keep only the low 16 bits of the key's number.
            words[0] = static_cast<std::uint16_t>(key.number);
            words[1] = key.second;
            words[2] = key.inci;
            break;
        case IdForm::Entry:
            std::memcpy(words.data(), &key.number, sizeof key.number);
            words[2] = key.inci;
            break;
        case IdForm::Preference:
        case IdForm::RawText:
            words[0] = static_cast<std::uint16_t>(key.number);
            break;
        case IdForm::Other:
            words[0] = static_cast<std::uint16_t>(key.number);
            words[1] = key.inci;
            break;
    }
    std::memcpy(&id, words.data(), sizeof words);
}

std::string KeyText(IdForm form, const RecordKey& key) {
    const IdFormTraits traits = TraitsOf(form);
    // Only the words the form's traits include are written; a key's second number or instance is
    // left out when its form has none.
    std::string text = std::to_string(key.number);
    if (traits.hasSecondNumber) {
        text += ' ' + std::to_string(key.second);
    }
    if (traits.hasInci) {
        text += ' ' + std::to_string(key.inci);
    }
    return text;
}

}  // namespace fxengine
