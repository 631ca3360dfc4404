// The enclosure drawn around a text (a 12-byte record whose tag its owner gives: 'otDe' for text
// expressions, numbered like the definition it belongs to).
#pragma once

#include "FXRecords.h"
#include "FinPIOther.h"

class FinPIEnclosure : public FinPIOther, public EDTEnclosure {
public:
    static constexpr EXTAG kExpressionTag = 'otDe';

    FinPIEnclosure(EXTAG tag, CMPER number) : FinPIOther(tag, number, 0, 0x09000000, 1), EDTEnclosure{} {
        Init(0);
    }

    // A new enclosure: numbers for the host to assign, cleared.
    void InitNew(short inci) override;

    const void* DataBuffer() const override { return static_cast<const EDTEnclosure*>(this); }
    void* DataBuffer() override { return static_cast<EDTEnclosure*>(this); }
    long DataSize() const override { return sizeof(EDTEnclosure); }
};
