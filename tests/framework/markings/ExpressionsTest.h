// The fixture of the score-expression tests: the entry-detail fixture plus helpers that store expression
// definitions and score expressions straight in the host and read them back.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "DetailsTest.h"
#include "FXRecords.h"
#include "FinPIHostVersion.h"

class ExpressionsTest : public DetailsTest {
protected:
    // Alignment codes: 3 lets a position in the measure be used, above 8 the expression tracks notes.
    static constexpr twobyte kFree = 3;
    static constexpr twobyte kTracking = 9;

    void TearDown() override {
        FinPIHostVersion::value = 0x11000000;
        DetailsTest::TearDown();
    }

    // A text expression definition (38 bytes) and a shape expression definition (34 bytes) whose
    // horizontal alignment code is the word at +12.
    static void TextDefinition(CMPER number, twobyte alignment) {
        Definition(TextExpression_TAG, number, alignment, 38, 0x11000000);
    }
    static void ShapeDefinition(CMPER number, twobyte alignment) {
        Definition(ShapeExpression_TAG, number, alignment, 34, 0x0E000000);
    }

    // Appends a score expression to a measure.
    static void Expression(CMPER measure, const EDTScoreExpression2009& expr) {
        EDataID id{};
        id.other.cmper1 = measure;
        id.other.inci = -1;
        ASSERT_TRUE(FXBinding::SaveEData(EDTScoreExpression2009_TAG, &id, &expr, sizeof expr,
                                         EDTScoreExpression2009_VERSION));
    }
    static EDTScoreExpression2009 Expr(twobyte definition, TimeEdu32 position, utwobyte flags = 0,
                                       twobyte graceIndex = 0) {
        EDTScoreExpression2009 expr{};
        expr.definition = definition;
        expr.eduLow = static_cast<utwobyte>(position & 0xFFFF);
        expr.eduHigh = static_cast<utwobyte>(position >> 16);
        expr.singleStaff = 1;
        expr.flags = flags;
        expr.graceIndex = graceIndex;
        return expr;
    }
    // The score expressions of a measure, by inci.
    static std::vector<EDTScoreExpression2009> Expressions(CMPER measure) {
        std::vector<EDTScoreExpression2009> found;
        for (twobyte inci = 0;; ++inci) {
            EDTScoreExpression2009 expr{};
            EDataID id{};
            id.other.cmper1 = measure;
            id.other.inci = inci;
            ufourbyte size = sizeof expr;
            if (!FXBinding::LoadEData(EDTScoreExpression2009_TAG, &id, &expr, &size,
                                      EDTScoreExpression2009_VERSION)) {
                return found;
            }
            found.push_back(expr);
        }
    }
    static std::vector<twobyte> Definitions(CMPER measure) {
        std::vector<twobyte> definitions;
        for (const auto& expr : Expressions(measure)) {
            definitions.push_back(expr.definition);
        }
        return definitions;
    }
    static std::vector<twobyte> Offsets(CMPER measure) {
        std::vector<twobyte> offsets;
        for (const auto& expr : Expressions(measure)) {
            offsets.push_back(expr.evpuOffset);
        }
        return offsets;
    }
    static EDTMeasureSpec2005 Measure(CMPER measure) {
        EDTMeasureSpec2005 spec{};
        EDataID id{};
        id.other.cmper1 = measure;
        ufourbyte size = sizeof spec;
        EXPECT_TRUE(
            FXBinding::LoadEData(EDTMeasureSpec2005_TAG, &id, &spec, &size, EDTMeasureSpec2005_VERSION));
        return spec;
    }

private:
    static void Definition(EXTAG tag, CMPER number, twobyte alignment, ufourbyte size, fourbyte version) {
        twobyte words[19]{};
        words[6] = alignment;
        EDataID id{};
        id.other.cmper1 = number;
        ASSERT_TRUE(FXBinding::SaveEData(tag, &id, words, size, version));
    }
};
