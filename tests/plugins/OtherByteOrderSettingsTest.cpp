// Settings a build of the other byte order wrote, met by each bundle at its start: the bundle converts
// them into this build's domain and its menu lists the saved setting as the other build stored it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "BundleTest.h"
#include "CaseNames.h"
#include "FinPIUtil.h"
#include "OtherByteOrderRecords.h"

namespace {

using case_names::PrintTo;
using OtherOrderBytes = std::vector<unsigned char>;

// One bundle's case: the label names the bundle to start and ends its record key, settingsNumber
// numbers the record key (and, plus one, the saved-setting key), and recordLength is the byte
// length NativeRecord builds.
struct OtherOrderBundleCase {
    const char* label;  // the bundle
    short settingsNumber;
    std::size_t recordLength;
};

class OtherByteOrderBundleTest : public BundleTest,
                                 public ::testing::WithParamInterface<OtherOrderBundleCase> {};

TEST_P(OtherByteOrderBundleTest, ConvertsItsSettingsAndSavedSettingAtItsStart) {
    const OtherOrderBundleCase& c = GetParam();
    const RecordForm& form = FormOf(c.settingsNumber);
    const OtherOrderBytes record = NativeRecord(form, c.recordLength);
    // The saved setting wraps a second native record of the same form and length, so checking the
    // converted saved setting covers its record bytes as well as its name.
    const OtherOrderBytes savedSetting =
        NativeSavedSetting("From the other build", 4, NativeRecord(form, c.recordLength));
    const std::string recordKey = FinPIUtil::PREFKEY_NAME('QLCF', c.settingsNumber, c.label);
    // The saved-setting key is numbered one past the record key, e.g. 20200 gives 20201; the sum
    // is an int, hence the cast back to short.
    const std::string savedKey =
        FinPIUtil::PREFKEY_NAME('QLSC', static_cast<short>(c.settingsNumber + 1), "Save Settings");
    // Both values go into the other byte order's domain before Start, because the conversion is
    // expected to happen when the bundle starts.
    StoreInOtherDomain(recordKey, OtherOrder(form, record));
    StoreInOtherDomain(savedKey, OtherOrderSavedSetting(form, savedSetting));

    auto bundle = Start(c.label);
    ASSERT_NE(bundle, nullptr);
    const auto items = bundle->Enumerate();
    // Item 0 is the bundle's own entry and item 1 the converted saved setting; both keys in this
    // build's domain must then hold the native bytes.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(Utf8(items[1].menuText), "From the other build");
    EXPECT_EQ(StoredIn(FinPIUtil::PrefsDomain(), recordKey), record);
    EXPECT_EQ(StoredIn(FinPIUtil::PrefsDomain(), savedKey), savedSetting);
    EXPECT_TRUE(IsMarkedConverted(c.settingsNumber));
}

// Nine bundles, each with its own settings number and record length; CaseLabel names each instance
// from its label.
INSTANTIATE_TEST_SUITE_P(
    Bundles, OtherByteOrderBundleTest,
    ::testing::Values(OtherOrderBundleCase{"Mirabec", 20200, 42}, OtherOrderBundleCase{"Pardune", 20300, 144},
                      OtherOrderBundleCase{"Lusketh", 20400, 90}, OtherOrderBundleCase{"Grelvin", 20500, 84},
                      OtherOrderBundleCase{"Tosquel", 20900, 30}, OtherOrderBundleCase{"Corvaly", 21000, 66},
                      OtherOrderBundleCase{"Quintar", 21300, 12}, OtherOrderBundleCase{"Embrisk", 21500, 30},
                      OtherOrderBundleCase{"Nolvatch", 21600, 1062 + 3 * 12}),
    CaseLabel);

class OtherByteOrderOnceTest : public BundleTest {};

// Quintar starts with nothing stored and lists one item; a saved setting placed in the other
// domain after that first Enumerate must stay unconverted through the second.
TEST_F(OtherByteOrderOnceTest, ABundleConvertsOnlyAtItsFirstRead) {
    const RecordForm& form = FormOf(21300);
    auto bundle = Start("Quintar");
    ASSERT_NE(bundle, nullptr);
    ASSERT_EQ(bundle->Enumerate().size(), 1u);
    const std::string savedKey = FinPIUtil::PREFKEY_NAME('QLSC', 21301, "Save Settings");
    StoreInOtherDomain(savedKey,
                       OtherOrderSavedSetting(form, NativeSavedSetting("Late", 2, NativeRecord(form, 12))));
    EXPECT_EQ(bundle->Enumerate().size(), 1u);
    EXPECT_FALSE(HasKey(FinPIUtil::PrefsDomain(), savedKey));
}

// A record under a number with no known form must stay only in the other domain, unmarked, while
// Quintar's record, converted in the same pass, shows the pass did run.
TEST_F(OtherByteOrderOnceTest, ARecordOfNoKnownLayoutIsLeftAsItIs) {
    const OtherOrderBytes stored{0x00, 0x02, 0x00, 0x01};
    const std::string key = FinPIUtil::PREFKEY_NAME('QLCF', 21100, "Yarvex");
    StoreInOtherDomain(key, stored);
    // Another plug-in's record shows that the pass ran.
    const RecordForm& quintar = FormOf(21300);
    const std::string quintarKey = FinPIUtil::PREFKEY_NAME('QLCF', 21300, "Quintar");
    StoreInOtherDomain(quintarKey, OtherOrder(quintar, NativeRecord(quintar, 12)));
    auto bundle = Start("Yarvex");
    ASSERT_NE(bundle, nullptr);
    // The item list is not needed; Enumerate is called only for the read that runs the conversion.
    bundle->Enumerate();
    EXPECT_EQ(StoredIn(FinPIUtil::PrefsDomain(), quintarKey), NativeRecord(quintar, 12));
    EXPECT_FALSE(HasKey(FinPIUtil::PrefsDomain(), key));
    EXPECT_EQ(StoredIn(FinPIUtil::OtherByteOrderPrefsDomain(), key), stored);
    EXPECT_FALSE(IsMarkedConverted(21100));
}

}  // namespace
