#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "EntriesTest.h"
#include "FinPI.h"
#include "FinPIEntryPtr.h"
#include "FinPIHostAnswers.h"
#include "FinPIMetricsCache.h"
#include "FinPITGFPtr.h"

namespace {

class FinPIMetricsCacheTest : public EntriesTest {
protected:
    void SetUp() override {
        EntriesTest::SetUp();
        FinPIMetricsCache::InitCache();
    }
    void TearDown() override {
        FinPIMetricsCache::InitCache();
        EntriesTest::TearDown();
    }
    static EMeasureMetrics Measure(twobyte width) {
        EMeasureMetrics mm{};
        mm.width = width;
        mm.stretch = 10000;
        mm.unscaledScale = 10000;
        return mm;
    }
    // Names instrument list `list` as the document's special part extraction.
    static void SetExtractionList(CMPER list) {
        EditRecord<EDTPrefPGRecord>(EDTPrefPGRecord_TAG, PGID(), EDTPrefPGRecord_VERSION,
                                    [list](EDTPrefPGRecord& pg) { pg.word6 = static_cast<twobyte>(list); });
    }
    static EDataID PGID() {
        EDataID id{};
        id.other.cmper1 = 0xFFFE;
        return id;
    }
    static std::string Cut(const std::string& name) { return name.substr(0, 49); }
};

TEST_F(FinPIMetricsCacheTest, MeasureMetricsAreKeptForOneStaffAndMeasure) {
    SetFrame(1, 1, 0, {Note(1024)});
    SetFrame(1, 2, 0, {Note(1024)});
    SetFrame(2, 1, 0, {Note(1024)});
    const FinPITGFPtr here(1, 1, 0, 0);
    FinPIMetricsCache::PutMeasMetInCache(here, Measure(480));
    EMeasureMetrics mm{};
    ASSERT_TRUE(FinPIMetricsCache::GetMeasMetFromCache(FinPITGFPtr(1, 1, 0, 0), mm));
    EXPECT_EQ(mm.width, 480);
    EXPECT_FALSE(FinPIMetricsCache::GetMeasMetFromCache(FinPITGFPtr(1, 2, 0, 0), mm));
    EXPECT_FALSE(FinPIMetricsCache::GetMeasMetFromCache(FinPITGFPtr(2, 1, 0, 0), mm));
    FinPIMetricsCache::PutMeasMetInCache(FinPITGFPtr(1, 2, 0, 0), Measure(300));
    EXPECT_FALSE(FinPIMetricsCache::GetMeasMetFromCache(here, mm));
    FinPIMetricsCache::InitCache();
    EXPECT_FALSE(FinPIMetricsCache::GetMeasMetFromCache(FinPITGFPtr(1, 2, 0, 0), mm));
}

TEST_F(FinPIMetricsCacheTest, ResetMeasureMetricsAnswerNoLookupWithoutADocument) {
    ASSERT_TRUE(FXSim_CloseDocument(m_doc));
    const FinPITGFPtr none;
    EXPECT_EQ(none.ID(), 0);
    EMeasureMetrics mm{};
    EXPECT_FALSE(FinPIMetricsCache::GetMeasMetFromCache(none, mm));
}

TEST_F(FinPIMetricsCacheTest, EntryMetricsAreKeptForOneEntry) {
    SetFrame(1, 1, 0, {Note(1024), Note(1024)});
    const FinPITGFPtr frame(1, 1, 0, 0);
    EEntryMetrics em{};
    em.entryRect.left = 120;
    FinPIMetricsCache::PutEntryMetInCache(FinPIEntryPtr(0, frame), em);
    EEntryMetrics found{};
    ASSERT_TRUE(FinPIMetricsCache::GetEntryMetFromCache(FinPIEntryPtr(0, frame), found));
    EXPECT_EQ(+found.entryRect.left, 120);
    EXPECT_FALSE(FinPIMetricsCache::GetEntryMetFromCache(FinPIEntryPtr(1, frame), found));
    FinPIMetricsCache::InitCache();
    EXPECT_FALSE(FinPIMetricsCache::GetEntryMetFromCache(FinPIEntryPtr(0, frame), found));
}

TEST_F(FinPIMetricsCacheTest, EntryMetricsOfSeveralEntriesAreKeptTogether) {
    SetFrame(1, 1, 0, {Note(1024), Note(1024), Note(1024)});
    const FinPITGFPtr frame(1, 1, 0, 0);
    for (short slot : {0, 1}) {
        EEntryMetrics em{};
        em.entryRect.left = static_cast<twobyte>(100 + slot);
        FinPIMetricsCache::PutEntryMetInCache(FinPIEntryPtr(slot, frame), em);
    }
    EEntryMetrics found{};
    ASSERT_TRUE(FinPIMetricsCache::GetEntryMetFromCache(FinPIEntryPtr(0, frame), found));
    EXPECT_EQ(+found.entryRect.left, 100);
    ASSERT_TRUE(FinPIMetricsCache::GetEntryMetFromCache(FinPIEntryPtr(1, frame), found));
    EXPECT_EQ(+found.entryRect.left, 101);
    EXPECT_FALSE(FinPIMetricsCache::GetEntryMetFromCache(FinPIEntryPtr(2, frame), found));
}

// An entry looked up and found missing, then kept twice: the later metrics answer.
TEST_F(FinPIMetricsCacheTest, AMissedEntryKeptTwiceAnswersWithTheLaterMetrics) {
    SetFrame(1, 1, 0, {Note(1024)});
    const FinPIEntryPtr entry(0, FinPITGFPtr(1, 1, 0, 0));
    EEntryMetrics found{};
    ASSERT_FALSE(FinPIMetricsCache::GetEntryMetFromCache(entry, found));
    for (const twobyte left : {120, 140}) {
        EEntryMetrics em{};
        em.entryRect.left = left;
        FinPIMetricsCache::PutEntryMetInCache(entry, em);
    }
    ASSERT_TRUE(FinPIMetricsCache::GetEntryMetFromCache(entry, found));
    EXPECT_EQ(+found.entryRect.left, 140);
}

// The entries of a few frames are kept; past that, each new entry replaces the one kept longest ago.
TEST_F(FinPIMetricsCacheTest, ANewEntryReplacesTheOneKeptLongestAgo) {
    constexpr short kKept = 32;
    SetFrame(1, 1, 0, std::vector<EXENTRY>(kKept + 2, Note(96)));
    const FinPITGFPtr frame(1, 1, 0, 0);
    const auto put = [&frame](short slot) {
        EEntryMetrics em{};
        em.entryRect.left = static_cast<twobyte>(100 + slot);
        FinPIMetricsCache::PutEntryMetInCache(FinPIEntryPtr(slot, frame), em);
    };
    for (short slot = 0; slot < kKept; ++slot) {
        put(slot);
    }
    put(0);  // kept already: its place is taken again, nothing goes
    put(kKept);
    put(kKept + 1);
    EEntryMetrics found{};
    EXPECT_FALSE(FinPIMetricsCache::GetEntryMetFromCache(FinPIEntryPtr(0, frame), found));
    EXPECT_FALSE(FinPIMetricsCache::GetEntryMetFromCache(FinPIEntryPtr(1, frame), found));
    for (short slot = 2; slot < kKept + 2; ++slot) {
        ASSERT_TRUE(FinPIMetricsCache::GetEntryMetFromCache(FinPIEntryPtr(slot, frame), found)) << slot;
        EXPECT_EQ(+found.entryRect.left, 100 + slot);
    }
}

TEST_F(FinPIMetricsCacheTest, TheSpecialPartExtractionIsNamedByTheDocumentsPreferences) {
    EXPECT_EQ(FinPIMetricsCache::SpecPartExtractionCmper(static_cast<short>(m_doc)), 0);
    SetExtractionList(1);
    FinPIMetricsCache::InitCache();
    EXPECT_EQ(FinPIMetricsCache::SpecPartExtractionCmper(static_cast<short>(m_doc)), 1);
}

TEST_F(FinPIMetricsCacheTest, MembershipFollowsTheExtractionsInstrumentList) {
    SetExtractionList(1);
    RemoveFromSystem(1, 2);
    const short doc = static_cast<short>(m_doc);
    EXPECT_TRUE(FinPIMetricsCache::IsInstInSpecPartExtraction(doc, 1));
    EXPECT_FALSE(FinPIMetricsCache::IsInstInSpecPartExtraction(doc, 2));
    EXPECT_FALSE(FinPIMetricsCache::IsInstInSpecPartExtraction(doc, 9));
}

TEST_F(FinPIMetricsCacheTest, UnreadablePreferencesAreAskedForAgainAndReportedEachTime) {
    FXSim_FailCall("FX_LoadEData", 0, EDTMiscDocPrefs_TAG, 0);
    const short doc = static_cast<short>(m_doc);
    const std::string function = "static CMPER FinPIMetricsCache::SpecPartExtractionCmper(EDOCID)";
    EXPECT_EQ(FinPIMetricsCache::SpecPartExtractionCmper(doc), 0xFFFF);
    EXPECT_EQ(PendingFunction(), Cut(function));
    ClearPending();
    EXPECT_EQ(FinPIMetricsCache::SpecPartExtractionCmper(doc), 0xFFFF);
    EXPECT_EQ(PendingFunction(), Cut(function));
    EXPECT_EQ(FXBinding::GetCurrentViriziDocument(), m_doc);
}

TEST_F(FinPIMetricsCacheTest, AStaffLeftOutOfASystemIsOptimizedOut) {
    RemoveFromSystem(1, 2);
    const short doc = static_cast<short>(m_doc);
    EXPECT_TRUE(FinPIMetricsCache::IsInstOptimizedOut(doc, 2, 1));
    EXPECT_FALSE(FinPIMetricsCache::IsInstOptimizedOut(doc, 1, 1));
    EXPECT_FALSE(FinPIMetricsCache::IsInstOptimizedOut(doc, 2, 5));
    EXPECT_TRUE(FinPIMetricsCache::IsInstOptimizedOut(doc, 2, 2));
    EXPECT_EQ(Pending(), nullptr);
}

// Inside a step a reset of the caches (a frame laid out or saved) keeps the systems' answers: the host is not
// asked again, so a failing system read goes unnoticed. Outside a step the reset drops them.
TEST_F(FinPIMetricsCacheTest, InsideAStepASystemsAnswerOutlastsAResetOfTheCaches) {
    const short doc = static_cast<short>(m_doc);
    {
        const FinPIHostAnswers::Step step;
        EXPECT_FALSE(FinPIMetricsCache::IsInstOptimizedOut(doc, 2, 1));
        FinPIMetricsCache::InitCache();
        FXSim_FailCall("FX_LoadEData", 0, EDTStaffSystemSpec2005_TAG, 0);
        EXPECT_FALSE(FinPIMetricsCache::IsInstOptimizedOut(doc, 2, 2));
        EXPECT_EQ(Pending(), nullptr);
    }
    FinPIMetricsCache::InitCache();
    EXPECT_TRUE(FinPIMetricsCache::IsInstOptimizedOut(doc, 2, 1));
    EXPECT_NE(dynamic_cast<const FinPILoadEDataFailed*>(Pending()), nullptr);
    ClearPending();
}

// A write that can change which staves a system holds drops the kept answers, with or without a reset.
TEST_F(FinPIMetricsCacheTest, AWriteBetweenTwoQuestionsGivesTheNewAnswer) {
    const short doc = static_cast<short>(m_doc);
    struct Case {
        twobyte system;
        utwobyte meas;
        bool reset;
    };
    for (const Case c : {Case{1, 1, false}, Case{2, 5, true}}) {
        const FinPIHostAnswers::Step step;
        EXPECT_FALSE(FinPIMetricsCache::IsInstOptimizedOut(doc, 2, c.meas)) << "measure " << c.meas;
        RemoveFromSystem(c.system, 2);
        if (c.reset) {
            FinPIMetricsCache::InitCache();
        }
        EXPECT_TRUE(FinPIMetricsCache::IsInstOptimizedOut(doc, 2, c.meas)) << "measure " << c.meas;
    }
    EXPECT_EQ(Pending(), nullptr);
}

// An edit that works on neighbouring measures and staves asks after each in turn: every answer is the one
// asked alone.
TEST_F(FinPIMetricsCacheTest, QuestionsTakenInTurnAreEachAnsweredAsAskedAlone) {
    RemoveFromSystem(1, 2);
    const short doc = static_cast<short>(m_doc);
    struct Question {
        utwobyte inst;
        utwobyte meas;
        bool optimizedOut;
    };
    const Question questions[] = {{2, 1, true},  {2, 5, false}, {1, 1, false}, {2, 2, true}, {2, 5, false},
                                  {2, 1, true},  {1, 5, false}, {2, 6, false}, {2, 3, true}, {1, 3, false},
                                  {2, 2, true},  {2, 6, false}, {2, 4, true},  {2, 1, true}, {1, 4, false},
                                  {2, 5, false}, {2, 3, true}};
    for (const Question& q : questions) {
        FinPIMetricsCache::InitCache();
        ASSERT_EQ(FinPIMetricsCache::IsInstOptimizedOut(doc, q.inst, q.meas) != 0, q.optimizedOut)
            << "staff " << q.inst << " measure " << q.meas << " asked alone";
    }
    FinPIMetricsCache::InitCache();
    for (const Question& q : questions) {
        EXPECT_EQ(FinPIMetricsCache::IsInstOptimizedOut(doc, q.inst, q.meas) != 0, q.optimizedOut)
            << "staff " << q.inst << " measure " << q.meas;
    }
    EXPECT_EQ(Pending(), nullptr);
}

TEST_F(FinPIMetricsCacheTest, AMeasureOutsideEverySystemIsReportedForItselfNotWithAnotherKeysAnswer) {
    ASSERT_TRUE(FXSim_AddMeasures(m_doc, 1));
    const short doc = static_cast<short>(m_doc);
    EXPECT_TRUE(FinPIMetricsCache::IsInstOptimizedOut(doc, 1, 9));
    EXPECT_NE(dynamic_cast<const FinPILoadEDataFailed*>(Pending()), nullptr);
    ClearPending();
    EXPECT_FALSE(FinPIMetricsCache::IsInstOptimizedOut(doc, 1, 2));
    EXPECT_TRUE(FinPIMetricsCache::IsInstOptimizedOut(doc, 1, 9));
    EXPECT_NE(dynamic_cast<const FinPILoadEDataFailed*>(Pending()), nullptr);
    ClearPending();
    // The answer cached for measure 2 is still there.
    EXPECT_FALSE(FinPIMetricsCache::IsInstOptimizedOut(doc, 1, 2));
    EXPECT_EQ(Pending(), nullptr);
}

// A walk over many staves asks after each staff of two systems in turn, measure by measure and the measure
// before: every answer is the one asked alone.
TEST_F(FinPIMetricsCacheTest, ManyStavesOfTwoSystemsAskedInTurnAreEachAnsweredAsAskedAlone) {
    constexpr twobyte kStaves = 12;
    constexpr twobyte kMeasures = 8;
    const utwobyte document = NewDocument(kStaves, kMeasures);
    ASSERT_TRUE(FXBinding::SetCurrentViriziDocument(document));
    // The later slot first, so that the earlier one still names its staff.
    for (const auto& [system, slot] : {std::pair{1, 7}, {1, 3}, {2, 11}, {2, 5}}) {
        RemoveFromSystem(static_cast<twobyte>(system), static_cast<twobyte>(slot));
    }
    const short doc = static_cast<short>(document);
    std::vector<std::vector<bool>> alone(kStaves + 1, std::vector<bool>(kMeasures + 1));
    int optimizedOut = 0;
    for (utwobyte staff = 1; staff <= kStaves; ++staff) {
        for (utwobyte measure = 1; measure <= kMeasures; ++measure) {
            FinPIMetricsCache::InitCache();
            alone[staff][measure] = FinPIMetricsCache::IsInstOptimizedOut(doc, staff, measure) != 0;
            optimizedOut += alone[staff][measure] ? 1 : 0;
        }
    }
    // Four staves are left out of a system of four measures each.
    ASSERT_EQ(optimizedOut, 4 * 4);
    const FinPIHostAnswers::Step step;
    for (utwobyte measure = 2; measure <= kMeasures; ++measure) {
        for (utwobyte staff = 1; staff <= kStaves; ++staff) {
            FinPIMetricsCache::InitCache();
            // A new document's extraction is list 0, which holds every staff.
            EXPECT_TRUE(FinPIMetricsCache::IsInstInSpecPartExtraction(doc, staff)) << "staff " << staff;
            for (const utwobyte asked : {measure, static_cast<utwobyte>(measure - 1)}) {
                EXPECT_EQ(FinPIMetricsCache::IsInstOptimizedOut(doc, staff, asked) != 0, alone[staff][asked])
                    << "staff " << staff << " measure " << asked;
            }
        }
    }
    EXPECT_EQ(Pending(), nullptr);
    EXPECT_EQ(FXBinding::GetCurrentViriziDocument(), document);
}

class FinPIMetricsCacheWalkTest : public FinPIMetricsCacheTest {
protected:
    static constexpr twobyte kStaves = 3;
    static constexpr twobyte kMeasures = 40;  // ten systems of four measures

