// Grelvin kind by kind: each item its settings choose, on staff 1 of measure 1, copied onto measure 3 of the
// same score and of another one (where the definitions it needs are made; score expressions and staff
// styles stay in their score), found there by a second copy that adds nothing, and cleared again.
#include <initializer_list>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "FXSimChanges.h"
#include "GrelvinTest.h"
#include "RecordIds.h"
#include "StaffStyle.h"
#include "WordsHex.h"

namespace grelvin_test {
namespace {

using case_names::PrintTo;

constexpr utwobyte kShapesPass = 0x2000;     // flags1 of a measure that smart shapes pass through
constexpr utwobyte kHasStyles = 0x1000;      // flags of a staff with style assignments
constexpr twobyte kCrescendo = 3;            // a hairpin's shape type
constexpr ufourbyte kTargetMeasure = 3;      // where the copies land
constexpr ufourbyte kTargetFirstEntry = 13;  // the first entry of measure 3: six entries a measure

// The line of every measure but the source's.
constexpr const char* kLine = "e0 e1 e2 e3 q4 q0";

// A score of one staff and four measures of line, measure 1 holding sourceLine, with more members.
std::string Score(const std::string& sourceLine, const std::string& line, const std::string& members) {
    std::string music = R"("1": ")" + sourceLine + R"(")";
    for (int measure = 2; measure <= 4; ++measure) {
        music += R"(, ")" + std::to_string(measure) + R"(": ")" + line + R"(")";
    }
    return R"({"format": "fxscore", "version": 2, "name": "Kinds", "base": {"staves": 1, "measures": 4}, )"
           R"("music": [{"staff": 1, "layer": 0, "measures": {)" +
           music + "}}]" + members + "}";
}

// A hairpin over measure 1 of staff 1 of the current document, with its measure record and flag.
void AddHairpin() {
    EDTSmartShape shape{};
    shape.shapeType = kCrescendo;
    shape.leftStaff = 1;
    shape.leftMeasure = 1;
    shape.leftValue = 0;
    shape.rightStaff = 1;
    shape.rightMeasure = 1;
    shape.rightValue = 3072;
    EDataID shapeId = OtherId(1, 0);
    ASSERT_TRUE(FX_CreateEData('O\010Sx', &shapeId, &shape, sizeof shape, EDTSmartShape_VERSION));
    EDTSmartShapeMeas measure{};
    measure.shapeNumber = static_cast<twobyte>(shapeId.other.cmper1);
    EDataID measureId = OtherId(1, 0);
    ASSERT_TRUE(FX_CreateEData(EDTSmartShapeMeas_TAG, &measureId, &measure, sizeof measure,
                               EDTSmartShapeMeas_VERSION));
    SetMeasureFlag(1, &EDTMeasureSpec2005::flags1, kShapesPass);
}

void AddSoloText() {
    AddMeasureText(1, 1, u"Solo");
}

void FlagStyledStaff() {
    EditStaff(1,
              [](EDTStaffSpec2012& staff) { staff.flags = static_cast<utwobyte>(staff.flags | kHasStyles); });
}

// What a kind's item is: the source measure's line, the other measures' line, what the score file adds
// and what the test does to the opened score.
struct Item {
    const char* sourceLine;
    const char* line;
    std::string members;
    void (*setup)();
};

// The record a copy makes on the target, as score files write its tag, with one word of its id and its
// value there; no tag: the copy changes the target's frame instead.
struct Landing {
    const char* tag;
    std::size_t idWord;
    ufourbyte idValue;
};

// A kind: the settings words that choose it, its item and where it lands; into another score, the
// definition the copy makes there (nullptr: the kind stays in its score; "": it needs none).
struct KindCase {
    const char* label;
    std::vector<std::size_t> kinds;
    Item item;
    Landing landing;
    const char* across;
};

const std::string kTextExpression =
    R"(, "expressions": {"texts": [{"number": 1, "text": "^font(Times)^size(12)pp"}], )"
    R"("placed": [{"measure": 1, "staff": 1, "definition": 1, "position": 1024}]})";
const std::string kShapeExpression =
    R"(, "expressions": {"shapes": [{"number": 1, "shape": 4}], )"
    R"("placed": [{"measure": 1, "staff": 1, "definition": 1, "position": 1024, "settings": {"flags": 8192}}]})";
// Aligned on the entry it is placed at: it tracks that entry.
const std::string kTrackingExpression =
    R"(, "expressions": {"texts": [{"number": 1, "text": "^font(Times)^size(12)sfz", )"
    R"("settings": {"alignment": 9}}], )"
    R"("placed": [{"measure": 1, "staff": 1, "definition": 1, "position": 1024}]})";
// A slur from entry 2 to entry 4, with the marks on its end entries.
const std::string kSlur =
    R"(, "smartShapes": {"shapes": [{"number": 1, "type": "slur", )"
    R"("from": {"staff": 1, "measure": 1, "entry": 2}, "to": {"staff": 1, "measure": 1, "entry": 4}}]})";
const std::string kArticulation =
    R"(, "articulationDefinitions": [{"definition": 1, "main": {"character": 62, "font": 1}}], )"
    R"("articulations": [{"staff": 1, "measure": 1, "entry": 2, "definition": 1}])";
// The holder of staff 1 in measure 1 names clef list 100: treble, then bass from beat 3.
const std::string kClefChange =
    R"(, "records": [{"tag": "SDGF", "id": {"cmper1": 1, "cmper2": 1, "inci": 0}, "hex": ")" +
    WordsHex({100, 0x0400, 0}) + R"("}, {"tag": "otCE", "id": {"cmper1": 100, "inci": 0}, "hex": ")" +
    WordsHex({0, 0, 0, 0, 0, 0}) + R"("}, {"tag": "otCE", "id": {"cmper1": 100, "inci": 1}, "hex": ")" +
    WordsHex({3, 2048, 0, 75, 0, 0}) + R"("}])";
