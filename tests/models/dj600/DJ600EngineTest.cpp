// The DJ600 engine against hartsim's DJ600 profile, its measurement block's status texts, its outputs
// frame and its device objects.

#include "EngineLineFixture.h"
#include "SimModels.h"

#include "devicewindows/TBitCheckList.h"
#include "devicewindows/ViewerDeviceModels.h"
#include "hart/THART_VtlDx600.h"
#include "hart/TPollingParameterHolder.h"
#include "models/dj600/TDev_HartVtlDJ600.h"
#include "models/dj600/TOutputsFrame_DVDJ.h"
#include "models/dj600/TVtlDJ600DeviceStatusANDErrorForm.h"
#include "models/dj600/engine/THART_VtlDJ600.h"
#include "models/network/THARTNetwork.h"
#include "params/TParameterHolder.h"
#include "params/TParameterItems.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Tests the DJ600 engine at several levels. The fixture's tests run command batches against a
// simulated device and compare the exact command numbers sent; the others need no line and check
// the measurement block's texts, the outputs frame, the device objects and the status window. In
// the fixture the simulated device is configured first and the engine is then detected from it, so
// a test can change the device's parameters through Sim and see them arrive in the engine after
// the next batch. The device object tests register the model packages before they ask for an
// object.
class DJ600LineTest : public EngineLineTest {
protected:
    void SetUp() override
    {
        // An ASSERT in the base SetUp returns only from that function; this wrapper stops here
        // too, so no device is added to a line that failed to start.
        ASSERT_NO_FATAL_FAILURE(EngineLineTest::SetUp());
        Sim = &Server.AddDevice();
        hartsim::ConfigureDJ600Device(*Sim);
        Engine = Detect<THART_VtlDJ600>(0);
    }

    hartsim::SimDevice* Sim = nullptr;
    // As a member of the derived fixture, the engine is destroyed before anything the base fixture
    // holds.
    TOwnedObject<THART_VtlDJ600> Engine;
};

// Decodes an error word in a fresh measurement block, so no earlier word or device can affect the
// text.
QString StatusText(uint16_t ErrorWord, bool Short = false)
{
    THART_VtlDJ600MeasBlock block;
    block.SetES(ErrorWord);
    return Short ? block.GetShortStatusStateInStr() : block.GetStatusStateInStr();
}

} // namespace

TEST_F(DJ600LineTest, PollsTheTwoExtraValuesOnlyOnceATrendChecksThem)
{
    EXPECT_EQ(Engine->GetClassName(), QStringLiteral("HART_VtlDJ600"));
    EXPECT_EQ(Engine->DeviceIdentData()->GetTypeID(), 4);
    EXPECT_EQ(Engine->GetP00NumberID(), 0);
    EXPECT_TRUE(Engine->GetMeasBlock()->GetRelayPresent());
    // A reference into the engine's own table: checking an item through it changes what the next
    // PrepareMeasBatch puts in the batch.
    TPollingParamItems& items = *Engine->PollingParameterHolder()->PollingParameterTable();
    ASSERT_EQ(items.Count(), 2);
    EXPECT_EQ(items.GetItem(0)->GetNumberID(), 72);
    EXPECT_EQ(items.GetItem(0)->GetValueUnitStr(), QStringLiteral("dB"));
    EXPECT_EQ(items.GetItem(1)->GetNumberID(), 77);
    // Both items are marked for transfer but start unchecked, and it is the check that decides
    // whether they are polled.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(items.GetItem(i)->GetUplDwnl());
        EXPECT_FALSE(items.GetItem(i)->GetChecked());
    }

    Engine->PrepareMeasBatch();
    TWalk walk = RunBatch(*Engine);
    EXPECT_EQ(walk.Sent, QList<uint16_t>({ 128, 129 }));
    EXPECT_EQ(walk.Results, AllOk(2));

    // The device's echo amplitude once the trend window checks its item.
    Sim->Maker.Params[72].Value = -17.5;
    items.GetItem(0)->SetChecked(true);
    Engine->PrepareMeasBatch();
    walk = RunBatch(*Engine);
    // One checked item adds one command, 131, after the two that are sent regardless.
    EXPECT_EQ(walk.Sent, QList<uint16_t>({ 128, 129, 131 }));
    EXPECT_EQ(walk.Results, AllOk(3));
    EXPECT_DOUBLE_EQ(items.GetItem(0)->GetValue(), -17.5);
}

