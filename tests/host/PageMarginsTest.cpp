// A measure's left edge starts at the left margin of the page its system is on: the last page with music
// whose first system is not after it, in page order up to the first page that is missing.
#include <cstddef>
#include <cstring>
#include <functional>
#include <ostream>
#include <vector>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FXRecords.h"
#include "FrameTestHelpers.h"
#include "RecordTestHelpers.h"

namespace {

constexpr twobyte kStaff = 1;
constexpr twobyte kMeasures = 60;
constexpr twobyte kBlankPage = -1;

template <class T>
T FieldOf(const Bytes& bytes, std::size_t offset) {
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

template <class T>
void SetField(Bytes& bytes, std::size_t offset, T value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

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

void PrintTo(const PagesCase& c, std::ostream* os) {
    *os << c.label;
}

// Sixty measures, two to a system and three systems to a page: systems 1-30 on pages 1-10.
class PageMarginsTest : public EngineTestWithParam<PagesCase> {
protected:
    void SetUp() override {
        EngineTestWithParam::SetUp();
        m_document = FXSim_NewDocument("pages", 1, kMeasures);
        FXSimLayoutParams params;
        FXSim_GetLayoutParams(&params);
        params.measuresPerSystem = 2;
        params.systemsPerPage = 3;
        ASSERT_NE(FXSim_SetLayoutParams(&params), 0);
        for (twobyte measure = 1; measure <= kMeasures; ++measure) {
            ASSERT_TRUE(SetFrame(m_document, kStaff, measure, 0, {MakeEntry(4096, FX_ENTRY_NOTE, 0, {0})}));
        }
        ASSERT_NE(FX_UpdateLayout(1, 0, kVersion), 0);
        ASSERT_TRUE(Exists(EDTPageSpec_TAG, OtherId(10, 0)));
        ASSERT_FALSE(Exists(EDTPageSpec_TAG, OtherId(11, 0)));
    }

    utwobyte m_document = 0;
};

// Every page gets a margin of its own, which moves the measures of its systems by the difference from
// margin 0; what changes then must follow the page rule as well.
TEST_P(PageMarginsTest, EveryMeasureStartsAtTheMarginOfItsSystemsPage) {
    for (CMPER page = 1; page <= 10; ++page) {
        ChangePage(page, offsetof(EDTPageSpec, leftMargin), 0);
    }
    std::vector<Evpu32> atZero;
    for (twobyte measure = 1; measure <= kMeasures; ++measure) {
        atZero.push_back(Unpacked(MetricsOf(m_document, measure).left));
    }
    for (CMPER page = 1; page <= 10; ++page) {
        ChangePage(page, offsetof(EDTPageSpec, leftMargin), static_cast<twobyte>(100 + 7 * page));
    }
    GetParam().change();
    for (twobyte measure = 1; measure <= kMeasures; ++measure) {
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
                      PagesCase{"AMissingPage", [] { DeletePage(7); }},
                      PagesCase{"APageZero",
                                [] {
                                    Bytes bytes = Load(EDTPageSpec_TAG, OtherId(3, 0));
                                    DeletePage(3);
                                    ASSERT_TRUE(Save(EDTPageSpec_TAG, OtherId(0, 0), bytes));
                                }}),
    CaseLabel);

}  // namespace
