// The maker's engine against a simulated device of manufacturer 151 over a pseudo-terminal, through the
// transport engine: parameters and the level-to-volume table read and written by batches change what the
// device holds, a second engine reads the changes back, a password locks the device, and a new device ID
// moves it.

#include "EngineLineFixture.h"
#include "VtlEngineFixture.h"

#include "hart/THART_VtlGenericMeasBlock.h"
#include "params/TVMTHolder.h"

#include "SimModelHZ800.h"
#include "SimMotion.h"
#include "SimUnits.h"

#include <gtest/gtest.h>

using hartsim::SimDevice;
using hartsim::SimVMTPair;

namespace {

class VtlGenericLineTest : public EngineLineTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(EngineLineTest::SetUp());
        Sim = &Server.AddDevice();
    }
    SimDevice* Sim = nullptr;
};

} // namespace

TEST_F(VtlGenericLineTest, ParametersWrittenChangeTheDeviceAndReadBack)
{
    Sim->Maker.Params[20] = { 1000, 17, 0 };
    auto writer = Detect<TestVtlEngine>(0);
    writer->SetParam(5, 3.25);
    writer->SetParam(20, 4096);
    writer->SetParam(52, -1.5);
    for (int index : { 5, 20, 52 })
        writer->SetParamChecked(index, true);
    writer->PrepareParamWriteBatch();
    TWalk walk = RunBatch(*writer);
    EXPECT_EQ(walk.Sent, QList<uint16_t>({ 130, 132, 132, 132, 130 }));
    EXPECT_EQ(walk.Results, AllOk(5));
    EXPECT_EQ(Sim->Maker.Params[5].Value, 3.25);
    EXPECT_EQ(Sim->Maker.Params[20].Value, 4096.0);
    EXPECT_EQ(Sim->Maker.Params[52].Value, -1.5);
    EXPECT_FALSE(Sim->Maker.InRemoteMode());

    auto reader = Detect<TestVtlEngine>(0);
    for (int index : { 5, 6, 20, 52 })
        reader->SetParamChecked(index, true);
    reader->PrepareParamReadBatch();
    walk = RunBatch(*reader);
    EXPECT_EQ(walk.Sent, QList<uint16_t>({ 131, 131, 131, 131 }));
    EXPECT_EQ(walk.Results, AllOk(4));
    EXPECT_EQ(reader->GetParam(5).Value, 3.25);
    EXPECT_EQ(reader->GetParam(5).Dim, "m");
    EXPECT_EQ(reader->GetParam(6).Value, 6.0);
    EXPECT_EQ(reader->GetParam(20).Value, 4096.0);
    EXPECT_EQ(reader->GetParam(20).Attrib, 17);
    EXPECT_EQ(reader->GetParam(52).Value, -1.5);
}

TEST_F(VtlGenericLineTest, LevelToVolumeTableWrittenAndReadBack)
{
    Sim->Maker.VMT = { { 9, 90 }, { 10, 100 }, { 11, 110 }, { 12, 120 }, { 13, 130 }, { 14, 140 } };
    auto writer = Detect<TestVtlEngine>(0);
    TVMTHolder& table = *writer->VMTTable();
    for (float level : { 0.5f, 1.0f, 1.5f, 2.0f })
        table.AddNewItem(QString(), level, level * level * 10.0f);
    table.GetItem(2)->SetValueOkValid(false);
    writer->PrepareVMTWriteBatch();
    TWalk walk = RunBatch(*writer);
    EXPECT_EQ(walk.Sent, QList<uint16_t>({ 130, 134, 134, 134, 134, 130 }));
    EXPECT_EQ(walk.Results, AllOk(6));
    EXPECT_EQ(Sim->Maker.VMT, QList<SimVMTPair>({ { 0.5f, 2.5f }, { 1.0f, 10.0f }, { 2.0f, 40.0f } }));

    auto reader = Detect<TestVtlEngine>(0);
    reader->PrepareVMTReadBatch();
    walk = RunBatch(*reader);
    EXPECT_EQ(walk.Sent, QList<uint16_t>({ 133, 133, 133, 133 }));
    EXPECT_EQ(walk.Results, AllOk(4));
    const TVMTHolder& read = *reader->VMTTable();
    ASSERT_EQ(read.GetTableSize(), 3);
    EXPECT_FLOAT_EQ(read.GetItem(1)->GetInputValue(), 1.0f);
    EXPECT_FLOAT_EQ(read.GetItem(2)->GetOutputValue(), 40.0f);
    EXPECT_EQ(read.GetItem(2)->GetInputDimStr(), "m");
    EXPECT_TRUE(read.GetValid());
}

