/*
 * Checks that InitializeDisplay makes the container's item the embedding container of every host
 * item from the first number to the last, leaves items outside that range unembedded, and shows
 * the container disabled. A range that ends before it starts, or a container item of 0, embeds
 * nothing.
 */
#include <gtest/gtest.h>

#include "DialogItemsTest.h"
#include "FinPIContainerControl.h"
#include "platform/Windows.h"

namespace {

namespace windows = platform::windows;

class ContainerControlTest : public DialogItemsTest {};

TEST_F(ContainerControlTest, EmbedsItsItemsBeforeShowingItsState) {
    FinPIContainerControl group(kGroup, kMixed, kLabel);
    group.InitializeDisplay(m_dlg, 0, 0);
    for (const long item : {kMixed, kEmptyEdit, kLabel}) {
        EXPECT_EQ(windows::embeddingContainer(m_dlg, item), kGroup) << item;
    }
    // -1 is the answer for an item outside the range.
    EXPECT_EQ(windows::embeddingContainer(m_dlg, kWidthEdit), -1);
    EXPECT_FALSE(windows::isItemEnabled(m_dlg, kGroup));
}

TEST_F(ContainerControlTest, ARangeThatEndsBeforeItStartsEmbedsNothing) {
    FinPIContainerControl group(kGroup, 5, 4);
    group.InitializeDisplay(m_dlg, 0, 1);
    for (int item = 1; item <= windows::itemCount(m_dlg); ++item) {
        EXPECT_EQ(windows::embeddingContainer(m_dlg, item), -1) << item;
    }
}

TEST_F(ContainerControlTest, AContainerWithoutAnItemEmbedsNothing) {
    FinPIContainerControl group(0, kMixed, kLabel);
    group.InitializeDisplay(m_dlg, 0, 1);
    EXPECT_EQ(windows::embeddingContainer(m_dlg, kMixed), -1);
}

}  // namespace
