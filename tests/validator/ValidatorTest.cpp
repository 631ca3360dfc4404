// The suite validator: every bundle loaded, started, listed and stopped over and over, interleaved with the
// others; then, plug-in by plug-in, its settings record read from every stored length and from random
// bytes, and random cases run through its bundle as fxhost runs them (ValidatorCase.h). Options after
// GoogleTest's own: --seed S (the first case's seed), --cases N and --seconds S (per plug-in),
// --case-seconds S (a longer case is a hang), --plug-in NAME, --folder DIR (failing cases' files) and
// --keep-going 1 (every case runs, not stopping at the first that fails).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "EngineFailures.h"
#include "FXSim.h"
#include "FinPIUtil.h"
#include "LoadedBundle.h"
#include "RunCommand.h"
#include "StepQueue.h"
#include "ValidatorCase.h"
#include "platform/Events.h"
#include "platform/Preferences.h"
#include "platform/TestControls.h"

namespace {

using case_names::PrintTo;
namespace fs = std::filesystem;

// Points the platform preferences at a folder of their own under GoogleTest's temporary directory,
// emptied first, so each test starts with no settings left by an earlier run under the same name.
void UseFreshPreferences(const std::string& name) {
    const fs::path folder = fs::path(::testing::TempDir()) / "validator-prefs" / name;
    fs::remove_all(folder);
    platform::testing::setPreferencesRoot(folder.string());
}

// Loads the bundle and starts it. A failed load or start is reported as a non-fatal test failure
// and yields null, so callers must check the result before using it.
std::unique_ptr<LoadedBundle> StartBundle(const std::string& path) {
    std::string error;
    auto bundle = LoadedBundle::Load(path, error);
    EXPECT_NE(bundle, nullptr) << error;
    if (bundle && !bundle->Start(0x11000000, error)) {
        ADD_FAILURE() << error;
        return nullptr;
    }
    return bundle;
}

// ---- Every bundle's life cycle ----

// One step of a bundle's life, in order; the bundles' steps are interleaved at random.
enum class Step { kLoad, kStart, kEnumerate, kStatus, kTerminate, kUnload, kDone };

// One bundle's progress through the Step sequence in the interleaved lifecycle test; items holds
// the menu texts of its latest enumeration, which the status step reads by index.
struct BundleLife {
    std::string path;
    std::unique_ptr<LoadedBundle> bundle;
    Step next = Step::kLoad;
    std::vector<std::u16string> items;
};

// Performs the bundle's next step, then advances to the one after it. An ASSERT here returns from
// this function only, so the caller wraps the call in ASSERT_NO_FATAL_FAILURE to end the test as
// well.
void TakeStep(BundleLife& life, std::map<std::string, std::vector<std::u16string>>& listings) {
    switch (life.next) {
        case Step::kLoad: {
            std::string error;
            life.bundle = LoadedBundle::Load(life.path, error);
            ASSERT_NE(life.bundle, nullptr) << error;
            break;
        }
        case Step::kStart: {
            std::string error;
            ASSERT_TRUE(life.bundle->Start(0x11000000, error)) << error;
            break;
        }
        case Step::kEnumerate: {
            life.items.clear();
            for (const MenuItem& item : life.bundle->Enumerate()) {
                life.items.push_back(item.menuText);
            }
            EXPECT_FALSE(life.items.empty()) << life.path;
            // try_emplace stores a path's listing only at its first enumeration; in later rounds
            // first is false and the stored listing must match the new one exactly.
            auto [listed, first] = listings.try_emplace(life.path, life.items);
            EXPECT_TRUE(first || listed->second == life.items)
                << life.path << " lists other items than before";
            break;
        }
        case Step::kStatus:
            // Every listed item's status is asked for its effect on the bundle alone; the answers
            // are not checked.
            for (std::size_t item = 0; item < life.items.size(); ++item) {
                life.bundle->IsEnabled(static_cast<int>(item));
            }
            break;
        case Step::kTerminate:
            life.bundle->Terminate();
            break;
        case Step::kUnload:
            life.bundle.reset();
            break;
        case Step::kDone:
            break;
    }
    life.next = static_cast<Step>(static_cast<int>(life.next) + 1);
}

// Over four rounds, each bundle goes through load, start, enumerate, status, terminate and unload.
// Each time, the bundle that moves next is drawn at random from those not yet done, so the
// bundles' lives overlap in an order that the seed fixes. After every round the count of installed
// event handlers must be back at its starting value.
TEST(BundleLifecycle, EveryBundleStartsListsAndStopsAgainAndAgainAmongTheOthers) {
    EngineFailures failures;
    FXSim_Reset();
    platform::testing::resetAll();
    UseFreshPreferences("lifecycle");
    const std::vector<std::string> paths = FindBundles(FX_BUNDLE_DIR);
    // Fewer than 13 bundles found in FX_BUNDLE_DIR ends the test here.
    ASSERT_GE(paths.size(), 13u);
    const int handlers = platform::events::installedHandlerCount();
    Random random(Options().seed);
    std::map<std::string, std::vector<std::u16string>> listings;
    for (int round = 0; round < 4; ++round) {
        // Every other round with a document open and something selected.
        if (round % 2 == 1) {
            const utwobyte document = FXSim_NewDocument("Lifecycle", 2, 4);
            EREGION selection{};
            selection.start = {0, 1, 1, 0};
            selection.end = {0, 2, 2, 0x7FFFFFFF};
            FXSim_SetSelection(document, &selection);
        }
        std::vector<BundleLife> lives;
        for (const std::string& path : paths) {
            lives.emplace_back();
            lives.back().path = path;
        }
        for (;;) {
            std::vector<BundleLife*> going;
            for (BundleLife& life : lives) {
                if (life.next != Step::kDone) {
                    going.push_back(&life);
                }
            }
            if (going.empty()) {
                break;
            }
            // Picks one of the unfinished lives by index, so a bundle that has finished is never
            // stepped again.
            BundleLife& life =
                *going[static_cast<std::size_t>(Draw(random, 0, static_cast<int>(going.size()) - 1))];
            ASSERT_NO_FATAL_FAILURE(TakeStep(life, listings)) << life.path << " in round " << round;
        }
        // The simulator is reset only after this check, so handlers a bundle leaves installed
        // after unloading are counted against that round.
        EXPECT_EQ(platform::events::installedHandlerCount(), handlers) << "round " << round;
        FXSim_Reset();
    }
    // Each path has a listing only if its bundle was enumerated at least once.
    EXPECT_EQ(listings.size(), paths.size());
}

// ---- Each working plug-in ----

class PlugInTest : public ::testing::TestWithParam<PlugInProfile> {
protected:
    // With --plug-in given, every other profile is skipped. Otherwise the bundle NAME.so is loaded
    // from FX_BUNDLE_DIR and started, with the simulator, the platform state and the preferences
    // all fresh.
    void SetUp() override {
        if (!Options().plugIn.empty() && Options().plugIn != GetParam().name) {
            GTEST_SKIP() << "only " << Options().plugIn << " is validated";
        }
        FXSim_Reset();
        platform::testing::resetAll();
        UseFreshPreferences(GetParam().name);
        m_bundle = StartBundle((fs::path(FX_BUNDLE_DIR) / (std::string(GetParam().name) + ".so")).string());
        ASSERT_NE(m_bundle, nullptr);
    }
    void TearDown() override {
        // The bundle is released before the simulator is reset.
        m_bundle.reset();
        FXSim_Reset();
    }

