// The typed settings record of a plug-in: the bytes the framework stores and reads back are the record the
// plug-in works on.
#include <gtest/gtest.h>

#include <cstring>
#include <new>

#include "FinPI.h"
#include "FinPISettingsHolder.h"
#include "FrameworkTest.h"

namespace {

// Two- and four-byte fields, so the round trip checks more than one field width.
struct HeldRecord {
    twobyte level;
    twobyte flags;
    fourbyte count;
};

// The base gets a null window and the id 21400.
class Holder : public FinPISettingsHolder<HeldRecord, FinPI> {
public:
    Holder() : FinPISettingsHolder(nullptr, 21400, 0) {}

    const eUniChar16* PlugInName() const override { return u"Holder"; }
};

using FinPISettingsHolderTest = FrameworkTest;

// ConfigData must point at the typed record itself, and the size must be the record's size, even
// through a const FinPI reference.
TEST_F(FinPISettingsHolderTest, TheBytesTheFrameworkSeesAreTheTypedRecordAlsoThroughAConstPlugIn) {
    const Holder holder;
    const FinPI& plugIn = holder;
    EXPECT_EQ(plugIn.ConfigData(), static_cast<const void*>(&holder.Config()));
    EXPECT_EQ(plugIn.ConfigDataSize(), static_cast<twobyte>(sizeof(HeldRecord)));
}

TEST_F(FinPISettingsHolderTest, ARecordStoredByOnePlugInObjectIsReadBackIntoTheNext) {
    Holder writer;
    writer.Config() = {7, 0x0102, 70000};
    ASSERT_TRUE(writer.PutSettings(u"Holder"));

    Holder reader;
    EXPECT_EQ(reader.GetSettings(u"Holder"), static_cast<fourbyte>(sizeof(HeldRecord)));
    EXPECT_EQ(reader.Config().level, 7);
    EXPECT_EQ(reader.Config().flags, 0x0102);
    EXPECT_EQ(reader.Config().count, 70000);
}

// The 0xFF fill makes any field the constructor leaves unset show up as nonzero.
TEST_F(FinPISettingsHolderTest, ANewRecordStartsAtZeroWhateverTheMemoryHeldBefore) {
    alignas(Holder) unsigned char memory[sizeof(Holder)];
    std::memset(memory, 0xFF, sizeof memory);
    const Holder* holder = new (memory) Holder;
    EXPECT_EQ(holder->Config().level, 0);
    EXPECT_EQ(holder->Config().flags, 0);
    EXPECT_EQ(holder->Config().count, 0);
    // Placement new leaves the destruction to this explicit call.
    holder->~Holder();
}

}  // namespace
