/*
 * Checks that score files round-trip through the engine: a document that is saved and opened again
 * dumps the same, and an opened file saves back to identical bytes. Each check works in its own
 * temporary folder, which is removed when the check ends. Both entry points put back the current
 * document that was current on entry.
 */
#include "ScoreRoundTrip.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "FXFunctions.h"
#include "FXSim.h"

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
    std::ifstream stream(path, std::ios::binary);
    // A missing file reads as an empty string, so a failed save shows up as a byte mismatch.
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// A folder of its own for each check, removed with its files.
class CheckFolder {
public:
    CheckFolder() {
        // The process id and the counter together keep folder names apart within a run and between
        // running test processes. A leftover folder of the same name is removed first.
        static int checks = 0;
        m_path = fs::temp_directory_path() /
                 ("fxscore-round-trip-" + std::to_string(::getpid()) + "-" + std::to_string(++checks));
        fs::remove_all(m_path);
        fs::create_directories(m_path);
    }
    ~CheckFolder() {
        // Removal errors are ignored, so the destructor never throws.
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    CheckFolder(const CheckFolder&) = delete;
    CheckFolder& operator=(const CheckFolder&) = delete;

    std::string File(const char* name) const { return (m_path / name).string(); }

private:
    fs::path m_path;
};

// Opens the file and saves the opened document to again; the opened document, which is closed again.
utwobyte OpenAndSave(const std::string& path, const std::string& again) {
    const utwobyte opened = FXSim_OpenScore(path.c_str());
    // A failed open is a non-fatal failure and returns 0, which the callers take to mean there is
    // nothing to close.
    EXPECT_NE(opened, 0) << FXSim_LastError();
    if (opened != 0) {
        EXPECT_NE(FXSim_SaveScore(opened, again.c_str()), 0) << FXSim_LastError();
        EXPECT_EQ(Bytes(again), Bytes(path)) << path << " saves differently once opened";
    }
    return opened;
}

}  // namespace

void ExpectScoreRoundTrips(utwobyte document) {
    const utwobyte current = FX_GetCurrentViriziDocument(FX_INTERFACE_VERSION);
    CheckFolder folder;
    const std::string saved = folder.File("saved.json");
    ASSERT_NE(FXSim_SaveScore(document, saved.c_str()), 0) << FXSim_LastError();
    const utwobyte opened = OpenAndSave(saved, folder.File("again.json"));
    if (opened != 0) {
        // The full dumps are compared, entry numbers included, so the opened document must keep
        // the saved numbering.
        EXPECT_EQ(std::string(FXSim_DumpDocument(opened)), std::string(FXSim_DumpDocument(document)))
            << "the opened document differs from the saved one";
        FXSim_CloseDocument(opened);
    }
    FX_SetCurrentViriziDocument(current, FX_INTERFACE_VERSION);
}

void ExpectFileRoundTrips(const std::string& path) {
    const utwobyte current = FX_GetCurrentViriziDocument(FX_INTERFACE_VERSION);
    CheckFolder folder;
    if (const utwobyte opened = OpenAndSave(path, folder.File("again.json"))) {
        FXSim_CloseDocument(opened);
    }
    FX_SetCurrentViriziDocument(current, FX_INTERFACE_VERSION);
}