    // Stores the bytes as the plug-in's record (none for an empty optional), opens its window over the
    // current document (a small score made when none is open) and closes it: the record it stores at close.
    std::vector<unsigned char> RecordAfterWindow(const std::optional<std::vector<unsigned char>>& stored) {
        const PlugInProfile& profile = GetParam();
        const std::string key = SettingsKey(profile);
        if (stored) {
            platform::prefs::setData(FinPIUtil::PrefsDomain(), key, stored->data(), stored->size());
        } else {
            platform::prefs::remove(FinPIUtil::PrefsDomain(), key);
        }
        // A document is made only when none is open, so the window always has one to work over.
        if (FXSim_OpenDocumentCount() == 0) {
            FXSim_NewDocument("Settings", 1, 2);
        }
        // The close click is parsed and queued before Invoke, so it is already waiting when the
        // plug-in shows its window.
        const std::string close =
            "click " + std::to_string(profile.window) + " " + std::to_string(profile.closeItem);
        std::string error;
        const auto steps = ParseActionLine(close, error);
        QueueSteps(*steps);
        m_bundle->Invoke(0, 0);
        FXSim_RunQueuedActions();
        // Windows still open are closed, every queued action must have been used, and any left
        // over are cleared so that they cannot reach the next call.
        CloseOpenWindows();
        EXPECT_EQ(FXSim_PendingActions(), 0u);
        FXSim_ClearActions();
        const auto value = platform::prefs::copyValue(FinPIUtil::PrefsDomain(), key);
        // No stored record reads as an empty vector.
        return value ? value->data : std::vector<unsigned char>{};
    }

