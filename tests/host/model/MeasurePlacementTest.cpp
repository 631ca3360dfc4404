// Where a measure is placed: in the system whose measures include it, and from the left margin of the page
// that system is on (the last page with music whose first system is not after it, in page order up to the
// first page that is missing).
#include <cstddef>
#include <cstring>
#include <functional>
#include <iterator>
#include <ostream>
#include <vector>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FXRecords.h"
#include "FrameTestHelpers.h"
#include "RecordTestHelpers.h"

namespace {

using case_names::PrintTo;

constexpr twobyte kStaff = 1;
constexpr twobyte kScoreMeasures = 60;
constexpr twobyte kBlankPage = -1;

void ChangePage(CMPER page, std::size_t offset, twobyte value) {
    Bytes bytes = Load(EDTPageSpec_TAG, OtherId(page, 0));
    ASSERT_FALSE(bytes.empty()) << page;
    SetField(bytes, offset, value);
    ASSERT_TRUE(Save(EDTPageSpec_TAG, OtherId(page, 0), bytes));
}

EMeasureMetrics MetricsOf(utwobyte document, twobyte measure) {
    EEntryMetrics entry{};
    EMeasureMetrics metrics{};
    const ufourbyte number = SavedEntries(document, kStaff, measure, 0).at(0).entryNumber;
    EXPECT_NE(FX_GetEntryMetrics(kStaff, measure, number, &entry, &metrics, 0, kVersion), 0) << measure;
    return metrics;
}

// The margin the page rule gives a system, read from the page records as they are.
twobyte ExpectedMargin(twobyte system) {
    twobyte margin = 0;
    for (CMPER page = 1; Exists(EDTPageSpec_TAG, OtherId(page, 0)); ++page) {
        const Bytes bytes = Load(EDTPageSpec_TAG, OtherId(page, 0));
        const auto first = FieldOf<twobyte>(bytes, offsetof(EDTPageSpec, firstSystem));
        if (first == kBlankPage) {
            continue;
        }
        if (first > system) {
            break;
        }
        margin = FieldOf<twobyte>(bytes, offsetof(EDTPageSpec, leftMargin));
    }
    return margin;
}

struct PagesCase {
    const char* label;
    std::function<void()> change;  // what is done to the pages after each has its own margin
};

// Sixty measures, two to a system and three systems to a page: systems 1-30 on pages 1-10.
class MeasurePlacementTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_document = FXSim_NewDocument("pages", 1, kScoreMeasures);
        FXSimLayoutParams params;
        FXSim_GetLayoutParams(&params);
        params.measuresPerSystem = 2;
        params.systemsPerPage = 3;
        ASSERT_NE(FXSim_SetLayoutParams(&params), 0);
        for (twobyte measure = 1; measure <= kScoreMeasures; ++measure) {
            ASSERT_TRUE(SetFrame(m_document, kStaff, measure, 0, {MakeEntry(4096, FX_ENTRY_NOTE, 0, {0})}));
        }
        ASSERT_NE(FX_UpdateLayout(1, 0, kVersion), 0);
        ASSERT_TRUE(Exists(EDTPageSpec_TAG, OtherId(10, 0)));
        ASSERT_FALSE(Exists(EDTPageSpec_TAG, OtherId(11, 0)));
    }

    utwobyte m_document = 0;
};

class PageMarginsTest : public MeasurePlacementTest, public ::testing::WithParamInterface<PagesCase> {};

// Every page gets a margin of its own, which moves the measures of its systems by the difference from
// margin 0; what changes then must follow the page rule as well.
TEST_P(PageMarginsTest, EveryMeasureStartsAtTheMarginOfItsSystemsPage) {
    for (CMPER page = 1; page <= 10; ++page) {
        ChangePage(page, offsetof(EDTPageSpec, leftMargin), 0);
    }
    std::vector<Evpu32> atZero;
    for (twobyte measure = 1; measure <= kScoreMeasures; ++measure) {
        atZero.push_back(Unpacked(MetricsOf(m_document, measure).left));
    }
    for (CMPER page = 1; page <= 10; ++page) {
        ChangePage(page, offsetof(EDTPageSpec, leftMargin), static_cast<twobyte>(100 + 7 * page));
    }
    GetParam().change();
    for (twobyte measure = 1; measure <= kScoreMeasures; ++measure) {
        const EMeasureMetrics metrics = MetricsOf(m_document, measure);
        EXPECT_EQ(Unpacked(metrics.left) - atZero[static_cast<std::size_t>(measure - 1)],
                  ExpectedMargin(metrics.system))
            << "measure " << measure;
    }
}

