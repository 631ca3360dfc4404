// Error objects and the pending-error slot. Nothing throws: a failing function builds one of these as a
// local, parks a copy in the slot when the slot is empty, and returns its failure value. The code that owns
// the user interaction shows the parked error later (FinPI::HandleException).
#pragma once

#include <memory>

#include "FXTypes.h"

class FinPIException {
public:
    FinPIException(long code, const char* functionName, short stopFlag);
    virtual ~FinPIException() = default;

    // Shows the message through the host's message box; returns the box's answer.
    virtual twobyte ShowDescription() const;
    virtual FinPIException* clone() const = 0;

    long Code() const { return m_code; }
    const char* FunctionName() const { return m_functionName; }
    twobyte StopFlag() const { return m_stopFlag; }

protected:
    FinPIException(const FinPIException&) = default;
    FinPIException& operator=(const FinPIException&) = default;

    // Reads the message format (string resource Code()) into the message buffer and returns it.
    const char* LoadFormat() const;

private:
    long m_code;
    char m_functionName[50];
    twobyte m_stopFlag;
    mutable char m_message[512];
};

// The pending-error slot: the first error parked and not yet handled, or nothing.
class FinPIPendingError {
public:
    FinPIPendingError() = delete;

    // Tells whether the steps since it was made parked an error: an error already pending when it was
    // made belongs to an earlier step and is none of theirs.
    class Watch {
    public:
        Watch() : m_pendingBefore(pException != nullptr) {}
        Watch(const Watch&) = delete;
        Watch& operator=(const Watch&) = delete;

        bool Parked() const { return !m_pendingBefore && pException != nullptr; }

    private:
        bool m_pendingBefore;
    };

    // Parks a copy of e when no error is pending (the first error wins).
    static void Park(const FinPIException& e);
    // The pending error, left in the slot; null when none is pending.
    static const FinPIException* Peek() { return pException.get(); }
    // Empties the slot, handing its error to the caller.
    static std::unique_ptr<FinPIException> Take() { return std::move(pException); }
    static void Discard() { pException.reset(); }
    // An error with a code other than 0 is pending.
    static bool HasError() { return pException && pException->Code() != 0; }
    // Drops the pending error when it has this code; true when it did.
    static tbool DiscardIf(long code);
    // Shows the pending error in the host's message box and empties the slot; returns the error's stop
    // flag, 0 when nothing was pending.
    static twobyte Show();

private:
    static inline std::unique_ptr<FinPIException> pException;
};

// Parks a copy of e when no error is pending (the first error wins). Always returns 0, so that a
// failing function can end with `return Raise(...)`.
tbool Raise(const FinPIException& e);

// Concrete errors without arguments of their own: each only fixes its code.
template <long kCode>
class FinPISimpleError : public FinPIException {
public:
    explicit FinPISimpleError(const char* functionName) : FinPIException(kCode, functionName, 1) {}
    FinPIException* clone() const override { return new FinPISimpleError(*this); }
};

using FinPIEntryNotVisibleError = FinPISimpleError<29985>;
using FinPINotPageViewVisibleError = FinPISimpleError<29986>;
using FinPINoOpenDocumentError = FinPISimpleError<29987>;
using FinPISerialVersionFinaleError = FinPISimpleError<29988>;
using FinPISerialVersionError = FinPISimpleError<29989>;
using FinPIConfigWriteError = FinPISimpleError<29990>;
using FinPIMemoryError = FinPISimpleError<29991>;

// An entry whose layout metrics the host could not give.
class FinPINoEntryMetrics : public FinPIException {
public:
    FinPINoEntryMetrics(const char* functionName, twobyte entryIndex, twobyte staff, twobyte measure,
                        twobyte layer);
    twobyte ShowDescription() const override;
    FinPIException* clone() const override { return new FinPINoEntryMetrics(*this); }

private:
    twobyte m_entryIndex, m_staff, m_measure, m_layer;
};

// A measure whose layout metrics the host could not give.
class FinPINoMeasureMetrics : public FinPIException {
public:
    FinPINoMeasureMetrics(const char* functionName, twobyte staff, twobyte measure, twobyte layer);
    twobyte ShowDescription() const override;
    FinPIException* clone() const override { return new FinPINoMeasureMetrics(*this); }

private:
    twobyte m_staff, m_measure, m_layer;
};

// A record call that failed; the message names the record's tag.
class FinPIEDataIOFailed : public FinPIException {
public:
    twobyte ShowDescription() const override;
    EXTAG Tag() const { return m_tag; }

protected:
    FinPIEDataIOFailed(long code, const char* functionName, EXTAG tag);

private:
    EXTAG m_tag;
};

template <long kCode>
class FinPIEDataError : public FinPIEDataIOFailed {
public:
    FinPIEDataError(const char* functionName, EXTAG tag) : FinPIEDataIOFailed(kCode, functionName, tag) {}
    FinPIException* clone() const override { return new FinPIEDataError(*this); }
};

using FinPIDeleteEDataFailed = FinPIEDataError<29995>;
using FinPISaveEDataFailed = FinPIEDataError<29996>;
using FinPICreateEDataFailed = FinPIEDataError<29997>;
using FinPILoadEDataFailed = FinPIEDataError<29998>;

// An error of the application itself, with its own text.
class FinPIAppError : public FinPIException {
public:
    FinPIAppError(const char* functionName, const char* text);
    twobyte ShowDescription() const override;
    FinPIException* clone() const override { return new FinPIAppError(*this); }
    const char* Text() const { return m_text; }

private:
    char m_text[256];
};