    void SetUp() override {
        FinPIMetricsCacheTest::SetUp();
        NewWalkedDocument();
    }
    // A new document to walk through, made current: staff 3 is left out of the first system and staff 2 out
    // of the last.
    void NewWalkedDocument() {
        m_walked = NewDocument(kStaves, kMeasures);
        ASSERT_TRUE(FXBinding::SetCurrentViriziDocument(m_walked));
        RemoveFromSystem(1, 3);
        RemoveFromSystem(10, 2);
    }
    // The answer to a question asked alone, outside a step.
    bool Fresh(utwobyte staff, utwobyte measure) const {
        FinPIMetricsCache::InitCache();
        return FinPIMetricsCache::IsInstOptimizedOut(Doc(), staff, measure) != 0;
    }
    short Doc() const { return static_cast<short>(m_walked); }

    utwobyte m_walked = 0;
};

// A walk through every measure of one staff after another meets every system again for the next staff: each
// system, read once, stands for the rest of the step however many systems there are.
TEST_F(FinPIMetricsCacheWalkTest, EverySystemOfAWalkOverTheStavesIsReadOnceInAStep) {
    std::vector<std::vector<bool>> alone(kStaves + 1, std::vector<bool>(kMeasures + 1));
    for (utwobyte staff = 1; staff <= kStaves; ++staff) {
        for (utwobyte measure = 1; measure <= kMeasures; ++measure) {
            alone[staff][measure] = Fresh(staff, measure);
        }
    }
    ASSERT_TRUE(alone[3][1] && alone[2][kMeasures] && !alone[2][1] && !alone[3][kMeasures]);
    FinPIMetricsCache::InitCache();
    const FinPIHostAnswers::Step step;
    for (utwobyte measure = 1; measure <= kMeasures; ++measure) {
        EXPECT_EQ(FinPIMetricsCache::IsInstOptimizedOut(Doc(), 1, measure) != 0, alone[1][measure]);
    }
    // Every system is known now: reading one again would fail and be reported.
    FXSim_FailCall("FX_LoadEData", 0, EDTStaffSystemSpec2005_TAG, 0);
    for (utwobyte staff = 2; staff <= kStaves; ++staff) {
        for (utwobyte measure = 1; measure <= kMeasures; ++measure) {
            EXPECT_EQ(FinPIMetricsCache::IsInstOptimizedOut(Doc(), staff, measure) != 0,
                      alone[staff][measure])
                << "staff " << staff << " measure " << measure;
        }
    }
    EXPECT_EQ(Pending(), nullptr);
    EXPECT_EQ(FXBinding::GetCurrentViriziDocument(), m_walked);
}

// A write that changes a system read long before, with every later system asked about since, gives that
// system's new answer: the one a fresh question gives.
TEST_F(FinPIMetricsCacheWalkTest, AWriteToASystemReadLongBeforeGivesItsNewAnswer) {
    bool asked = false;
    {
        const FinPIHostAnswers::Step step;
        for (utwobyte measure = 1; measure <= kMeasures; ++measure) {
            asked = FinPIMetricsCache::IsInstOptimizedOut(Doc(), 2, measure) != 0;
        }
        ASSERT_TRUE(asked);
        ASSERT_FALSE(FinPIMetricsCache::IsInstOptimizedOut(Doc(), 2, 2));
        RemoveFromSystem(1, 2);
        asked = FinPIMetricsCache::IsInstOptimizedOut(Doc(), 2, 2) != 0;
    }
    EXPECT_EQ(asked, Fresh(2, 2));
    EXPECT_TRUE(asked);
    EXPECT_EQ(Pending(), nullptr);
}

// Whether a staff is shown, asked through a walk by staves, through a walk by measures and through a walk
// that goes back to the system before at every measure, is the answer the extraction and the system give when
// asked alone.
TEST_F(FinPIMetricsCacheWalkTest, AStaffShownInPageViewIsInTheExtractionAndNotOptimizedOutWhicheverWayAsked) {
    std::vector<std::vector<bool>> alone(kStaves + 1, std::vector<bool>(kMeasures + 1));
    int shown = 0;
    for (utwobyte staff = 1; staff <= kStaves; ++staff) {
        for (utwobyte measure = 1; measure <= kMeasures; ++measure) {
            FinPIMetricsCache::InitCache();
            alone[staff][measure] =
                FinPIMetricsCache::IsInstInSpecPartExtraction(Doc(), staff) && !Fresh(staff, measure);
            shown += alone[staff][measure] ? 1 : 0;
        }
    }
    // Two staves are each left out of a system of four measures.
    ASSERT_EQ(shown, kStaves * kMeasures - 2 * 4);
    enum class Walk { kByStaves, kByMeasures, kToAndFro };
    for (const Walk walk : {Walk::kByStaves, Walk::kByMeasures, Walk::kToAndFro}) {
        FinPIMetricsCache::InitCache();
        const FinPIHostAnswers::Step step;
        const bool byStaves = walk != Walk::kByMeasures;
        for (utwobyte outer = 1; outer <= (byStaves ? kStaves : kMeasures); ++outer) {
            for (utwobyte inner = 1; inner <= (byStaves ? kMeasures : kStaves); ++inner) {
                const utwobyte staff = byStaves ? outer : inner;
                std::vector<utwobyte> measures{byStaves ? inner : outer};
                // The same place in the system before, then this measure again.
                if (walk == Walk::kToAndFro && inner > 4) {
                    measures.insert(measures.end(), {static_cast<utwobyte>(inner - 4), inner});
                }
                for (const utwobyte measure : measures) {
                    EXPECT_EQ(FinPIMetricsCache::IsInstShownInPageView(Doc(), staff, measure) != 0,
                              alone[staff][measure])
                        << "staff " << staff << " measure " << measure << " walk " << static_cast<int>(walk);
                }
            }
        }
    }
    EXPECT_EQ(Pending(), nullptr);
}

// A staff found shown in a system is no longer shown there after a write that takes it out of the system or
// out of the extraction, with or without a reset of the caches: the answer a fresh question gives.
TEST_F(FinPIMetricsCacheWalkTest, AWriteBetweenTwoPageViewQuestionsGivesTheNewAnswer) {
    struct Case {
        const char* write;
        void (*change)();
        bool reset;
    };
    const Case cases[] = {
        {"the system loses the staff", [] { RemoveFromSystem(2, 1); }, false},
        {"the system loses the staff", [] { RemoveFromSystem(2, 1); }, true},
        {"the extraction is a list without the staff", [] { SetExtractionList(1); }, false},
        {"the extraction is a list without the staff", [] { SetExtractionList(1); }, true},
    };
    for (const Case& c : cases) {
        NewWalkedDocument();
        // Staff 2 is left out of system 1 too.
        RemoveFromSystem(1, 2);
        bool asked = false;
        {
            const FinPIHostAnswers::Step step;
            ASSERT_TRUE(FinPIMetricsCache::IsInstShownInPageView(Doc(), 1, 5)) << c.write;
            ASSERT_TRUE(FinPIMetricsCache::IsInstShownInPageView(Doc(), 2, 5)) << c.write;
            c.change();
            if (c.reset) {
                FinPIMetricsCache::InitCache();
            }
            asked = FinPIMetricsCache::IsInstShownInPageView(Doc(), 1, 6) != 0 &&
                    FinPIMetricsCache::IsInstShownInPageView(Doc(), 2, 6) != 0;
        }
        FinPIMetricsCache::InitCache();
        EXPECT_FALSE(asked) << c.write << ", reset " << c.reset;
        EXPECT_EQ(asked, FinPIMetricsCache::IsInstShownInPageView(Doc(), 1, 6) != 0 &&
                             FinPIMetricsCache::IsInstShownInPageView(Doc(), 2, 6) != 0)
            << c.write << ", reset " << c.reset;
    }
    EXPECT_EQ(Pending(), nullptr);
}

// A staff found shown in one system and then in the next is no longer shown in the first after a write that
// takes it out of that system: the answer a fresh question gives.
TEST_F(FinPIMetricsCacheWalkTest, AWriteToTheSystemShownBeforeTheLastGivesTheNewAnswer) {
    bool asked = false;
    {
        const FinPIHostAnswers::Step step;
        ASSERT_TRUE(FinPIMetricsCache::IsInstShownInPageView(Doc(), 1, 2));
        ASSERT_TRUE(FinPIMetricsCache::IsInstShownInPageView(Doc(), 1, 6));
        ASSERT_TRUE(FinPIMetricsCache::IsInstShownInPageView(Doc(), 1, 3));
        RemoveFromSystem(1, 1);
        asked = FinPIMetricsCache::IsInstShownInPageView(Doc(), 1, 3) != 0;
    }
    FinPIMetricsCache::InitCache();
    EXPECT_FALSE(asked);
    EXPECT_EQ(asked, FinPIMetricsCache::IsInstShownInPageView(Doc(), 1, 3) != 0);
    EXPECT_EQ(Pending(), nullptr);
}

// Inside a step the extraction's list and its staves outlast a reset of the caches: the preferences are not
// read again, so a failing read goes unnoticed. Outside a step the reset drops them.
TEST_F(FinPIMetricsCacheTest, InsideAStepTheExtractionsAnswersOutlastAResetOfTheCaches) {
    SetExtractionList(1);
    const short doc = static_cast<short>(m_doc);
    {
        const FinPIHostAnswers::Step step;
        EXPECT_TRUE(FinPIMetricsCache::IsInstInSpecPartExtraction(doc, 1));
        FinPIMetricsCache::InitCache();
        FXSim_FailCall("FX_LoadEData", 0, EDTMiscDocPrefs_TAG, 0);
        EXPECT_TRUE(FinPIMetricsCache::IsInstInSpecPartExtraction(doc, 2));
        EXPECT_EQ(FinPIMetricsCache::SpecPartExtractionCmper(doc), 1);
        EXPECT_EQ(Pending(), nullptr);
    }
    FinPIMetricsCache::InitCache();
    EXPECT_EQ(FinPIMetricsCache::SpecPartExtractionCmper(doc), 0xFFFF);
    EXPECT_NE(dynamic_cast<const FinPILoadEDataFailed*>(Pending()), nullptr);
    ClearPending();
}

// A write of the extraction's list, or of the preferences that name the list, between two questions in a
// step gives the new answer, with or without a reset of the caches between.
TEST_F(FinPIMetricsCacheTest, AWriteBetweenTwoExtractionQuestionsGivesTheNewAnswer) {
    struct Case {
        const char* write;
        void (*change)();
        bool reset;
    };
    const Case cases[] = {
        {"the list loses the staff", [] { RemoveFromSystem(1, 2); }, false},
        {"the list loses the staff", [] { RemoveFromSystem(1, 2); }, true},
        {"the preferences name a list without the staff", [] { SetExtractionList(2); }, false},
        {"the preferences name a list without the staff", [] { SetExtractionList(2); }, true},
    };
    for (const Case& c : cases) {
        const utwobyte document = NewDocument(2, 8);
        ASSERT_TRUE(FXBinding::SetCurrentViriziDocument(document));
        const short doc = static_cast<short>(document);
        RemoveFromSystem(2, 2);
        SetExtractionList(1);
        const FinPIHostAnswers::Step step;
        EXPECT_TRUE(FinPIMetricsCache::IsInstInSpecPartExtraction(doc, 2)) << c.write;
        c.change();
        if (c.reset) {
            FinPIMetricsCache::InitCache();
        }
        EXPECT_FALSE(FinPIMetricsCache::IsInstInSpecPartExtraction(doc, 2))
            << c.write << ", reset " << c.reset;
        EXPECT_TRUE(FinPIMetricsCache::IsInstInSpecPartExtraction(doc, 1))
            << c.write << ", reset " << c.reset;
    }
    EXPECT_EQ(Pending(), nullptr);
}

TEST_F(FinPIMetricsCacheTest, QuestionsAboutAnotherDocumentLeaveTheCurrentOneCurrent) {
    const utwobyte other = NewDocument(1, 4);
    RemoveFromSystem(1, 1);
    ASSERT_TRUE(FXBinding::SetCurrentViriziDocument(m_doc));
    EXPECT_TRUE(FinPIMetricsCache::IsInstOptimizedOut(static_cast<short>(other), 1, 1));
    EXPECT_FALSE(FinPIMetricsCache::IsInstOptimizedOut(static_cast<short>(m_doc), 1, 1));
    EXPECT_FALSE(FinPIMetricsCache::IsInstInSpecPartExtraction(static_cast<short>(other), 2));
    EXPECT_EQ(FXBinding::GetCurrentViriziDocument(), m_doc);
}

// A plug-in without settings, only to run the start of the run cycle.
class Probe : public FinPI {
public:
    Probe() : FinPI(nullptr, 20000, 0) {}
    twobyte ConfigDataSize() const override { return 0; }
    void* ConfigData() const override { return nullptr; }
    const eUniChar16* PlugInName() const override { return u"Probe"; }
};

TEST_F(FinPIMetricsCacheTest, EveryRunStartsWithEmptyCaches) {
    SetFrame(1, 1, 0, {Note(1024)});
    const FinPITGFPtr frame(1, 1, 0, 0);
    FinPIMetricsCache::PutMeasMetInCache(frame, Measure(480));
    EMeasureMetrics mm{};
    ASSERT_TRUE(FinPIMetricsCache::GetMeasMetFromCache(frame, mm));
    EREGION document = Region(1, 1, 2, 8);
    Probe probe;
    ASSERT_TRUE(probe.CheckInitialConditions(nullptr, &document));
    EXPECT_FALSE(FinPIMetricsCache::GetMeasMetFromCache(frame, mm));
}

}  // namespace