void DeletePage(CMPER page) {
    EDataID id = OtherId(page, 0);
    ASSERT_NE(FX_DeleteEData(EDTPageSpec_TAG, &id, kVersion), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PageMarginsTest,
    ::testing::Values(PagesCase{"AsLaidOut", [] {}},
                      PagesCase{"BlankPagesBetween",
                                [] {
                                    ChangePage(4, offsetof(EDTPageSpec, firstSystem), kBlankPage);
                                    ChangePage(5, offsetof(EDTPageSpec, firstSystem), kBlankPage);
                                    ChangePage(9, offsetof(EDTPageSpec, firstSystem), kBlankPage);
                                }},
                      PagesCase{"BlankPagesFirst",
                                [] {
                                    ChangePage(1, offsetof(EDTPageSpec, firstSystem), kBlankPage);
                                    ChangePage(2, offsetof(EDTPageSpec, firstSystem), kBlankPage);
                                }},
                      PagesCase{"BlankPagesLast",
                                [] {
                                    for (CMPER page = 6; page <= 10; ++page) {
                                        ChangePage(page, offsetof(EDTPageSpec, firstSystem), kBlankPage);
                                    }
                                }},
                      PagesCase{"PagesOfDifferentSizes",
                                [] {
                                    ChangePage(3, offsetof(EDTPageSpec, firstSystem), 8);
                                    ChangePage(4, offsetof(EDTPageSpec, firstSystem), 9);
                                    ChangePage(5, offsetof(EDTPageSpec, firstSystem), 15);
                                }},
                      PagesCase{"AMissingPage", [] { DeletePage(7); }},
                      PagesCase{"APageZero",
                                [] {
                                    Bytes bytes = Load(EDTPageSpec_TAG, OtherId(3, 0));
                                    DeletePage(3);
                                    ASSERT_TRUE(Save(EDTPageSpec_TAG, OtherId(0, 0), bytes));
                                }}),
    CaseLabel);

// The layout's thirty systems rewritten as fifteen of different sizes over the same sixty measures.
TEST_F(MeasurePlacementTest, EveryMeasureIsInTheSystemThatHoldsItWhateverTheSystemsSizes) {
    constexpr twobyte kSizes[] = {1, 7, 2, 2, 9, 1, 1, 1, 3, 5, 1, 12, 4, 2, 9};
    std::vector<CMPER> holders;
    twobyte first = 1;
    for (CMPER number = 1; const twobyte size : kSizes) {
        Bytes system = Load(EDTStaffSystemSpec2005_TAG, OtherId(number, 0));
        SetField(system, offsetof(EDTStaffSystemSpec2005, firstMeasure), first);
        first = static_cast<twobyte>(first + size);
        SetField(system, offsetof(EDTStaffSystemSpec2005, endMeasure), first);
        ASSERT_TRUE(Save(EDTStaffSystemSpec2005_TAG, OtherId(number, 0), system));
        holders.insert(holders.end(), static_cast<std::size_t>(size), number++);
    }
    ASSERT_EQ(first, kScoreMeasures + 1);
    for (CMPER extra = std::size(kSizes) + 1; extra <= 30; ++extra) {
        EDataID id = OtherId(extra, 0);
        ASSERT_NE(FX_DeleteEData(EDTStaffSystemSpec2005_TAG, &id, kVersion), 0);
    }
    for (twobyte measure = 1; measure <= kScoreMeasures; ++measure) {
        EXPECT_EQ(MetricsOf(m_document, measure).system, holders[static_cast<std::size_t>(measure - 1)])
            << "measure " << measure;
    }
}

}  // namespace
