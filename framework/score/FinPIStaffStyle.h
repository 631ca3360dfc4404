// A staff style ('SOSY', {style, 0}): a named set of staff settings that overrides a staff's own over the
// ranges it is assigned to. Its use masks say which settings it takes over. Like a staff it has name
// texts, name positions, a fretted instrument, shape notes and a drum staff, under tags of its own; they
// are serialized, cached, compared and copied between documents with it.
#pragma once

#include <optional>

#include "FXRecords.h"
#include "FinPIOtherTemplate.h"
#include "FinPIStaffDependents.h"

class FinPIStaffStyle
    : public FinPIOtherTemplate<EDTStaffStyle2012, EDTStaffStyle2012_TAG, EDTStaffStyle2012_VERSION> {
public:
    // The sign of the transposition word (offset 20): a transposing clef.
    static constexpr utwobyte kTransposingClefSign = 0x8000;
    // First use mask (offset 74).
    static constexpr utwobyte kUsesNotation = 0x0004;
    static constexpr utwobyte kUsesTranspositionAndClef = 0x0100;
    static constexpr utwobyte kInstrumentMask1 = 0x01C4;
    // Second use mask (offset 76).
    static constexpr utwobyte kUsesFullName = 0x0001;
    static constexpr utwobyte kUsesAbbrName = 0x0002;
    static constexpr utwobyte kUsesFullNamePos = 0x0400;
    static constexpr utwobyte kUsesAbbrNamePos = 0x0800;
    // Third use mask (offset 78).
    static constexpr utwobyte kInstrumentMask3 = 0x0020;
    static constexpr utwobyte kInstrumentVersionWord = 0x1100;

    using FinPIOtherTemplate::FinPIOtherTemplate;

    // Dependents 2 full name, 3 abbreviated name, 4 fretted instrument, 5 and 6 the name positions, 7-10
    // shape notes, 11 drum staff, 12 the font's name. Get gives each as it is; put and put-to-cache take
    // only those the style uses.
    long GetSerializedDependentStruct(short n, utwobyte version, void* buf, long size) const override;
    tbool PutSerializedDependentStruct(short n, utwobyte version, const void* data, long size) override;
    tbool PutSerializedDependentStructToCache(short n, utwobyte version, const void* data, long size,
                                              FinPIViriziCache& cache) override;
    // The dependents, then the record.
    tbool Delete() override;
    // The record and the dependents the style uses; numbers of names and instrument aside.
    tbool IsSame(const FinPIViriziData& other, FinPIViriziCache& cache) const override;
    // In one document: the same style, or an equal record.
    tbool IsSameExact(const FinPIViriziData& other, FinPIViriziCache& cache) const override;
    tbool CacheDependentStructs(FinPIViriziCache& cache) const override;
    // Copies the source's names and instrument (taking their numbers here) and its font; the records
    // keyed by the style's number are written once the copy has its number (Commit).
    tbool CopyDependentStructs(const FinPIViriziData& source, FinPIViriziCache& cache,
                               short forceNew) override;
    // The record, then the records copied from another document under this style's number.
    tbool Commit() override;

    // Whether the style makes a staff another instrument: its masks take over notation, transposition,
    // clef, both names and the instrument settings.
    tbool IsInstrument() const;
    // The first style, other than exceptStyle, whose name is wanted; the record is cleared when none is.
    tbool LoadByName(const eUniChar16* wanted, CMPER exceptStyle);
    // Writes the text as the style's abbreviated name and makes the style use it.
    tbool SetAbrvName(const FinPIText& text);
    // Writes the abbreviated name's position, positioned by hand when positioned is set, and makes the
    // style use the position when it is.
    tbool SetAbrvNamePos(const FinPINamePos& pos, short positioned);
    // Deletes every dependent; true when every deletion succeeded.
    tbool DeleteDependentStructs();

    // The dependents, keyed to this style (names and instrument by the record's numbers), not loaded.
    FinPIStaffDependents Dependents() const;
    // Whether the style uses a dependent, as its masks and flags say.
    bool Uses(FinPIStaffDependents::Kind kind) const;

private:
    // Records keyed by the style's number that a copy from another document brought, to be written
    // under the copy's number.
    std::optional<FinPIStaffDependents> m_copiedKeyed;
};
