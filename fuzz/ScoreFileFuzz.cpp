// A score file of any bytes: it opens or is refused with a reason that names it, without crashing or
// waiting; what opens saves, the saved file opens again as the same document, and saving that gives the
// same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "FXSim.h"
#include "FuzzSupport.h"

namespace {

std::string FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A failure the engine reports (a plug-in's protocol fault) is not expected from opening and saving.
void ReportFailure(const char* message) {
    std::fprintf(stderr, "engine failure: %s\n", message);
    fuzz::Require(false, "opening and saving a score reports no failure");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ClearScratchFolder();
    FXSim_Reset();
    FXSim_SetFailureHandler(&ReportFailure);
    const auto path = (fuzz::ScratchFolder() / "score.json").string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    const utwobyte opened = FXSim_OpenScore(path.c_str());
    if (opened == 0) {
        fuzz::Require(std::string(FXSim_LastError()).find(path) != std::string::npos,
                      "a refusal names the file");
        return 0;
    }
    const std::string saved = (fuzz::ScratchFolder() / "saved.json").string();
    fuzz::Require(FXSim_SaveScore(opened, saved.c_str()) != 0, "an opened score saves");
    const utwobyte reopened = FXSim_OpenScore(saved.c_str());
    fuzz::Require(reopened != 0, "a saved score opens again");
    fuzz::Require(std::string(FXSim_DumpDocument(opened)) == FXSim_DumpDocument(reopened),
                  "a saved score opens as the same document");
    const std::string again = (fuzz::ScratchFolder() / "again.json").string();
    fuzz::Require(FXSim_SaveScore(reopened, again.c_str()) != 0, "a reopened score saves");
    fuzz::Require(FileBytes(saved) == FileBytes(again), "saving a reopened score gives the same bytes");
    FXSim_Reset();
    return 0;
}