TEST(Dx600PollingItemsTest, TheExtraValuesHaveNoGroupAndUnitCode0)
{
    TOwnedObject<THART_VtlDR600> dr600(NewObject<THART_VtlDR600>(nullptr));
    TOwnedObject<THART_VtlDJ600> dj600(NewObject<THART_VtlDJ600>(nullptr));
    // The element type is spelled out because the two engine pointers have different types, from
    // which the list's type could not be deduced.
    for (THART_VtlGeneric* engine : std::initializer_list<THART_VtlGeneric*> { dr600.get(), dj600.get() }) {
        TPollingParamItems& items = *engine->PollingParameterHolder()->PollingParameterTable();
        // An ASSERT here keeps the loop below from reading items of a table with an unexpected
        // size.
        ASSERT_EQ(items.Count(), 2) << engine->GetClassName().toStdString();
        for (int i = 0; i < items.Count(); ++i) {
            EXPECT_EQ(items.GetItem(i)->GetGroupID(), -1) << engine->GetClassName().toStdString() << " " << i;
            EXPECT_EQ(items.GetItem(i)->GetValueUnitCode(), 0) << engine->GetClassName().toStdString() << " " << i;
            EXPECT_DOUBLE_EQ(items.GetItem(i)->GetValue(), 0);
        }
    }
}

TEST_F(DJ600LineTest, TotaliserClearRunsInsideTheRemoteMode)
{
    Engine->PrepareTOT1ClearBatch();
    const TWalk walk = RunBatch(*Engine);
    // Command 130 goes out on both sides of 137, so the clear is enclosed by entering and leaving
    // the remote mode. A changed order would break this.
    EXPECT_EQ(walk.Sent, QList<uint16_t>({ 130, 137, 130 }));
    EXPECT_EQ(walk.Results, AllOk(3));
}

