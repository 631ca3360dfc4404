/*
 * Builds settings records and saved settings in this build's byte order and in the other one, and
 * reads and writes them in the preferences store. A layout is a list of field runs. OtherOrder
 * walks the runs from byte 0, reversing each 2- or 4-byte field, then repeats the trailing staff
 * run over the whole blocks that remain. NativeRecord fills the bytes with a stepped pattern, so a
 * misplaced reversal changes visible values. OtherOrderSavedSetting converts the 160-byte header
 * and the record, each with its own layout.
 */
#include "OtherByteOrderRecords.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "FinPIUtil.h"
#include "platform/Preferences.h"

namespace {

// The staff record of both Nolvatch forms is two 2-byte fields and then eight single bytes, 12
// bytes in all.
const std::vector<FieldRun> kNolvatchStaff{{2, 2}, {1, 8}};

// Reverses the fields of runs that lie within bytes [start, end); returns where the runs end.
std::size_t ReverseRuns(const std::vector<FieldRun>& runs, std::vector<unsigned char>& bytes,
                        std::size_t start, std::size_t end) {
    std::size_t offset = start;
    for (const FieldRun& run : runs) {
        for (int i = 0; i < run.count; ++i) {
            const auto width = static_cast<std::size_t>(run.width);
            // A field that would cross end is left as it is but still advances offset, so the
            // fields after it keep their positions. Runs of 1-byte fields are never reversed.
            if (run.width > 1 && offset + width <= end) {
                std::reverse(bytes.begin() + static_cast<long>(offset),
                             bytes.begin() + static_cast<long>(offset + width));
            }
            offset += width;
        }
    }
    // The result is start plus the runs' total size, even when that passes end. OtherOrder uses it
    // as the start of the trailing list.
    return offset;
}

void PutWord(std::vector<unsigned char>& bytes, std::size_t offset, utwobyte word) {
    std::memcpy(bytes.data() + offset, &word, sizeof word);
}

}  // namespace

const std::vector<RecordForm>& SettingsRecordForms() {
    // This is built once, on the first call, and shared by reference. The two Nolvatch forms
    // differ only in their third run: 128 single bytes against 512 two-byte fields. A sixth value
    // sets firstWord: Pardune's first word must be 110, and Tosquel's must be its length.
    static const std::vector<RecordForm> forms{
        {"Scalbrin",
         20100,
         "Scalbrin",
         {{2, 18}, {1, 48}, {2, 1}, {2, 6}, {2, 13}, {1, 2}, {2, 3}, {2, 48}, {2, 48}},
         {}},
        {"Mirabec", 20200, "Mirabec", {{2, 4}, {1, 18}, {2, 8}}, {}},
        {"Pardune", 20300, "Pardune", {{2, 72}}, {}, 110},
        {"Lusketh", 20400, "Lusketh", {{2, 45}}, {}},
        {"Grelvin", 20500, "Grelvin", {{2, 42}}, {}},
        {"Fenwold", 20600, "Fenwold", {{2, 25}, {2, 6}, {1, 12}, {2, 6}, {1, 60}, {2, 4}}, {}},
        {"NolvatchBefore",
         20700,
         "Nolvatch",
         {{2, 2}, {4, 1}, {1, 128}, {2, 4}, {1, 18}, {2, 2}},
         kNolvatchStaff},
        {"Tosquel", 20900, "Tosquel", {{2, 15}}, {}, kLengthWord},
        {"Corvaly", 21000, "Corvaly", {{2, 2}, {4, 2}, {2, 23}, {4, 2}}, {}},
        {"Okrandel",
         21200,
         "Okrandel",
         {{2, 14}, {1, 40}, {2, 1}, {1, 40}, {2, 5}, {1, 40}, {2, 17}, {1, 26}},
         {}},
        {"Quintar", 21300, "Quintar", {{2, 6}}, {}},
        {"Embrisk", 21500, "Embrisk", {{2, 15}}, {}},
        {"Nolvatch", 21600, "Nolvatch", {{2, 2}, {4, 1}, {2, 512}, {2, 4}, {1, 18}, {2, 2}}, kNolvatchStaff},
    };
    return forms;
}

const RecordForm& FormOf(short number) {
    for (const RecordForm& form : SettingsRecordForms()) {
        if (form.number == number) {
            return form;
        }
    }
    // An unknown number throws instead of giving a default form.
    throw std::out_of_range("no settings record of number " + std::to_string(number));
}

int SizeOf(const std::vector<FieldRun>& runs) {
    int size = 0;
    for (const FieldRun& run : runs) {
        // Example: kNolvatchStaff gives 2*2 + 1*8 = 12.
        size += run.width * run.count;
    }
    return size;
}