// A device converts what it holds when a write of P00 changes its length unit: a read after the write
// gets the same distances in the new unit and its code. Quantities that are not distances stay, and so do
// the 4 and 20 mA assignments while the device measures volume.
TEST_F(VtlGenericLineTest, AUnitChangeOfP00ConvertsTheDistancesTheDeviceHolds)
{
    struct TCase {
        double P00;
        int Mode; // P01's units digit: 1 level, 2 volume
        double Factor; // metres in the new unit
        const char* Dim;
    };
    const TCase cases[] = {
        { 10, 1, 100, "cm" }, { 20, 1, 1000, "mm" }, { 100, 1, 1 / 0.3048, "ft" }, { 110, 2, 1 / 0.0254, "inch" },
        { 1, 1, 1, "m" }, // the operation mode alone: nothing to convert
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Dim);
        Sim->Maker.Params[0].Value = 0;
        Sim->Maker.Params[1].Value = c.Mode;
        for (const size_t number : { 4, 5, 10, 11 })
            Sim->Maker.Params[number] = { 2.5, 2, 45 };
        Sim->Maker.Params[20] = { 3, 2, 0 };
        Sim->Maker.VMT = { { 1.5f, 10 } };
        Sim->Maker.VMTInputUnit = 45;
        Sim->Dynamic = { { 0, 2.0f, 45, 69 }, { 1, 21.0f, 32, 64 } };
        Sim->Motion = { hartsim::SimMotion::Ramp, 1.0f, 4.0f, 60 };
        Sim->CurrentRangeParams = { 10, 11 };
        Sim->Maker.Params[10].Value = 0;
        Sim->Maker.Params[11].Value = 5;
        hartsim::ApplySimMotion(*Sim, 7000);
        const float current = Sim->LoopCurrent;

        auto writer = Detect<TestVtlEngine>(0);
        writer->SetParam(0, c.P00);
        writer->SetParamChecked(0, true);
        writer->PrepareParamWriteBatch();
        ASSERT_EQ(RunBatch(*writer).Results, AllOk(3));

        auto reader = Detect<TestVtlEngine>(0);
        for (int index : { 4, 5, 10, 11, 20 })
            reader->SetParamChecked(index, true);
        reader->PrepareParamReadBatch();
        ASSERT_EQ(RunBatch(*reader).Results, AllOk(5));
        for (int index : { 4, 5 }) {
            EXPECT_NEAR(reader->GetParam(index).Value, 2.5 * c.Factor, 1e-3) << "P" << index;
            EXPECT_EQ(reader->GetParam(index).Dim, c.Dim) << "P" << index;
        }
        EXPECT_NEAR(reader->GetParam(10).Value, 0, 1e-6);
        EXPECT_NEAR(reader->GetParam(11).Value, c.Mode == 1 ? 5 * c.Factor : 5, 1e-3);
        EXPECT_EQ(reader->GetParam(20).Value, 3);
        EXPECT_NEAR(Sim->Maker.VMT.first().Input, 1.5 * c.Factor, 1e-3);
        EXPECT_FLOAT_EQ(Sim->Maker.VMT.first().Output, 10);
        // The measured level and the range it moves in follow, the temperature stays: the loop current the
        // device works out at the same moment is the same.
        EXPECT_EQ(Sim->Dynamic[0].UnitCode, hartsim::SimLengthUnitOfP00(c.P00));
        EXPECT_EQ(Sim->Dynamic[1].UnitCode, 32);
        EXPECT_NEAR(Sim->Motion.Maximum, 4 * c.Factor, 1e-3);
        hartsim::ApplySimMotion(*Sim, 7000);
        EXPECT_NEAR(Sim->Dynamic[0].Value, Sim->Motion.ValueAt(7.0), 1e-3);
        if (c.Mode == 1) {
            EXPECT_NEAR(Sim->LoopCurrent, current, 1e-3);
        }
    }
}

