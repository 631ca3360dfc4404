#include "PlugInCases.h"

#include <fstream>
#include <sstream>
#include <string_view>

#include "ActionScript.h"
#include "FXSim.h"
#include "GeneratedScore.h"
#include "PageTexts.h"
#include "RepeatedExample.h"

#ifndef FX_BUNDLE_DIR
#error "FX_BUNDLE_DIR names the folder of the built bundles"
#endif
#ifndef FX_EXAMPLES_DIR
#error "FX_EXAMPLES_DIR names the folder of the example scores"
#endif
#ifndef FX_FXHOST
#error "FX_FXHOST names the built fxhost"
#endif

namespace {

std::string Example(const char* name) {
    return std::string(FX_EXAMPLES_DIR) + "/" + name;
}

std::string WithLast(std::string text, twobyte measures) {
    constexpr std::string_view kLast = "$LAST";
    for (auto at = text.find(kLast); at != std::string::npos; at = text.find(kLast, at)) {
        text.replace(at, kLast.size(), std::to_string(measures));
    }
    return text;
}

// The output of a score other than the generated one: beside the generated score's, named after it.
std::string OtherOutput(const std::string& output, const char* example) {
    const std::string stem = std::string(example).substr(0, std::string_view(example).rfind('.'));
    const auto slash = output.rfind('/');
    return output.substr(0, slash == std::string::npos ? 0 : slash + 1) + stem + ".out.json";
}

}  // namespace

// Yarvex opens no window. Corvaly: every page scaled to A4 (radio 13, entry 6 of pop-up 3), Go, Close.
// Quintar: two blank pages added (box 3 off, 2 typed into box 5), Go, Close. Embrisk: the page texts of the
// current score copied onto several pages (box 7) of every other open score (box 21), Copy, Close. Vesselor:
// full staff names from measure 5 on, where the second system starts (no question asked). Drumbrel: one
// multimeasure rest over the third measure to the last. Pardune: every staff position and ties outside the
// staff let through (pop-up 9, box 11), every tie frozen under (box 31, pop-up 32), the tie ends at system
// breaks ticked (box 40, off and on, which opens dialog 20301: notes without an alteration too, box 6, OK),
// Go, Close. Lusketh and Tosquel: the examples' scripts (the tuplets placed with an extra offset; beams
// joined over every barline). Grelvin: the first two measures captured, every kind chosen (item 24), the rest
// of the score selected, Go, Close. Nolvatch: the staves with notes in the selection (button 5) become set 2,
// shown without a zoom, OK. Mirabec: Copy All of the score's groups, Paste All of them back into it, Close.
const std::vector<PlugInCase>& PlugInCases() {
    static const std::vector<PlugInCase> cases{
        {.plugIn = "Yarvex", .example = nullptr},
        {.plugIn = "Corvaly",
         .example = nullptr,
         .actions = "set 21000 13 on\nchoose 21000 3 6\nclick 21000 1\nclick 21000 2\n",
         .measures = "",
         .pageTexts = true},
        {.plugIn = "Quintar",
         .example = nullptr,
         .actions = "set 21300 3 off\ntype 21300 5 2\nclick 21300 1\nclick 21300 2\n",
         .measures = "",
         .pageTexts = true},
        {.plugIn = "Embrisk",
         .example = "piano-minuet.json",
         .actions = "set 21500 7 on\nset 21500 21 on\nclick 21500 1\nclick 21500 2\n",
         .measures = "",
         .current = "evening-song-titles.json"},
        {.plugIn = "Vesselor", .example = "string-quartet.json", .measures = "5-$LAST"},
        {.plugIn = "Drumbrel", .example = "rests-and-numbers.json", .measures = "3-$LAST", .staves = "1"},
        {.plugIn = "Pardune",
         .example = "tied-chorale.json",
         .actions =
             "choose 20300 9 1\nset 20300 11 off\nset 20300 31 on\nchoose 20300 32 3\nset 20300 40 off\n"
             "set 20300 40 on\nset 20301 6 on\nclick 20301 1\nclick 20300 1\nclick 20300 2\n"},
        {.plugIn = "Lusketh", .example = "tuplets.json", .scriptFile = "lusketh-tuplets.script"},
        {.plugIn = "Tosquel", .example = "barline-beams.json", .scriptFile = "tosquel-join.script"},
        {.plugIn = "Grelvin",
         .example = "tuplets.json",
         .actions = "click 20500 24\nselect 1 3-$LAST\nclick 20500 1\nclick 20500 2\n",
         .measures = "1-2"},
        {.plugIn = "Nolvatch",
         .example = "wind-quintet.json",
         .actions = "click 20700 5\ntype 20700 14 2\nset 20700 15 off\nclick 20700 1\n"},
        {.plugIn = "Mirabec",
         .example = "tied-chorale.json",
         .actions = "click 20200 12\nclick 20200 13\nclick 20200 1\n"},
    };
    return cases;
}

