/*
 * Checks the document names reported by FinPIExDocWindow, FinPIUtil and FinPIDoc: cutting a name
 * to its buffer, the fallback for an unnamed document, and the document switch made by
 * DocumentDescription.
 */
#include <gtest/gtest.h>

#include <string>

#include "FXFunctions.h"
#include "FXSim.h"
#include "FinPIDoc.h"
#include "FinPIExDocWindow.h"
#include "FinPIUtilDocument.h"
#include "FrameworkTest.h"

namespace {

class FinPIDocNameTest : public FrameworkTest {};

TEST_F(FinPIDocNameTest, NamesTheCurrentDocument) {
    NewDocument();
    eUniChar16 name[64];
    EXPECT_EQ(FinPIExDocWindow::GetCurrentDocName(name, 64), 1);
    EXPECT_EQ(std::u16string(name), u"Test");
}

TEST_F(FinPIDocNameTest, ANameIsCutToTheBuffer) {
    NewDocument();
    eUniChar16 name[3];
    // A buffer of 3 holds two characters and the terminator.
    FinPIExDocWindow::GetCurrentDocName(name, 3);
    EXPECT_EQ(std::u16string(name), u"Te");
}

TEST_F(FinPIDocNameTest, WithoutADocumentTheNameIsEmptyAndNoFallbackIsUsed) {
    // The buffer starts non-empty, so the empty answer shows the call wrote a terminator.
    eUniChar16 name[16] = {u'x'};
    FinPIUtil::QLFX_GetCurDocName(name, 16, "Untitled", 0);
    EXPECT_EQ(std::u16string(name), u"");
}

TEST_F(FinPIDocNameTest, AnUnnamedDocumentTakesTheFallbackUnlessRefused) {
    FXSim_NewDocument("", 1, 1);
    eUniChar16 name[16];
    FinPIUtil::QLFX_GetCurDocName(name, 16, "Untitled", 0);
    EXPECT_EQ(std::u16string(name), u"Untitled");
    // The final argument 1 refuses the fallback, leaving the name empty.
    FinPIUtil::QLFX_GetCurDocName(name, 16, "Untitled", 1);
    EXPECT_EQ(std::u16string(name), u"");
}

TEST_F(FinPIDocNameTest, TheDescriptionOfAnotherDocumentMakesItCurrent) {
    const utwobyte first = FXSim_NewDocument("First", 1, 1);
    FXSim_NewDocument("Second", 1, 1);
    eUniChar16 name[16];
    FinPIDoc(first).DocumentDescription(name, 16, nullptr, 1);
    EXPECT_EQ(std::u16string(name), u"First");
    // The described document stays current afterwards.
    EXPECT_EQ(FX_GetCurrentViriziDocument(0x11000000), first);
}

}  // namespace