// The HZ800 keeps its output assignments in millibar (P02, P03) and shows them in the unit of P10 (P00,
// P01): a new unit moves P00 and P01 into it, and a write of either form sets the other.
TEST_F(VtlGenericLineTest, TheHZ800KeepsItsOutputAssignmentsInMillibarAndShowsThemInItsUnit)
{
    hartsim::ConfigureHZ800Device(*Sim);
    Sim->Motion = { hartsim::SimMotion::Sine, 150.0f, 850.0f, 90 };
    const auto writeThenRead = [&](int Written, double Value) {
        auto writer = Detect<TestVtlEngine>(0);
        writer->SetParam(Written, Value);
        writer->SetParamChecked(Written, true);
        writer->PrepareParamWriteBatch();
        EXPECT_EQ(RunBatch(*writer).Results, AllOk(3));
        auto reader = Detect<TestVtlEngine>(0);
        for (int index : { 0, 1, 2, 3 })
            reader->SetParamChecked(index, true);
        reader->PrepareParamReadBatch();
        EXPECT_EQ(RunBatch(*reader).Results, AllOk(4));
        return reader;
    };

    auto read = writeThenRead(10, 1); // psi
    EXPECT_NEAR(read->GetParam(0).Value, 0, 1e-6);
    EXPECT_NEAR(read->GetParam(1).Value, 14.5037738, 1e-5);
    EXPECT_EQ(read->GetParam(1).Dim, "psi");
    EXPECT_NEAR(read->GetParam(3).Value, 1000, 1e-3);

    read = writeThenRead(3, 500); // the window sends millibar
    EXPECT_NEAR(read->GetParam(1).Value, 7.2518869, 1e-5);

    read = writeThenRead(0, 2); // psi, as the older firmware's window sends it
    EXPECT_NEAR(read->GetParam(2).Value, 137.895146, 1e-3);

    read = writeThenRead(10, 12); // code 12 is mmH2O as code 2
    EXPECT_NEAR(read->GetParam(0).Value, 137.895146 / 0.0980665, 1e-2);
    EXPECT_NEAR(read->GetParam(1).Value, 500 / 0.0980665, 1e-2);

    // The measured pressure went into each unit with the assignments: mbar, psi, then mmH2O.
    EXPECT_EQ(Sim->Dynamic[0].UnitCode, 239);
    EXPECT_NEAR(Sim->Motion.Maximum, 850 / 0.0980665, 1e-1);

    read = writeThenRead(10, 7); // no unit: the values stay
    EXPECT_NEAR(read->GetParam(1).Value, 500 / 0.0980665, 1e-2);
    EXPECT_NEAR(read->GetParam(3).Value, 500, 1e-3);
}

TEST_F(VtlGenericLineTest, PasswordLocksTheDeviceUntilItIsGiven)
{
    Sim->Maker.Password = 0x1234;
    auto device = Detect<TestVtlEngine>(0);
    QList<bool> unlocked;
    device->OnEnterSuccess = [&](TObject*, bool Ok) { unlocked << Ok; };
    device->SetParam(5, 55.0);
    device->SetParamChecked(5, true);
    device->PrepareParamWriteBatch();
    TWalk walk = RunBatch(*device);
    EXPECT_EQ(walk.Results, QList<TComError>({ TComError::cerr_OK, TComError::cerr_FRAMEERROR, TComError::cerr_OK }));
    EXPECT_EQ(unlocked.first(), false);
    EXPECT_EQ(Sim->Maker.Params[5].Value, 5.0);

    unlocked.clear();
    device->SetPassword(1234);
    walk = RunBatch(*device);
    EXPECT_EQ(walk.Results, AllOk(3));
    EXPECT_EQ(unlocked.first(), true);
    EXPECT_EQ(Sim->Maker.Params[5].Value, 55.0);
    // The request carried the password as BCD digits.
    EXPECT_TRUE(
        Server.Requests().value(Server.Requests().size() - 3).contains(Hex("82 97 0C 00 00 01 82 03 12 34 01")));
}

TEST_F(VtlGenericLineTest, NewDeviceIDMovesTheDevice)
{
    auto device = Detect<TestVtlEngine>(0);
    device->Supports140 = true;
    ASSERT_TRUE(device->PrepareWriteVtlDevID(0x00BEEF));
    const TWalk walk = RunBatch(*device);
    EXPECT_EQ(walk.Sent, QList<uint16_t>({ 130, 140, 130 }));
    EXPECT_EQ(walk.Results, AllOk(3));
    EXPECT_EQ(Sim->Identity.DeviceID, 0x00BEEFu);
    EXPECT_EQ(device->DeviceIdentData()->GetDevID(), 0x00BEEFu);

    // The engine reaches the device at its new address, and so does a new detection.
    device->PrepareMeasBatch();
    EXPECT_EQ(RunBatch(*device).Results, AllOk(5));
    EXPECT_FLOAT_EQ(device->GetMeasBlock()->GetLEV(), 2.5f);
    auto found = Detect<TestVtlEngine>(0);
    EXPECT_EQ(found->GetLaddress().ToHex(), "970C00BEEF");
}