const std::string kStaffStyle =
    R"(, "styles": [{"style": 1, "name": "Slashes"}], )"
    R"("styleAssignments": [{"staff": 1, "style": 1, "from": [1, 0], "to": [1, "end"]}])";
// Entry 5 (the first quarter) holds a stem alteration, a notehead's and an accidental's.
const std::string kStemAlteration =
    R"(, "records": [{"tag": "edST", "id": {"entryNumber": 5, "inci": 0}, "hex": ")" +
    WordsHex({24, -24, 0, 0, 0}) + R"("}])";
const std::string kAccidental =
    R"(, "records": [{"tag": "E\\x02Ah", "id": {"entryNumber": 5, "inci": 0}, "hex": ")" +
    WordsHex({1, 80, 0, 0, 0, 0, 0, 0, 0, 0}) + R"("}])";
const std::string kNotehead =
    R"(, "records": [{"tag": "E\\x02cn", "id": {"entryNumber": 5, "inci": 0}, "hex": ")" +
    WordsHex({1, 120, 0, 0, 0, 0, 0, 0, 0, 0}) + R"("}])";
const std::string kDot = R"(, "records": [{"tag": "eddo", "id": {"entryNumber": 5, "inci": 0}, "hex": ")" +
                         WordsHex({1, 12, -6, 0, 0}) + R"("}])";

constexpr const char* kStays = nullptr;
constexpr const char* kNoDefinition = "";

