// Vesselor run through its bundle on a document of four staves and 20 measures, four measures to a system
// (systems begin at measures 1, 5, 9, 13 and 17).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BundleTest.h"
#include "FXFunctions.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "RecordIds.h"

namespace vesselor_test {

constexpr twobyte kCheckAgain = 20001;  // the question with "don't show again"

class VesselorTest : public BundleTest {
protected:
    void SetUp() override {
        BundleTest::SetUp();
        m_bundle = Start("Vesselor");
        ASSERT_NE(m_bundle, nullptr);
        m_document = FXSim_NewDocument("Score", 4, 20);
    }

    fourbyte Run(twobyte item, twobyte firstMeasure = 1, twobyte slot = 1) {
        EREGION selection{};
        selection.start = {0, slot, firstMeasure, 0};
        selection.end = {0, slot, firstMeasure, 0x7FFFFFFF};
        FXSim_SetSelection(m_document, &selection);
        EXPECT_TRUE(m_bundle->IsEnabled(item));
        return m_bundle->Invoke(item, 0);
    }

    // Document font entry n: font number, size and effects.
    static void SetFontEntry(CMPER number, twobyte font, twobyte size, utwobyte effects) {
        EViriziFont entry{};
        entry.fontID = font;
        entry.size = size;
        entry.efx = effects;
        EDataID id = PrefsId(number);
        ASSERT_TRUE(FX_SaveEData(EViriziFont_TAG, &id, &entry, sizeof entry, 0x09000000));
    }

    static std::u16string RawText(CMPER number) {
        EDataID id = OtherId(number, 0);
        ufourbyte size = 0;
        if (!FX_LoadEData('txbl', &id, nullptr, &size, 0x11000000)) {
            return u"<none>";
        }
        std::u16string text(size / 2, u'\0');
        FX_LoadEData('txbl', &id, text.data(), &size, 0x11000000);
        return text.substr(0, text.find(u'\0'));
    }

    static std::string Utf8Of(const std::u16string& text) { return Utf8(text); }

    std::string Dump() const { return FXSim_DumpDocument(m_document); }

    std::unique_ptr<LoadedBundle> m_bundle;
    utwobyte m_document = 0;
};

}  // namespace vesselor_test
