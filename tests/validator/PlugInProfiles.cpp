#include "PlugInProfiles.h"

#include <algorithm>

#include "FinPIUtil.h"
#include "ValidatorCase.h"

namespace {

// Check boxes: 0 or 1.
std::vector<FieldRange> Boxes(std::vector<FieldRange> fields, const std::vector<std::size_t>& boxes) {
    for (const std::size_t offset : boxes) {
        fields.push_back({offset, 0, 1, false});
    }
    return fields;
}

// Mirabec's pop-up entry of the tie group while every group the newest host supports is shown.
constexpr const char* kMirabecTieEntry = "35";

// Mirabec copies from the second score and pastes into the case's: the tie group alone, every group
// shown (Paste All), or every group copied and the tie group pasted.
std::vector<std::string> MirabecActions(const ValidatorCase& c) {
    const std::uint64_t mode = c.seed % 3;
    std::vector<std::string> actions{"score 2"};
    if (mode != 1) {
        actions.push_back(std::string("choose 20200 6 ") + kMirabecTieEntry);
    }
    actions.push_back(mode == 0 ? "click 20200 3" : "click 20200 12");
    actions.push_back("score 1");
    actions.push_back(mode == 1 ? "click 20200 13" : "click 20200 4");
    return actions;
}

std::vector<PlugInProfile> MakeProfiles() {
    PlugInProfile yarvex;
    yarvex.name = "Yarvex";
    yarvex.needsSelection = true;
    yarvex.confined = true;
    yarvex.repeatable = true;

    PlugInProfile zelbrin;
    zelbrin.name = "Zelbrin";
    zelbrin.dialog = 20006;
    zelbrin.resetsAnswers = 7;
    zelbrin.changesNothing = true;

    PlugInProfile pardune;
    pardune.name = "Pardune";
    pardune.window = 20300;
    pardune.confined = true;
    pardune.settingsNumber = 20300;
    pardune.recordBytes = 144;
    pardune.fields = Boxes({{10, 1, 3, false},
                            {16, 1, 3, false},
                            {20, 1, 3, false},
                            {22, 1, 3, false},
                            {24, 1, 8, false},
                            {32, 1, 6, false},
                            {92, 1, 4, false},
                            {98, 1, 3, false},
                            {116, 0, 2, false},
                            {120, -24, 24, false},
                            {126, 0, 2, false},
                            {134, 1, 4, false}},
                           {2,  4,  6,  8,  12,  14,  18,  26,  28,  30,  82,  84,  86,
                            88, 90, 94, 96, 100, 102, 104, 106, 118, 128, 130, 132, 136});
    pardune.zeroed = {138, 140, 142};
    pardune.subDialogs = {{40, 20301, 82}, {15, 20302, 132}};

    PlugInProfile lusketh;
    lusketh.name = "Lusketh";
    lusketh.window = 20400;
    lusketh.confined = true;
    lusketh.settingsNumber = 20400;
    lusketh.recordBytes = 90;
    lusketh.fields =
        Boxes({{20, 0, 3, true},
               {42, 0, 1, true},
               {46, 1, 4, true},
               {50, 0, 1, true},
               {52, 1, 4, false},
               {66, 0, 89, true}},
              {2, 4, 6, 10, 14, 18, 24, 26, 30, 34, 38, 40, 44, 48, 60, 62, 64, 68, 70, 74, 76, 78, 80, 82});
    lusketh.zeroed = {88};
    lusketh.subDialogs = {{25, 20401, 0}};
    lusketh.unhandledTupletNotice = 20409;

    PlugInProfile tosquel;
    tosquel.name = "Tosquel";
    tosquel.window = 20900;
    tosquel.confined = true;
    tosquel.repeatable = true;
    tosquel.asksForCheck = true;
    tosquel.settingsNumber = 20900;
    tosquel.recordBytes = 30;
    tosquel.fields = Boxes({{6, 0, 3, true}}, {8, 12, 18, 22});
    tosquel.zeroed = {24, 26, 28};
    tosquel.hasInverse = true;
    // Removing a join leaves the stems that unifying the halves froze (word 18) as they are, and a join over
    // a system break sets its reach in a beam extension the user made.
    tosquel.inverse = {6, 0, 1, 18, true};
    tosquel.repeatMode = {6, 0, 0};
    // Joining barline by barline from the last (word 22), a copy made at a barline joins the group after
    // the barline before it, whose stems unifying the halves (word 18) then freezes, the copy's with them.
    // A second run finds that group frozen, so leaves it alone, and the copy it makes again stays free.
    tosquel.copyStemsFreeWith = {18, 22};

    // Its rests reach past the selection (a rest cut back before it, or made again after it).
    PlugInProfile drumbrel;
    drumbrel.name = "Drumbrel";
    drumbrel.needsSelection = true;
    drumbrel.repeatable = true;

    PlugInProfile corvaly;
    corvaly.name = "Corvaly";
    corvaly.window = 21000;
    // Corvaly asks no question about the whole document: each case gives it a selection, which it does
    // not look at.
    corvaly.needsSelection = true;
    corvaly.settingsNumber = 21000;
    corvaly.recordBytes = 66;
    // All pages (word 44) of the document the case opens; parts and other documents stay out.
    corvaly.fields =
        Boxes({{14, 0, 1, false}, {44, 1, 1, false}}, {2, 16, 20, 24, 28, 32, 34, 36, 42, 52, 54, 56});
    corvaly.zeroed = {50};

    // Quintar adds pages after the last; it looks at no selection and asks nothing.
    PlugInProfile quintar;
    quintar.name = "Quintar";
    quintar.window = 21300;
    quintar.asksWholeDocument = false;
    // Its page texts that run past the old last page end there, and those that start after it go.
    quintar.pageTexts = true;
    quintar.settingsNumber = 21300;
    quintar.recordBytes = 12;
    // Pages to add (none or fewer too), a multiple of four instead, orphaned pages deleted first.
    quintar.fields = Boxes({{2, -2, 6, false}}, {4, 10});
    quintar.zeroed = {6, 8};

    // The case's score is the source of the copy; with all open documents (word 4) its texts go into the
    // other score, and without them into itself, where the texts it holds already are replaced.
    PlugInProfile embrisk;
    embrisk.name = "Embrisk";
    embrisk.window = 21500;
    // It asks no question about the whole document: each case gives it a selection, whose pages are the
    // source pages of single-page texts.
    embrisk.needsSelection = true;
    embrisk.pageTexts = true;
    embrisk.otherScore = true;
    embrisk.settingsNumber = 21500;
    embrisk.recordBytes = 30;
    embrisk.fields =
        Boxes({{14, 0, 3, false}, {16, 0, 3, false}, {20, 0, 3, false}}, {4, 10, 12, 18, 22, 24, 26, 28});
    embrisk.zeroed = {2};

    // Its first item flags the first measure of the selection's system, or asks before flagging an
    // earlier one.
    PlugInProfile vesselor;
    vesselor.name = "Vesselor";
    vesselor.needsSelection = true;
    vesselor.asksInsideSystem = true;
    vesselor.repeatable = true;
    // The case's selection is the source, tiled over the whole score by Go; a second Go finds what the
    // first wrote. Measure smart shapes (word 20) are left out: this build cannot copy them yet.
    PlugInProfile grelvin;
    grelvin.name = "Grelvin";
    grelvin.window = 20500;
    grelvin.needsSelection = true;
    grelvin.asksWholeDocument = false;
    grelvin.targetsWholeScore = true;
    grelvin.repeatable = true;
    grelvin.settingsNumber = 20500;
    grelvin.recordBytes = 84;
    grelvin.fields = Boxes({{26, -64, 1024, false}},
                           {6,  8,  10, 12, 14, 16, 18, 24, 28, 30, 32, 34, 36, 38, 40, 42, 44, 46,
                            48, 50, 52, 54, 56, 58, 60, 62, 64, 66, 68, 70, 72, 74, 76, 78, 80, 82});
    grelvin.zeroed = {2, 4, 20, 22};
    grelvin.subDialogs = {{21, 20502, 28}, {19, 20503, 56}};
    // Its dialog's OK writes the scroll view's set 8 from the case's selection (the whole score without
    // one); the score's window shows page view, so no view is switched. A second run writes the same set.
    PlugInProfile nolvatch;
    nolvatch.name = "Nolvatch";
    nolvatch.dialog = 20700;
    nolvatch.asksWholeDocument = false;
    nolvatch.repeatable = true;
    // Copies groups of settings out of the second score into the settings store and pastes them into the
    // case's score; a second run pastes the same again.
    PlugInProfile mirabec;
    mirabec.name = "Mirabec";
    mirabec.window = 20200;
    mirabec.closeItem = 1;
    mirabec.asksWholeDocument = false;
    mirabec.otherScore = true;
    mirabec.repeatable = true;
    mirabec.settingsNumber = 20200;
    mirabec.recordBytes = 42;
    mirabec.sizeOffset = 2;
    mirabec.fields = {{0, 0, 47, true}, {4, 0, 1, true}};
    mirabec.zeroed = {4};
    mirabec.windowActions = &MirabecActions;
    // The note after a paste of font options, which only some scores hold.
    mirabec.hiddenNotice = 20206;
    return {yarvex,  zelbrin, pardune,  lusketh, tosquel,  drumbrel, corvaly,
            quintar, embrisk, vesselor, grelvin, nolvatch, mirabec};
}

}  // namespace

const std::vector<PlugInProfile>& PlugInProfiles() {
    static const std::vector<PlugInProfile> profiles = MakeProfiles();
    return profiles;
}

const PlugInProfile* FindProfile(const std::string& name) {
    const auto& profiles = PlugInProfiles();
    const auto found = std::find_if(profiles.begin(), profiles.end(),
                                    [&](const PlugInProfile& p) { return p.name == name; });
    return found == profiles.end() ? nullptr : &*found;
}

std::string SettingsKey(const PlugInProfile& profile) {
    return FinPIUtil::PREFKEY_NAME('QLCF', profile.settingsNumber, profile.name);
}
