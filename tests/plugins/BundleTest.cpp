/*
 * Implements the host fixture: an engine reset, a preferences folder for each test, loading and
 * starting a bundle, UTF-8 conversion and editing the measurement unit.
 */
#include "BundleTest.h"

#include <filesystem>

#include "FXFunctions.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "platform/TestControls.h"
#include "platform/TextEncoding.h"

void BundleTest::SetUp() {
    FXSim_Reset();
    platform::testing::resetAll();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto prefs =
        std::filesystem::path(::testing::TempDir()) / "bundle-prefs" / test->test_suite_name() / test->name();
    std::filesystem::remove_all(prefs);
    platform::testing::setPreferencesRoot(prefs.string());
}

std::unique_ptr<LoadedBundle> BundleTest::Start(const std::string& name, ufourbyte hostVersion) {
    FXSim_SetHostVersion(hostVersion);
    std::string error;
    auto bundle = LoadedBundle::Load(ResolveBundle(name, FX_BUNDLE_DIR), error);
    // A failed load fails the test, but the null bundle is still returned.
    EXPECT_NE(bundle, nullptr) << error;
    if (bundle && !bundle->Start(hostVersion, error)) {
        ADD_FAILURE() << error;
        return nullptr;
    }
    return bundle;
}

std::string BundleTest::Utf8(const std::u16string& text) {
    return platform::text::toUtf8(text).value_or("?");
}

void BundleTest::SetMeasurementUnit(twobyte unit) {
    EDTGeneralPrefs2008 prefs{};
    EDataID id{};
    ufourbyte size = sizeof prefs;
    // Loads the stored record and writes it back with only the unit changed.
    ASSERT_TRUE(FX_LoadEData(EDTGeneralPrefs2008_TAG, &id, &prefs, &size, EDTGeneralPrefs2008_VERSION));
    prefs.measurementUnit = unit;
    ASSERT_TRUE(
        FX_SaveEData(EDTGeneralPrefs2008_TAG, &id, &prefs, sizeof prefs, EDTGeneralPrefs2008_VERSION));
}
