// The fixture of the smart-shape tests: the entry-detail fixture plus helpers that make shapes through
// FinPISmartShape and read the shapes' measure records, center records and measure flags from the host.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "DetailsTest.h"
#include "FXRecords.h"
#include "FinPIHostVersion.h"
#include "FinPISmartShape.h"

class SmartShapesTest : public DetailsTest {
protected:
    static constexpr utwobyte kEntryAttached = 0x4000;
    static constexpr utwobyte kHasShapes = 0x2000;

    void TearDown() override {
        FinPIHostVersion::value = 0x11000000;
        DetailsTest::TearDown();
    }

    // A new shape of type from (left measure, value) to (right measure, value) on staff 1, committed;
    // its number.
    static CMPER NewShape(twobyte type, twobyte leftMeasure, ufourbyte leftValue, twobyte rightMeasure,
                          ufourbyte rightValue, utwobyte flags = kEntryAttached) {
        FinPISmartShape shape(FinPISmartShape::kNoShape);
        shape.SetCmper1(FinPIViriziData::kNewCmper);
        shape.shapeType = type;
        shape.flags = flags;
        for (twobyte i = 0; i < 5; ++i) {
            shape.words20[i] = static_cast<twobyte>(10 + i);
        }
        shape.SetLeftEndpoint(1, leftMeasure, leftValue, 0);
        shape.SetRightEndpoint(1, rightMeasure, rightValue, 0);
        EXPECT_TRUE(shape.Commit());
        return shape.Cmper1();
    }

    // The measure records ('otMx') of a measure, by inci.
    static std::vector<EDTSmartShapeMeas> MeasureRecords(CMPER measure) {
        std::vector<EDTSmartShapeMeas> records;
        for (twobyte inci = 0;; ++inci) {
            EDTSmartShapeMeas record{};
            EDataID id{};
            id.other.cmper1 = measure;
            id.other.inci = inci;
            ufourbyte size = sizeof record;
            if (!FXBinding::LoadEData(EDTSmartShapeMeas_TAG, &id, &record, &size,
                                      EDTSmartShapeMeas_VERSION)) {
                return records;
            }
            records.push_back(record);
        }
    }
    // The measures from first to last that hold a record of the shape.
    static std::vector<twobyte> MeasuresOf(CMPER shape, twobyte first, twobyte last) {
        std::vector<twobyte> measures;
        for (twobyte m = first; m <= last; ++m) {
            for (const auto& record : MeasureRecords(static_cast<CMPER>(m))) {
                if (record.shapeNumber == static_cast<twobyte>(shape)) {
                    measures.push_back(m);
                }
            }
        }
        return measures;
    }
    // The measures from first to last whose flag says that shapes pass through them.
    static std::vector<twobyte> FlaggedMeasures(twobyte first, twobyte last) {
        std::vector<twobyte> measures;
        for (twobyte m = first; m <= last; ++m) {
            EDTMeasureSpec2005 spec{};
            EDataID id{};
            id.other.cmper1 = static_cast<CMPER>(m);
            ufourbyte size = sizeof spec;
            EXPECT_TRUE(
                FXBinding::LoadEData(EDTMeasureSpec2005_TAG, &id, &spec, &size, EDTMeasureSpec2005_VERSION));
            if (spec.flags1 & kHasShapes) {
                measures.push_back(m);
            }
        }
        return measures;
    }
    // The center record c of a shape; false when there is none.
    static bool Center(CMPER shape, CMPER center, EDTCenterShape& record) {
        EDataID id{};
        id.detail.cmper1 = shape;
        id.detail.cmper2 = center;
        ufourbyte size = sizeof record;
        return FXBinding::LoadEData(EDTCenterShape_TAG, &id, &record, &size, EDTCenterShape_VERSION) != 0;
    }
    static EDTSmartShape Stored(CMPER number, EXTAG tag = 'O\010Sx') {
        EDTSmartShape shape{};
        EDataID id{};
        id.other.cmper1 = number;
        ufourbyte size = sizeof shape;
        EXPECT_TRUE(FXBinding::LoadEData(tag, &id, &shape, &size, EDTSmartShape_VERSION));
        return shape;
    }
};