std::vector<unsigned char> NativeRecord(const RecordForm& form, std::size_t length) {
    std::vector<unsigned char> bytes(length);
    for (std::size_t i = 0; i < length; ++i) {
        // The bytes step by 7, modulo 256, from a start that depends on the number. For 20100,
        // 20100 % 97 = 21, so the bytes begin 22, 29, 36.
        bytes[i] = static_cast<unsigned char>(i * 7 + 1 + form.number % 97);
    }
    // Records of 0 or 1 bytes get no word. kLengthWord writes the record's length, cut to 16 bits.
    if (length >= 2 && form.firstWord != 0) {
        PutWord(bytes, 0, form.firstWord == kLengthWord ? static_cast<utwobyte>(length) : form.firstWord);
    }
    return bytes;
}

std::vector<unsigned char> OtherOrder(const RecordForm& form, const std::vector<unsigned char>& native) {
    std::vector<unsigned char> bytes = native;
    std::size_t offset = ReverseRuns(form.fields, bytes, 0, bytes.size());
    if (!form.trailing.empty()) {
        const auto step = static_cast<std::size_t>(SizeOf(form.trailing));
        // Only whole staff records are reversed. Example: a 1200-byte Nolvatch record has fields
        // ending at 1062, and 138 = 11*12 + 6, so 11 staff records are reversed and the last 6
        // bytes are kept.
        for (; offset + step <= bytes.size(); offset += step) {
            ReverseRuns(form.trailing, bytes, offset, offset + step);
        }
    }
    return bytes;
}

std::vector<unsigned char> NativeSavedSetting(const std::string& name, utwobyte windowID,
                                              const std::vector<unsigned char>& record) {
    // The zero-filled header is 160 bytes. The name is copied into at most offsets 8 to 134, so
    // byte 135 always stays zero. The size word is cut to 16 bits.
    std::vector<unsigned char> bytes(160 + record.size(), 0);
    PutWord(bytes, 0, static_cast<utwobyte>(bytes.size()));
    PutWord(bytes, 2, 160);
    const ufourbyte hostVersion = 0x11000000;
    std::memcpy(bytes.data() + 4, &hostVersion, sizeof hostVersion);
    std::memcpy(bytes.data() + 8, name.data(), std::min<std::size_t>(name.size(), 127));
    PutWord(bytes, 136, 3);  // menu index
    PutWord(bytes, 138, 1);  // run without dialog
    PutWord(bytes, 140, windowID);
    std::copy(record.begin(), record.end(), bytes.begin() + 160);
    return bytes;
}

std::vector<unsigned char> OtherOrderSavedSetting(const RecordForm& form,
                                                  const std::vector<unsigned char>& native) {
    // The runs add up to 4 + 4 + 128 + 6 + 18 = 160, matching NativeSavedSetting's offsets, with
    // the three words starting at 136. native must hold at least 160 bytes.
    const RecordForm header{"SavedSettingData", 0, "", {{2, 2}, {4, 1}, {1, 128}, {2, 3}, {1, 18}}, {}};
    std::vector<unsigned char> bytes = OtherOrder(header, {native.begin(), native.begin() + 160});
    const std::vector<unsigned char> record = OtherOrder(form, {native.begin() + 160, native.end()});
    bytes.insert(bytes.end(), record.begin(), record.end());
    return bytes;
}

void StoreInOtherDomain(const std::string& key, const std::vector<unsigned char>& bytes) {
    if (!platform::prefs::setData(FinPIUtil::OtherByteOrderPrefsDomain(), key, bytes.data(), bytes.size())) {
        // A refused write ends the test's setup with an exception.
        throw std::runtime_error("the other byte order's domain refuses " + key);
    }
}

std::vector<unsigned char> StoredIn(const char* domain, const std::string& key) {
    const auto value = platform::prefs::copyValue(domain, key);
    // A missing key gives an empty vector, the same as an empty stored value; HasKey tells the two
    // apart.
    return value ? value->data : std::vector<unsigned char>{};
}

bool HasKey(const char* domain, const std::string& key) {
    return platform::prefs::copyValue(domain, key).has_value();
}

bool IsMarkedConverted(short number) {
    const auto mark = platform::prefs::copyValue(FinPIUtil::OtherByteOrderPrefsDomain(),
                                                 FinPIUtil::PREFKEY_NAME('QLCF', number, "Converted"));
    // Only a stored boolean true counts; a missing mark, or a value of any other kind, reads as
    // not converted.
    return mark && mark->isBool && mark->boolValue;
}