const PlugInCase* FindPlugInCase(const std::string& plugIn) {
    for (const PlugInCase& candidate : PlugInCases()) {
        if (plugIn == candidate.plugIn) {
            return &candidate;
        }
    }
    return nullptr;
}

const std::vector<twobyte>& CaseMeasures() {
    static const std::vector<twobyte> measures{100, 1000, 4000};
    return measures;
}

std::string CaseScoreName(const PlugInCase& plugIn, twobyte measures) {
    return std::string(plugIn.plugIn) + "-" + std::to_string(measures) + ".json";
}

bool WriteCaseScore(const PlugInCase& plugIn, twobyte measures, const std::string& path, std::string& error) {
    FXSim_Reset();
    if (plugIn.example != nullptr) {
        return WriteRepeatedExample(Example(plugIn.example), kCaseStaves, measures, path, error);
    }
    const utwobyte document = GenerateScore(kCaseStaves, measures);
    if (plugIn.pageTexts) {
        PutPageTexts(static_cast<twobyte>((measures + kMeasuresPerPage - 1) / kMeasuresPerPage));
    }
    const bool saved = FXSim_SaveScore(document, path.c_str()) != 0;
    if (!saved) {
        error = path + ": " + FXSim_LastError();
    }
    FXSim_Reset();
    return saved;
}

std::optional<std::vector<std::string>> CaseCommand(const PlugInCase& plugIn, twobyte measures,
                                                    const std::string& score, const std::string& output,
                                                    std::string& error) {
    std::vector<std::string> command{FX_FXHOST, "--bundles", FX_BUNDLE_DIR, "run", plugIn.plugIn};
    std::vector<std::string> outputs;
    if (plugIn.current != nullptr) {
        command.push_back(Example(plugIn.current));
        outputs.push_back(OtherOutput(output, plugIn.current));
    }
    command.push_back(score);
    outputs.push_back(output);
    if (plugIn.item != 0) {
        command.insert(command.end(), {"--item", std::to_string(plugIn.item)});
    }
    if (*plugIn.measures != '\0') {
        command.insert(command.end(), {"--measures", WithLast(plugIn.measures, measures)});
    }
    if (*plugIn.staves != '\0') {
        command.insert(command.end(), {"--staves", plugIn.staves});
    }
    if (plugIn.scriptFile != nullptr) {
        // The script is read here too, so that a script fxhost would refuse is found before the run.
        std::ifstream script(Example(plugIn.scriptFile));
        if (!ParseActionScript(script, error)) {
            error = std::string(plugIn.scriptFile) + ": " + error;
            return std::nullopt;
        }
        command.insert(command.end(), {"--script", Example(plugIn.scriptFile)});
    }
    std::istringstream lines(WithLast(plugIn.actions, measures));
    for (std::string line; std::getline(lines, line);) {
        if (!ParseActionLine(line, error)) {
            error = "\"" + line + "\": " + error;
            return std::nullopt;
        }
        command.insert(command.end(), {"--do", line});
    }
    for (const std::string& path : outputs) {
        command.insert(command.end(), {"-o", path});
    }
    command.push_back("--timings");
    return command;
}