const KindCase kKinds[] = {
    {"TextExpression",
     {kScoreExprs},
     {kLine, kLine, kTextExpression, nullptr},
     {"SODY", 0, kTargetMeasure},
     kStays},
    {"ShapeExpression",
     {kScoreExprs},
     {kLine, kLine, kShapeExpression, nullptr},
     {"SODY", 0, kTargetMeasure},
     kStays},
    {"TrackingExpression",
     {kTrackingExprs},
     {kLine, kLine, kTrackingExpression, nullptr},
     {"SODY", 0, kTargetMeasure},
     kStays},
    {"Hairpin", {kMeasSmartShapes}, {kLine, kLine, "", AddHairpin}, {"otMx", 0, kTargetMeasure}, "O\\x08Sx"},
    {"Slur",
     {kSmartShapeMarks},
     {"e0 e1/smartshapes e2 e3/smartshapes q4 q0", kLine, kSlur, nullptr},
     {"edEx", 0, kTargetFirstEntry + 1},
     "O\\x08Sx"},
    {"Articulation",
     {kArticulations},
     {kLine, kLine, kArticulation, nullptr},
     {"edIM", 0, kTargetFirstEntry + 1},
     "O\\x04IX"},
    {"ClefChange", {kClefs}, {kLine, kLine, kClefChange, nullptr}, {"otCE", 1, 1}, kNoDefinition},
    {"MeasureText",
     {kMeasureText},
     {kLine, kLine, "", AddSoloText},
     {"dtmt", 1, kTargetMeasure},
     kNoDefinition},
    {"StaffStyle", {kStylesOther}, {kLine, kLine, kStaffStyle, FlagStyledStaff}, {"O\\x02Sy", 0, 1}, kStays},
    {"StemAlteration",
     {kStemsBeamsGroup, 34},
     {"e0 e1 e2 e3 q4/stemdetails q0", kLine, kStemAlteration, nullptr},
     {"edST", 0, kTargetFirstEntry + 4},
     kNoDefinition},
    {"FrozenStem",
     {kStemsBeamsGroup, 48},
     {"e0 e1 e2 e3 q4/frozenstem/stemup q0", kLine, "", nullptr},
     {nullptr, 0, 0},
     kNoDefinition},
    {"Accidental",
     {kNoteAltsGroup, kAccidentals},
     {"e0 e1 e2 e3 q4#/notedetails q0", "e0 e1 e2 e3 q4# q0", kAccidental, nullptr},
     {"E\\x02Ah", 0, kTargetFirstEntry + 4},
     kNoDefinition},
    {"Notehead",
     {kNoteAltsGroup, kNoteheads},
     {"e0 e1 e2 e3 q4/notedetails q0", kLine, kNotehead, nullptr},
     {"E\\x02cn", 0, kTargetFirstEntry + 4},
     kNoDefinition},
    {"Dot",
     {kNoteAltsGroup, kDots},
     {"e0 e1 e2 e3 q.4/tiedot e0", "e0 e1 e2 e3 q.4 e0", kDot, nullptr},
     {"eddo", 0, kTargetFirstEntry + 4},
     kNoDefinition},
};

Record KindRecord(const KindCase& kind) {
    Record record = OnlyKinds({});
    for (const std::size_t word : kind.kinds) {
        record.Word(word) = 1;
    }
    return record;
}

// What changed in a document since its mark: the records made (present now, not at the mark) and those
// taken away, by tag as score files write it with their ids, and the measures whose frames changed.
struct Changes {
    struct Made {
        std::string tag;
        std::vector<ufourbyte> id;
    };
    std::vector<Made> made;
    std::vector<std::string> removed;
    std::vector<twobyte> frameMeasures;
};

Changes ChangesSinceMark(utwobyte document) {
    Changes changes;
    const FXSimChanges* list = FXSim_ChangesSinceMark(document);
    EXPECT_NE(list, nullptr) << FXSim_LastError();
    if (list == nullptr) {
        return changes;
    }
    for (std::size_t index = 0; index < list->recordCount; ++index) {
        const FXSimRecordChange& record = list->records[index];
        if (!record.before.present && record.after.present) {
            changes.made.push_back({record.tagText, {record.idValues, record.idValues + record.idWords}});
        } else if (record.before.present && !record.after.present) {
            changes.removed.push_back(record.tagText);
        }
    }
    for (std::size_t index = 0; index < list->frameCount; ++index) {
        changes.frameMeasures.push_back(list->frames[index].measure);
    }
    FXSim_ReleaseChanges(list);
    return changes;
}

bool MadeAt(const Changes& changes, const Landing& landing) {
    for (const Changes::Made& made : changes.made) {
        if (made.tag == landing.tag && landing.idWord < made.id.size() &&
            made.id[landing.idWord] == landing.idValue) {
            return true;
        }
    }
    return false;
}

bool Made(const Changes& changes, const std::string& tag) {
    for (const Changes::Made& made : changes.made) {
        if (made.tag == tag) {
            return true;
        }
    }
    return false;
}

