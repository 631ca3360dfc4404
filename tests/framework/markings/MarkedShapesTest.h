// The fixture of tests on shapes between entries: the entry-detail fixture plus a helper that saves a
// shape from one entry of the held frame to another and marks it on both, as the host does for a slur.
#pragma once

#include <gtest/gtest.h>

#include "DetailsTest.h"
#include "FXRecords.h"

class MarkedShapesTest : public DetailsTest {
protected:
    static constexpr EXTAG kShapeTag = 'O\010Sx';
    static constexpr EXTAG kMarkTag = 'edEx';

    // A shape of type from the entry at slot first to the entry at slot last, marked on both.
    void Shape(CMPER number, twobyte type, short first, short last, EXTAG tag = kShapeTag) const {
        EDTSmartShape shape{};
        shape.shapeType = type;
        shape.flags = 0x4000;
        shape.leftValue = Held(first).entryNumber;
        shape.rightValue = Held(last).entryNumber;
        EDataID id{};
        id.other.cmper1 = number;
        ASSERT_TRUE(FXBinding::SaveEData(tag, &id, &shape, sizeof shape, 0x09000000));
        EDTSmartShapeEntMark mark{};
        mark.shapeNumber = static_cast<twobyte>(number);
        Attach(first, kMarkTag, mark);
        Attach(last, kMarkTag, mark);
    }
};
