/*
 * Shows messages in the host's alert box and remembers the answers to questions the user chose not
 * to be asked again. Each remembered answer is a four-byte record in the settings store keyed by
 * the string id. ReadRecord supplies the stored record, or a default answer for an older record.
 * AlertStrIDCheckAgain, GetAlertCheckAgainResult and SetAlertCheckAgainResult read the record,
 * change it and write it back.
 */
#include "FinPIAlert.h"

#include <cstdarg>
#include <cstdio>

#include "FXBinding.h"
#include "FinPI.h"
#include "FinPIUtil.h"

namespace {

constexpr ufourbyte kCheckAgainCode = 'CKAT';

// A remembered answer as it is stored.
struct CheckAgainRecord {
    twobyte hidden;  // the don't-show-again box was ticked
    twobyte answer;  // the answer to give while hidden
};
static_assert(sizeof(CheckAgainRecord) == 4, "stored in the user's preferences");

CheckAgainRecord ReadRecord(utwobyte type, long strID) {
    // Zero-initialising means a short read leaves hidden false.
    CheckAgainRecord record{};
    const long stored = FinPIUtil::QLFX_GetSettings(kCheckAgainCode, static_cast<short>(strID), &record,
                                                    sizeof record, FinPIAlert::kStoreName, nullptr);
    // A record holding only the flag is of an older kind: it answers the type's affirmative button.
    if (stored < 3) {
        record.answer = type == FinPIAlert::kYesNo ? FinPIAlert::kAnswerYes : FinPIAlert::kAnswerOK;
    }
    return record;
}

void WriteRecord(long strID, const CheckAgainRecord& record) {
    FinPIUtil::QLFX_PutSettings(kCheckAgainCode, static_cast<short>(strID), &record, sizeof record,
                                FinPIAlert::kStoreName, 0);
}

}  // namespace

twobyte FinPIAlert::MsgBox(const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return FXBinding::AlertMessage(nullptr, kOK, text);
}

twobyte FinPIAlert::AlertStrID(OpaqueWindowPtr* window, utwobyte type, long strID) {
    char text[256];
    // The string is cut to fit 256 bytes.
    FinPIUtil::QLFX_GetStringFromID(text, sizeof text, strID);
    return FXBinding::AlertMessage(window, static_cast<twobyte>(type), text);
}

twobyte FinPIAlert::AlertStrIDCheckAgain(FinPI* owner, utwobyte type, long strID, ...) {
    CheckAgainRecord record = ReadRecord(type, strID);
    if (!record.hidden) {
        char format[1024];
        char text[1024];
        FinPIUtil::QLFX_GetStringFromID(format, sizeof format, strID);
        va_list args;
        va_start(args, strID);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
        const twobyte answer =
            FXBinding::AlertMessage(owner ? owner->Window() : nullptr, static_cast<twobyte>(type), text);
        // A cancelled alert remembers nothing; every other button becomes the remembered answer.
        if (type == kYesNo || answer != kAnswerCancel) {
            record.answer = answer;
        }
        // The record is written with hidden as read, so this path only updates the remembered
        // answer.
        WriteRecord(strID, record);
        return answer;
    }
    // A hidden question shows nothing; rewriting stores the default answer that ReadRecord filled
    // in for an older flag-only record.
    WriteRecord(strID, record);
    return record.answer;
}

tbool FinPIAlert::GetAlertCheckAgainResult(FinPI*, utwobyte type, long strID, short* answer) {
    const CheckAgainRecord record = ReadRecord(type, strID);
    if (!record.hidden) {
        return 0;
    }
    // answer may be null when only whether the question is hidden is wanted.
    if (answer) {
        *answer = record.answer;
    }
    return 1;
}

void FinPIAlert::SetAlertCheckAgainResult(FinPI*, utwobyte type, long strID, short answer) {
    CheckAgainRecord record = ReadRecord(type, strID);
    // Only the answer changes; a question that was not hidden stays shown.
    record.answer = answer;
    WriteRecord(strID, record);
}