std::string Describe(const Changes& changes) {
    std::string text = "made:";
    for (const Changes::Made& made : changes.made) {
        text += " " + made.tag + "[";
        for (const ufourbyte word : made.id) {
            text += " " + std::to_string(word);
        }
        text += " ]";
    }
    text += "; frames in measures:";
    for (const twobyte measure : changes.frameMeasures) {
        text += " " + std::to_string(measure);
    }
    return text;
}

class GrelvinKindTest : public GrelvinTest, public testing::WithParamInterface<KindCase> {
protected:
    // The score with the kind's item in measure 1, current; the plain score without it when bare.
    static utwobyte KindDocument(const KindCase& kind, bool bare) {
        const Item& item = kind.item;
        if (bare) {
            return ScoreDocument(Score(item.line, item.line, ""));
        }
        const utwobyte document = ScoreDocument(Score(item.sourceLine, item.line, item.members));
        if (document != 0 && item.setup != nullptr) {
            item.setup();
        }
        return document;
    }

    // What a copy onto measure 3 made there, checked: the kind's record, or its frame changed.
    static void ExpectCopied(const KindCase& kind, const Changes& changes) {
        if (kind.landing.tag != nullptr) {
            EXPECT_TRUE(MadeAt(changes, kind.landing)) << Describe(changes);
        } else {
            EXPECT_EQ(changes.frameMeasures, std::vector<twobyte>{static_cast<twobyte>(kTargetMeasure)})
                << Describe(changes);
        }
    }
};

TEST_P(GrelvinKindTest, IsCopiedFoundAgainAndClearedInOneScore) {
    const KindCase& kind = GetParam();
    const utwobyte document = KindDocument(kind, false);
    OpenOverSource(KindRecord(kind), document, 1, 1, 1, 1);
    const std::string before = FXSim_DumpDocument(document);
    ASSERT_TRUE(FXSim_MarkDocument(document));
    Select(document, 1, kTargetMeasure, 1, kTargetMeasure);
    Go();
    ExpectCopied(kind, ChangesSinceMark(document));
    const std::string copied = FXSim_DumpDocument(document);
    Go();
    EXPECT_EQ(std::string(FXSim_DumpDocument(document)), copied);
    Clear();
    EXPECT_EQ(std::string(FXSim_DumpDocument(document)), before);
}

TEST_P(GrelvinKindTest, IsCopiedIntoAnotherScoreOrStaysInItsOwn) {
    const KindCase& kind = GetParam();
    const utwobyte source = KindDocument(kind, false);
    OpenOverSource(KindRecord(kind), source, 1, 1, 1, 1);
    const std::string sourceBefore = FXSim_DumpDocument(source);
    const utwobyte target = KindDocument(kind, true);
    const std::string before = FXSim_DumpDocument(target);
    ASSERT_TRUE(FXSim_MarkDocument(target));
    Select(target, 1, kTargetMeasure, 1, kTargetMeasure);
    Go();
    EXPECT_EQ(std::string(FXSim_DumpDocument(source)), sourceBefore);
    if (kind.across == kStays) {
        EXPECT_EQ(std::string(FXSim_DumpDocument(target)), before);
        return;
    }
    const Changes copied = ChangesSinceMark(target);
    ExpectCopied(kind, copied);
    if (*kind.across != '\0') {
        EXPECT_TRUE(Made(copied, kind.across)) << Describe(copied);
    }
    const std::string once = FXSim_DumpDocument(target);
    Go();
    EXPECT_EQ(std::string(FXSim_DumpDocument(target)), once);
    Clear();
    const Changes cleared = ChangesSinceMark(target);
    if (kind.landing.tag != nullptr) {
        EXPECT_FALSE(MadeAt(cleared, kind.landing)) << Describe(cleared);
    } else {
        EXPECT_TRUE(cleared.frameMeasures.empty()) << Describe(cleared);
    }
    EXPECT_EQ(std::string(FXSim_DumpDocument(source)), sourceBefore);
}

INSTANTIATE_TEST_SUITE_P(Kinds, GrelvinKindTest, testing::ValuesIn(kKinds), CaseLabel);

}  // namespace
}  // namespace grelvin_test
