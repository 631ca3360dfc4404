// The two-document fixture of the record cache tests and a record class with a dependent: a text block
// that refers to its frame's shape by number.
#pragma once

#include "FXBinding.h"
#include "FXRecords.h"
#include "FinPIOtherTemplate.h"
#include "FinPIViriziCache.h"
#include "RecordsTest.h"
#include "ReferredRecord.h"
#include "TestRecords.h"

// {shape, 0}: the sizes of a shape's data.
using RawShape = FinPIOtherTemplate<EDTRawShape, EDTRawShape_TAG, EDTRawShape_VERSION>;

// A text block whose frame shape is cached and copied with it.
class FramedText : public TextBlock {
public:
    FramedText(CMPER number, twobyte inci) : TextBlock(number, inci) {}

    tbool CacheDependentStructs(FinPIViriziCache& cache) const override {
        return ReferredRecord<RawShape>::Cache(shape, cache);
    }
    tbool CopyDependentStructs(const FinPIViriziData& source, FinPIViriziCache& cache,
                               short forceNew) override {
        return ReferredRecord<RawShape>::Copy(static_cast<const FramedText&>(source).shape, cache, forceNew,
                                              shape);
    }
};

class TwoDocumentsTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        m_source = NewDocument();
        m_target = NewDocument();
        MakeCurrent(m_source);
    }

    static void MakeCurrent(utwobyte document) { ASSERT_TRUE(FXBinding::SetCurrentViriziDocument(document)); }

    static EDTTextBlock2004 Text(twobyte textNumber, twobyte shape = 0) {
        EDTTextBlock2004 text{};
        text.textNumber = textNumber;
        text.shape = shape;
        return text;
    }
    static EDTRawShape Shape(twobyte first, twobyte second) {
        EDTRawShape shape{};
        shape.sizes[0] = first;
        shape.sizes[1] = second;
        return shape;
    }
    static void PutText(CMPER number, const EDTTextBlock2004& text) {
        Put(EDTTextBlock2004_TAG, OtherId(number, 0), text, EDTTextBlock2004_VERSION);
    }
    static void PutShape(CMPER number, const EDTRawShape& shape) {
        Put(EDTRawShape_TAG, OtherId(number, 0), shape, EDTRawShape_VERSION);
    }
    // The numbers of the records of a tag in the current document, in order.
    static std::vector<CMPER> Numbers(EXTAG tag) {
        std::vector<CMPER> numbers;
        EDataID id = OtherId(0, 0);
        EDTOther12 buffer{};
        while (FX_NextEData(tag, &id, &buffer, sizeof buffer, 0x09000000)) {
            numbers.push_back(id.other.cmper1);
        }
        return numbers;
    }

    utwobyte m_source = 0;
    utwobyte m_target = 0;
};
