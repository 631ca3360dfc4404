/*
 * Builds the error objects and runs the pending-error slot. Each constructor fixes a code and
 * copies the function name into a fixed field. ShowDescription loads the format that belongs to
 * the code and fills it in the host's message box. Park, Raise, DiscardIf and Show keep the slot's
 * first-error-wins rule.
 */
#include "FinPIException.h"

#include <cstring>

#include "FinPIHostAlert.h"
#include "FinPIUtil.h"

namespace {

// Copies text into a fixed field, cut to the field's size and always terminated.
template <std::size_t N>
void CopyCut(char (&field)[N], const char* text) {
    // strncpy leaves the field unterminated when text has N - 1 characters or more, so the next
    // line ends it. A 50-byte field keeps at most 49 characters.
    std::strncpy(field, text ? text : "", N - 1);
    field[N - 1] = '\0';
}

}  // namespace

FinPIException::FinPIException(long code, const char* functionName, short stopFlag)
    : m_code(code), m_functionName{}, m_stopFlag(stopFlag), m_message{} {
    CopyCut(m_functionName, functionName);
}

const char* FinPIException::LoadFormat() const {
    // The format is read into the mutable m_message so that a const error can return it. The
    // pointer stays good as long as the error does.
    return FinPIUtil::QLFX_GetStringFromID(m_message, sizeof m_message, m_code);
}

twobyte FinPIException::ShowDescription() const {
    return FinPIHostAlert::MsgBox(LoadFormat(), FunctionName());
}

void FinPIPendingError::Park(const FinPIException& e) {
    // Later errors are dropped until Take, Discard, DiscardIf or Show empties the slot.
    if (!pException) {
        pException.reset(e.clone());
    }
}

tbool FinPIPendingError::DiscardIf(long code) {
    if (!pException || pException->Code() != code) {
        return 0;
    }
    pException.reset();
    return 1;
}

twobyte FinPIPendingError::Show() {
    // The slot is emptied before the box shows, so an error parked while it is open waits for the
    // next Show.
    const std::unique_ptr<FinPIException> error = Take();
    if (!error) {
        return 0;
    }
    error->ShowDescription();
    return error->StopFlag();
}

tbool Raise(const FinPIException& e) {
    FinPIPendingError::Park(e);
    return 0;
}

FinPINoEntryMetrics::FinPINoEntryMetrics(const char* functionName, twobyte entryIndex, twobyte staff,
                                         twobyte measure, twobyte layer)
    : FinPIException(29992, functionName, 1),
      m_entryIndex(entryIndex),
      m_staff(staff),
      m_measure(measure),
      m_layer(layer) {}

twobyte FinPINoEntryMetrics::ShowDescription() const {
    // The layer is shown counted from 1, so a stored layer of 0 reads 1.
    return FinPIHostAlert::MsgBox(LoadFormat(), FunctionName(), int{m_entryIndex}, int{m_staff},
                                  int{m_measure}, m_layer + 1);
}

FinPINoMeasureMetrics::FinPINoMeasureMetrics(const char* functionName, twobyte staff, twobyte measure,
                                             twobyte layer)
    : FinPIException(29993, functionName, 1), m_staff(staff), m_measure(measure), m_layer(layer) {}

twobyte FinPINoMeasureMetrics::ShowDescription() const {
    return FinPIHostAlert::MsgBox(LoadFormat(), FunctionName(), int{m_staff}, int{m_measure}, m_layer + 1);
}

FinPIEDataIOFailed::FinPIEDataIOFailed(long code, const char* functionName, EXTAG tag)
    : FinPIException(code, functionName, 1), m_tag(tag) {}

twobyte FinPIEDataIOFailed::ShowDescription() const {
    // The tag is passed as four ints, most significant byte first: 0x01020304 gives 1, 2, 3, 4.
    return FinPIHostAlert::MsgBox(LoadFormat(), FunctionName(), static_cast<int>((m_tag >> 24) & 0xFF),
                                  static_cast<int>((m_tag >> 16) & 0xFF),
                                  static_cast<int>((m_tag >> 8) & 0xFF), static_cast<int>(m_tag & 0xFF));
}

FinPIAppError::FinPIAppError(const char* functionName, const char* text)
    : FinPIException(29999, functionName, 1), m_text{} {
    CopyCut(m_text, text);
}

twobyte FinPIAppError::ShowDescription() const {
    return FinPIHostAlert::MsgBox(LoadFormat(), FunctionName(), m_text);
}
