// Settings written by a build of the other byte order. Each byte order keeps its own preferences domain;
// once per process, at the first read of the settings store, the plug-ins' settings records, saved
// settings and window positions that only the other domain holds are copied into this build's domain
// with each field's bytes reversed. A conversion mark in the other domain keeps a settings number (or a
// window position) from being converted twice; a record that cannot be converted as its layout says is
// left where it is, reported in the platform log, and tried again by the next process.
#pragma once

#include <string>
#include <vector>

#include "FXTypes.h"

class FinPIConfigConverter {
public:
    // Set by the first pass of the process; a test clears it to run the pass again.
    static utwobyte PassDone;

    // The conversion pass; does nothing after its first call.
    static void CheckConvertSettings();
    // Converts data, stored under key in the other byte order's domain, by the layout of settings number
    // (the owner's for a saved setting; unused for a window position) and writes it under the same key
    // into this build's domain. False, writing nothing, when the record is refused.
    static tbool ConvertSettingsForPlugin(ufourbyte code, short number, const std::string& key,
                                          const std::vector<unsigned char>& data);
    // Reverses a settings record of settings number by its layout; false, changing nothing, for a
    // record that is refused.
    static tbool DoEndianSwapForPref(short number, void* record, ufourbyte length);
    // The conversion mark of a settings number in the other byte order's domain.
    static tbool AlreadyConverted(short number);
    static void MarkConverted(short number);
};
