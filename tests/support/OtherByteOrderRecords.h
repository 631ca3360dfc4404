// Settings records as a build of the other byte order stores them, for the tests of their conversion.
// Each record's fields are described here once more, from the records' own descriptions and not from
// the framework's layouts, so that a run mistyped in either place shows.
#pragma once

#include <string>
#include <vector>

#include "FXTypes.h"

struct FieldRun {
    int width;  // 2 or 4: each field's bytes are reversed; 1: count bytes are kept
    int count;
};

struct RecordForm {
    const char* label;
    short number;  // settings number
    const char* name;
    std::vector<FieldRun> fields;
    std::vector<FieldRun> trailing;  // one staff record, for the records that end in a list of them
    // The first word when it must read so for the record to be taken: 0 for any; kLengthWord for the
    // stored length.
    utwobyte firstWord = 0;
};

inline constexpr utwobyte kLengthWord = 0xFFFF;

// Every settings record the conversion knows.
const std::vector<RecordForm>& SettingsRecordForms();
const RecordForm& FormOf(short number);
int SizeOf(const std::vector<FieldRun>& runs);

// A record of length bytes in this build's order: every byte different from its neighbours, the first
// word as the form asks.
std::vector<unsigned char> NativeRecord(const RecordForm& form, std::size_t length);
// The record as the other byte order stores it: each field that lies wholly within it reversed, staff
// records included; bytes beyond the fields as they are.
std::vector<unsigned char> OtherOrder(const RecordForm& form, const std::vector<unsigned char>& native);

// A saved setting's 160-byte header and record, in this build's order.
std::vector<unsigned char> NativeSavedSetting(const std::string& name, utwobyte windowID,
                                              const std::vector<unsigned char>& record);
// The same as the other byte order stores it, the record by form.
std::vector<unsigned char> OtherOrderSavedSetting(const RecordForm& form,
                                                  const std::vector<unsigned char>& native);

// Stores bytes under key in the other byte order's preferences domain; the value there, or nothing.
void StoreInOtherDomain(const std::string& key, const std::vector<unsigned char>& bytes);
std::vector<unsigned char> StoredIn(const char* domain, const std::string& key);
bool HasKey(const char* domain, const std::string& key);
// The conversion mark of settings number in the other byte order's domain.
bool IsMarkedConverted(short number);
