/*
 * Exercises a store of measured values that tells observers about changes. A setter notifies when
 * its value really differs; inside BeginUpdate and EndUpdate the notifications are held back and
 * merged into one. The outermost EndUpdate calls its observer and then stamps the time. The
 * fixture puts a manual clock in place of the global one, so stamps can be compared exactly.
 */
#include "models/k700/engine/TVtlK700VariablesExtHolder.h"

#include "platform/Clock.h"
#include "platform/OwnedObject.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct K700VariablesHolderFixture : ::testing::Test {
    void SetUp() override
    {
        SetClock(&clock);
        holder->SetOnChanged([this](TObject*) { ++changes; });
    }
    // The clock is a member of the fixture, so the global pointer must be dropped before the
    // fixture is destroyed.
    void TearDown() override { SetClock(nullptr); }

    TManualClock clock;
    TOwnedObject<TVtlK700VariablesExtHolder> holder = MakeOwnedObject<TVtlK700VariablesExtHolder>(nullptr);
    int changes = 0;
};

} // namespace

TEST_F(K700VariablesHolderFixture, DefaultsCarryTheHartUnitTexts)
{
    EXPECT_EQ(holder->PVValueUnitCode(), 45);
    EXPECT_EQ(holder->PVValueUnitStr(), "m");
    EXPECT_EQ(holder->LevDistValueUnitStr(), "m");
    EXPECT_EQ(holder->SensorTempValueUnitCode(), 32);
    EXPECT_EQ(holder->SensorTempValueUnitStr(), GetHARTUnitName(32));
    EXPECT_EQ(holder->OutputCurrentValueUnitCode(), 39);
    EXPECT_EQ(holder->OutputCurrentValueUnitStr(), "mA");
    EXPECT_EQ(holder->LastUpdateTime(), 0.0);
}

TEST_F(K700VariablesHolderFixture, OnlyARealChangeNotifies)
{
    // These three writes repeat the defaults and must therefore stay silent.
    holder->SetPVValue(0.0);
    holder->SetPVValueUnitCode(45);
    holder->SetPVValueUnitStr(QStringLiteral("m"));
    EXPECT_EQ(changes, 0);

    holder->SetPVValue(1.5);
    holder->SetTOT1Int64MiliLiter(5);
    EXPECT_EQ(changes, 2);

    // NaN compares unequal even to itself, so a plain comparison would notify twice. The count
    // goes from 2 to 3, not 4.
    holder->SetQVValue(std::nan(""));
    holder->SetQVValue(std::nan(""));
    EXPECT_EQ(changes, 3);
}

TEST_F(K700VariablesHolderFixture, AnUpdateNotifiesOnceAndStampsItsEnd)
{
    holder->SetPVValue(2.0);
    EXPECT_EQ(holder->LastUpdateTime(), 0.0) << "a change outside an update is no completed update";

    changes = 0;
    holder->BeginUpdate();
    holder->SetPVValue(3.0);
    holder->SetSVValue(4.0);
    // Updates nest: the inner EndUpdate neither notifies nor stamps.
    holder->BeginUpdate();
    holder->SetDistValue(5.0);
    holder->EndUpdate();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(holder->LastUpdateTime(), 0.0);
    // Set between the two ends, so the stamp 45001.25 can only come from the outer one.
    clock.Set(45001.25);
    holder->EndUpdate();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(holder->LastUpdateTime(), 45001.25);
}

TEST_F(K700VariablesHolderFixture, TheEndOfUpdateObserverSeesTheOldStamp)
{
    // The measurement block copies on OnEndUpdate; the stamp follows the observers.
    TDateTime seen = -1;
    // The variable starts at -1, so reading 0.0 afterwards proves both that the observer ran and
    // that it ran before the stamp.
    holder->SetOnEndUpdate([this, &seen](TObject*) { seen = holder->LastUpdateTime(); });
    clock.Set(45002.0);
    holder->BeginUpdate();
    holder->EndUpdate();
    EXPECT_EQ(seen, 0.0);
    EXPECT_EQ(holder->LastUpdateTime(), 45002.0);
}

TEST_F(K700VariablesHolderFixture, AssignCopiesEveryValueButTheUpdateTime)
{
    holder->BeginUpdate();
    holder->SetErrorAndStatusBits({ 0x0001, 0x4000 });
    holder->SetWarningBits(0xA55A);
    holder->SetPVValue(1.25);
    // The largest 64-bit value would be rounded if the copy went through a double.
    holder->SetTOT2Int64MiliLiter(UINT64_MAX);
    holder->SetQVUnitCode(7);
    holder->SetP30Value_TVQVMode(0xDEADBEEF);
    clock.Set(45003.0);
    holder->EndUpdate();

    auto copy = MakeOwnedObject<TVtlK700VariablesExtHolder>(nullptr);
    int copyChanges = 0;
    copy->SetOnChanged([&copyChanges](TObject*) { ++copyChanges; });
    copy->Assign(holder.get());

    EXPECT_EQ(copyChanges, 1);
    EXPECT_EQ(copy->ErrorAndStatusBits(), holder->ErrorAndStatusBits());
    EXPECT_EQ(copy->WarningBits(), 0xA55A);
    EXPECT_EQ(copy->PVValue(), 1.25);
    EXPECT_EQ(copy->TOT2Int64MiliLiter(), UINT64_MAX);
    EXPECT_EQ(copy->QVUnitCode(), 7);
    EXPECT_EQ(copy->P30Value_TVQVMode(), 0xDEADBEEFu);
    // The source was stamped 45003.0; the copy has completed no update of its own and keeps 0.0.
    EXPECT_EQ(copy->LastUpdateTime(), 0.0);
    EXPECT_TRUE(copy->IsNoEcho());
    EXPECT_TRUE(copy->IsValueStableValid());
}

TEST_F(K700VariablesHolderFixture, AssignToAnotherKindIsRefused)
{
    // Derives from the same base but is no variables holder, so the assignment must throw rather
    // than copy a part.
    struct TOtherPersistent : TPersistent { };
    TOtherPersistent other;
    EXPECT_THROW(holder->AssignTo(&other), EConvertError);
}

TEST_F(K700VariablesHolderFixture, StableAndNoEchoReadTheirBits)
{
    // Every bit is set except the two under test: 0xFFFE lacks error bit 0 and 0xBFFF lacks status
    // bit 14. A wrong mask would therefore read true.
    holder->SetErrorAndStatusBits({ 0xFFFE, 0xBFFF });
    EXPECT_FALSE(holder->IsNoEcho());
    EXPECT_FALSE(holder->IsValueStableValid());
}
