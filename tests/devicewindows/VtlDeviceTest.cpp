// The device object of the maker's generic family without a network: its engine, list and status
// window, and the measurement window that also follows the maker's process values.

#include "EngineReplies.h"
#include "TestDevice.h"

#include "devicewindows/TDev_HartVtlGeneric.h"
#include "hart/THART_VtlGeneric.h"
#include "params/TParameterHolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using TVtlDevice = TTestDevice<TDev_HartVtlGeneric>;

struct FreeDevice {
    void operator()(TObject* Object) const { FreeObject(Object); }
};

class VtlDeviceTest : public ::testing::Test {
protected:
    void Make(QSet<TFakeKind> Kinds)
    {
        TTestDeviceSetup setup;
        setup.Journal = Journal;
        setup.Windows = std::move(Kinds);
        Device.reset(NewObject<TVtlDevice>(nullptr, 0, 1, setup));
        Engine = Device->VtlEngine();
        ASSERT_NE(Engine, nullptr);
        Engine->SetDeviceIDData(Hart5Device());
        Journal->clear();
    }
    // A maker's process-value reply (128 or 129) with the error and status words first; then, as polling
    // does, the measurement updater.
    void PolledMakerReply(uint8_t Command, uint16_t Error, uint16_t Status)
    {
        QByteArray data;
        data.append(char(Error >> 8)).append(char(Error & 0xFF)).append(char(Status >> 8)).append(char(Status & 0xFF));
        data.append(QByteArray(20, '\0'));
        ASSERT_TRUE(Command == 128 ? Engine->RdDevVar_Vol() : Engine->RdDevVar_Flow());
        ASSERT_EQ(Engine->Process(ReplyTo(*Engine, data)), TComError::cerr_OK);
        Device->UpdateDevMeasWinFields();
    }
    void PolledReply(uint8_t Command)
    {
        ASSERT_EQ(Answer(*Engine, RequestOf(Command)), TComError::cerr_OK);
        Device->UpdateDevMeasWinFields();
    }
    int Count(const QString& Line) const { return static_cast<int>(Journal->count(Line)); }

    TJournal Journal = std::make_shared<QStringList>();
    std::unique_ptr<TVtlDevice, FreeDevice> Device;
    THART_VtlGeneric* Engine = nullptr;
};

} // namespace

TEST_F(VtlDeviceTest, HoldsTheMakersEngineAndTheGenericParameterList)
{
    Make({});
    EXPECT_EQ(Engine->GetClassName(), QStringLiteral("HART_VtlGeneric"));
    EXPECT_EQ(Device->GetClassName(), QStringLiteral("VtlGeneric_Device"));
    EXPECT_EQ(Device->GetParametersResourceName(), QStringLiteral("DevVtlGeneric_ParameterList"));
    TParameterHolder reference(nullptr);
    reference.LoadFromResource(QStringLiteral("DEVVTLGENERIC_PARAMETERLIST"));
    EXPECT_EQ(Device->DeviceParameterHolder()->GetParameters()->Count(), reference.GetParameters()->Count());
    EXPECT_TRUE(Device->IsDevicePossibleSaveANDLoadSettings());
}

TEST_F(VtlDeviceTest, EveryMakerDeviceHasAStatusWindowShowingTheErrorAndStatusWord)
{
    Make({ TFakeKind::Status });
    EXPECT_TRUE(Device->IsDeviceHasStatusWindow()); // a HART 5 device too
    Device->ShowDevStatusWin(false);
    ASSERT_NE(Device->Status(), nullptr);
    EXPECT_EQ(Count("Status.ErrorAndStatus 0 0"), 1);
    PolledMakerReply(128, 0x8001, 0x0010);
    EXPECT_EQ(Device->Status()->ErrStat.error, 0x8001);
    EXPECT_EQ(Device->Status()->ErrStat.status, 0x0010);
    EXPECT_EQ(Count("Status.AdditionalStatus"), 0);
}

TEST_F(VtlDeviceTest, StatusWindowThatCannotBeMadeRaises)
{
    Make({});
    EXPECT_THROW(Device->ShowDevStatusWin(false), Exception);
    EXPECT_EQ(Device->DeviceStatusWin(), nullptr);
}

TEST_F(VtlDeviceTest, MeasurementWindowFollowsTheMakersProcessValuesWhateverTheOptions)
{
    Make({ TFakeKind::Meas });
    Device->ShowDevMeasWin(0, 0, 0, 0);
    struct Case {
        uint8_t Bits;
        uint8_t Command;
        int Updates;
    };
    // A polled reply reaches the window through the engine's event (with the measurement option) and
    // through polling; after 128 and 129 each route refreshes it once more than the generic rule says.
    const Case cases[] = { { 4, 129, 2 }, { 4, 128, 2 }, { 4, 3, 2 }, { 4, 9, 0 }, { 8, 129, 2 }, { 8, 3, 1 } };
    for (const Case& c : cases) {
        Device->SetUpdateSettingOptions(TUpdateOptions::FromBits(c.Bits));
        Journal->clear();
        if (c.Command >= 128)
            PolledMakerReply(c.Command, 0, 0);
        else
            PolledReply(c.Command);
        EXPECT_EQ(Count("Meas.Update"), c.Updates) << "options " << int(c.Bits) << " command " << int(c.Command);
    }
}