    std::unique_ptr<LoadedBundle> m_bundle;
};

// Reads a twobyte at a byte offset in native byte order; memcpy avoids an unaligned read. The
// caller must keep offset plus two within the record, which the test makes sure of by first
// checking that the size equals recordBytes.
twobyte Word(const std::vector<unsigned char>& record, std::size_t offset) {
    twobyte word = 0;
    std::memcpy(&word, record.data() + offset, sizeof word);
    return word;
}

// For each length from zero to two past the record's size, random bytes are stored, and the window
// is opened and closed. The record saved must then be full size, hold its own size at sizeOffset,
// and keep each checked field within its range. With recordBytes 40, lengths 0 to 42 are tried,
// and the saved record is stored and read again at lengths 0, 16, 32 and 40.
TEST_P(PlugInTest, ASettingsRecordOfAnyLengthOrBytesIsReadWithinItsFieldsRanges) {
    const PlugInProfile& profile = GetParam();
    if (profile.window == 0 || profile.settingsNumber == 0) {
        GTEST_SKIP() << profile.name << " keeps no settings record of a window";
    }
    EngineFailures failures;
    Random random(Options().seed);
    for (std::size_t length = 0; length <= profile.recordBytes + 2; ++length) {
        std::vector<unsigned char> bytes(length);
        for (unsigned char& byte : bytes) {
            byte = static_cast<unsigned char>(Draw(random, 0, 255));
        }
        const std::vector<unsigned char> read = RecordAfterWindow(bytes);
        ASSERT_EQ(read.size(), profile.recordBytes) << "stored length " << length;
        EXPECT_EQ(Word(read, profile.sizeOffset), static_cast<twobyte>(profile.recordBytes))
            << "stored length " << length;
        for (const FieldRange& field : profile.fields) {
            const twobyte value = Word(read, field.offset);
            EXPECT_TRUE(!field.checked || (value >= field.first && value <= field.last))
                << "stored length " << length << ": the word at " << field.offset << " is " << value
                << ", outside " << field.first << " to " << field.last;
        }
        // Read back, the record stays as it is (looked at now and then: each look opens the window).
        if (length % 16 == 0 || length == profile.recordBytes) {
            EXPECT_EQ(RecordAfterWindow(read), read) << "stored length " << length;
        }
        // Stops at the first length with a failure, so that one bad read does not produce a
        // failure for every length after it.
        if (::testing::Test::HasFailure()) {
            break;
        }
    }
}

TEST_P(PlugInTest, RandomCasesKeepEveryPromiseOfARun) {
    const PlugInProfile& profile = GetParam();
    // The default record is read once, from a window run with nothing stored, and is given to
    // every case.
    const std::vector<unsigned char> defaults = profile.window != 0 && profile.settingsNumber != 0
                                                    ? RecordAfterWindow(std::nullopt)
                                                    : std::vector<unsigned char>{};
    const auto start = std::chrono::steady_clock::now();
    const int notices = NoticesShown();
    int cases = 0;
    int failed = 0;
    for (; cases < Options().cases; ++cases) {
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        // The time limit is checked only before each case, so a case started just under the limit
        // still runs to its end.
        if (Options().seconds > 0 && spent.count() > Options().seconds) {
            break;
        }
        // Case k draws from seed S + k, so it is the first case of a run started with --seed S+k.
        const ValidatorCase c =
            MakeCase(profile, defaults, Options().seed + static_cast<std::uint64_t>(cases));
        // Every failing case adds to failed. Without --keep-going the loop stops at the first one,
        // and cases is raised by hand because break skips the loop's increment. A failure at index
        // 2 thus prints 3 cases, 1 failed.
        if (!RunCase(profile, *m_bundle, c) && (++failed, !Options().keepGoing)) {
            ++cases;
            break;
        }
    }
    std::cout << profile.name << ": " << cases << " case(s), " << failed << " failed";
    if (profile.unhandledTupletNotice != 0) {
        // NoticesShown is a running count shared by every test; subtracting its value from the
        // start counts this plug-in's cases alone.
        std::cout << "; notice " << profile.unhandledTupletNotice << " shown in " << NoticesShown() - notices
                  << " case(s)";
    }
    std::cout << "\n";
}

// One instantiation for each profile that PlugInProfiles() returns, named by CaseLabel.
INSTANTIATE_TEST_SUITE_P(PlugIns, PlugInTest, ::testing::ValuesIn(PlugInProfiles()), CaseLabel);

// The options after GoogleTest's own; false, with the reason on stderr, for one it does not know.
bool ReadOptions(int argc, char** argv) {
    ValidatorOptions& options = Options();
    // InitGoogleTest has already removed the arguments it took, so what is left is read as name
    // and value pairs.
    options.program = fs::absolute(argv[0]).string();
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        // Every option takes a value, so a name given as the last argument is rejected.
        if (i + 1 >= argc) {
            std::cerr << "fx_validator: " << name << " needs a value\n";
            return false;
        }
        const std::string value = argv[++i];
        try {
            if (name == "--seed") {
                // Base 0 accepts the seed in decimal, in hexadecimal with 0x, or in octal with a
                // leading 0.
                options.seed = std::stoull(value, nullptr, 0);
            } else if (name == "--cases") {
                options.cases = std::stoi(value);
            } else if (name == "--seconds") {
                options.seconds = std::stod(value);
            } else if (name == "--case-seconds") {
                options.caseSeconds = static_cast<unsigned>(std::stoul(value));
            } else if (name == "--plug-in") {
                options.plugIn = value;
            } else if (name == "--keep-going") {
                // Only the value 1 turns --keep-going on; any other value turns it off.
                options.keepGoing = value == "1";
            } else if (name == "--folder") {
                options.folder = value;
            } else {
                std::cerr << "fx_validator: unknown option " << name << "\n";
                return false;
            }
        } catch (const std::exception&) {
            std::cerr << "fx_validator: " << name << " " << value << " is not a number\n";
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Unknown options or bad values exit with 2 before any test runs.
    if (!ReadOptions(argc, argv)) {
        return 2;
    }
    return RUN_ALL_TESTS();
}