TEST(DJ600MeasBlockTest, LowestErrorBitNamesTheStatusAndBits14And15ReadEmpty)
{
    // The lowest set bit decides. 0x8003 has bits 0, 1 and 15 and reads as bit 0; 0x3000 has bits
    // 12 and 13 and gives Err4 of bit 12, while 0x2000 alone gives Err19. The short text is the
    // part before the arrow, and for 0x0000 it is empty although the long one is Ok.
    const struct {
        uint16_t ErrorWord;
        const char* Long;
        const char* Short;
    } cases[] = {
        { 0x0000, "Ok", "" },
        { 0x0001, "No Echo (Err2) -> Echo loss (No echo received (no reflection))", "No Echo (Err2)" },
        { 0x8003, "No Echo (Err2) -> Echo loss (No echo received (no reflection))", "No Echo (Err2)" },
        { 0x0400, "Sub0 -> Sub0", "Sub0" },
        { 0x2000, "Err19 -> Range adjustment failure", "Err19" },
        { 0x3000, "Err4 -> Display overflow", "Err4" },
        // Bits without text: an empty status, not "Ok", whatever is set above them.
        { 0x4000, "", "" },
        { 0x8000, "", "" },
        { 0xC000, "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ErrorWord);
        EXPECT_EQ(StatusText(c.ErrorWord), QString::fromUtf8(c.Long));
        EXPECT_EQ(StatusText(c.ErrorWord, true), QString::fromUtf8(c.Short));
    }
}

TEST(DJ600OutputsFrameTest, AChangedFixedCurrentIsReportedAsP08AndAFilledOneIsNot)
{
    TOutputsFrame_DVDJ frame;
    QList<std::tuple<int, int, double>> reports;
    frame.OnChangeParamValue = [&](TObject*, int P, int Digit, double Value) { reports.append({ P, Digit, Value }); };
    auto* edit = frame.findChild<QDoubleSpinBox*>(QStringLiteral("RogzitettKimenetiAram_SpinEdit"));
    ASSERT_NE(edit, nullptr);

    frame.SetFixOutputCurrent(12.5f);
    EXPECT_DOUBLE_EQ(edit->value(), 12.5);
    EXPECT_FLOAT_EQ(frame.GetFixOutputCurrent(), 12.5f);
    // Filling the edit from code must stay silent; otherwise a value read from the device would be
    // reported as a user's change.
    EXPECT_TRUE(reports.isEmpty());

    // The user types a new current.
    edit->selectAll();
    // The old text is selected, so the typed 8 replaces 12.5 instead of being inserted into it.
    QTest::keyClicks(edit, QStringLiteral("8"));
    ASSERT_FALSE(reports.isEmpty());
    // The report carries parameter 8, digit 0 and the new value. Only the last one is compared, as
    // typing may report more than once.
    EXPECT_EQ(reports.last(), std::make_tuple(8, 0, 8.0));
    EXPECT_FLOAT_EQ(frame.GetFixOutputCurrent(), 8.0f);

    // The edit sits in the current-output group with its caption and unit.
    auto* caption = frame.findChild<QLabel*>(QStringLiteral("FixOutputCurrentLabel"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->buddy(), edit);
    EXPECT_EQ(edit->parentWidget()->objectName(), QStringLiteral("CurrentOutputGroupBox"));
    EXPECT_EQ(frame.findChild<QLabel*>(QStringLiteral("FixOutputCurrentUnitLabel"))->text(), QStringLiteral("mA"));
}

TEST(DJ600DeviceObjectTest, TheFactoryMakesTheEditionObjectAndTheEditorThePlainOne)
{
    RegisterModelPackages();
    THARTNetwork network(nullptr, 2);
    // Both type numbers must lead to the same edition class.
    for (const uint16_t type : { uint16_t { 4 }, uint16_t { 114 } }) {
        TDevice device;
        device.DevFactID = 151;
        device.DevTypeID = type;
        std::unique_ptr<THARTDeviceObject> object(network.CreateDeviceObject(device, 1));
        auto* dj600 = dynamic_cast<TDev_HartVtlPelkorDJ600*>(object.get());
        ASSERT_NE(dj600, nullptr) << type;
        EXPECT_NE(dynamic_cast<THART_VtlDJ600*>(dj600->DeviceHARTEngine()), nullptr);
        EXPECT_EQ(dj600->GetParametersResourceName(), QStringLiteral("DevVtlDJ600_ParameterList"));
        // The plain object made below has this same class name, so only the dynamic_cast tells the
        // two apart.
        EXPECT_EQ(dj600->GetClassName(), QStringLiteral("VtlDJ600_Device"));
    }
    std::unique_ptr<TDev_HartVtlGeneric> viewer(CreateViewerDeviceModel(151, 4, nullptr));
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->GetClassName(), QStringLiteral("VtlDJ600_Device"));
    EXPECT_EQ(dynamic_cast<TDev_HartVtlPelkorDJ600*>(viewer.get()), nullptr);
    // An object made for the editor belongs to no device on a network and keeps the ID -1.
    EXPECT_EQ(viewer->GetMyDevID(), -1);
    // The list holds the fixed output current.
    EXPECT_NE(viewer->DeviceParameterHolder()->GetParameters()->Count(), 0);
}

TEST(DJ600StatusWindowTest, OnlyBit15ChecksItsDashWithoutColour)
{
    // Registered again here because each test must also work when it is run alone.
    RegisterModelPackages();
    std::unique_ptr<TDev_HartVtlGeneric> device(CreateViewerDeviceModel(151, 4, nullptr));
    ASSERT_NE(device, nullptr);
    // The status window is fetched only after this call has opened it.
    device->ShowDevStatusWin(true);
    auto* window = dynamic_cast<TVtlDJ600DeviceStatusANDErrorForm*>(device->DeviceStatusWin());
    ASSERT_NE(window, nullptr);
    auto* errors = window->findChild<TBitCheckList*>(QStringLiteral("ErrorCheckListBox"));
    auto* status = window->findChild<TBitCheckList*>(QStringLiteral("StatusCheckListBox"));
    ASSERT_EQ(errors->count(), 16);
    ASSERT_EQ(status->count(), 16);
    EXPECT_EQ(errors->item(0)->text(), QStringLiteral("No Echo"));
    EXPECT_EQ(errors->item(13)->text(), QStringLiteral("Range adjustment failure"));
    EXPECT_EQ(status->item(3)->text(), QStringLiteral("Manual Programming mode"));

    // The first word goes to the error list and the second to the status list: bit 15 is checked
    // on one side, bit 0 on the other.
    window->SetDeviceErrorAndStatus({ 0x8000, 0x0001 });
    EXPECT_TRUE(errors->IsBitChecked(15));
    EXPECT_EQ(errors->item(15)->text(), QStringLiteral("-"));
    EXPECT_EQ(errors->EntryColor(15), TWinColor::clNone);
    EXPECT_FALSE(errors->IsBitChecked(0));
    EXPECT_EQ(status->EntryColor(0), TWinColor::clLime);

    // Errors red, warnings yellow, the two bits without meaning uncoloured.
    window->SetDeviceErrorAndStatus({ 0xFFFF, 0xFFFF });
    for (int bit = 0; bit < 16; ++bit) {
        SCOPED_TRACE(bit);
        // Bit 7 is the last red one, 8 to 13 are yellow, and 14 and 15 have no colour even when
        // set.
        const TWinColor expected = bit < 8 ? TWinColor::clRed : bit < 14 ? TWinColor::clYellow : TWinColor::clNone;
        EXPECT_EQ(errors->EntryColor(bit), expected);
        EXPECT_EQ(status->EntryColor(bit), TWinColor::clLime);
    }
    // The window is closed while its device still exists; the device goes when the unique_ptr
    // leaves scope.
    device->CloseDevStatusWin();
}
