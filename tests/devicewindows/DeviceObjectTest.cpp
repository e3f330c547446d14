// The device object's life cycle (creation order, the parameter list, ownership, destruction) and the
// routing of the engine's replies to the windows chosen by UpdateSettingOptions.

#include "EngineReplies.h"
#include "TestDevice.h"

#include "hart/TBaseHARTNetwork.h"
#include "params/TParameterHolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Lets unique_ptr release the device through FreeObject, the counterpart of the NewObject call in
// MakeDevice, instead of a plain delete.
struct FreeDevice {
    void operator()(TObject* Object) const { FreeObject(Object); }
};
using TDevicePtr = std::unique_ptr<TTestGenericDevice, FreeDevice>;

// The defaults give a device that belongs to no network: no owner and -1 for both IDs. The
// returned pointer frees it at the end of the test.
TDevicePtr MakeDevice(TTestDeviceSetup Setup = {}, TComponent* Owner = nullptr, int DevID = -1, int NodeID = -1)
{
    // Setup is this function's own copy, so moving it leaves the caller's setup usable. The
    // journal in it is a shared pointer, so both copies still mean the same list.
    return TDevicePtr(NewObject<TTestGenericDevice>(Owner, DevID, NodeID, std::move(Setup)));
}

// Counts the entries equal to the whole of Line; an entry that merely contains it does not count.
int Count(const TJournal& Journal, const QString& Line)
{
    return static_cast<int>(Journal->count(Line));
}

TUpdateOptions Options(uint8_t Bits)
{
    return TUpdateOptions::FromBits(Bits);
}

} // namespace

TEST(DeviceObjectTest, MadeWithoutNetworkHoldsEngineHolderAndHandleAtTheNormalUsersLevel)
{
    TDevicePtr device = MakeDevice();
    EXPECT_EQ(device->GetMyDevID(), -1);
    EXPECT_EQ(device->GetMyNodeID(), -1);
    EXPECT_FALSE(device->GetSelected());
    // 9 is 1 + 8. Under this default the programming window already follows the replies, which is
    // why some routing tests set no options.
    EXPECT_EQ(device->GetUpdateSettingOptions().Bits(), 9u);
    EXPECT_EQ(device->GetUserSecurityLevel(), 17);
    // The level starts below 17, so the change is always announced once.
    EXPECT_EQ(device->LevelsChanged, QList<uint8_t>({ 17 }));
    ASSERT_NE(device->DeviceHARTEngine(), nullptr);
    EXPECT_EQ(device->DeviceHARTEngine()->GetClassName(), QStringLiteral("HART_Generic"));
    // Without a network no component is the engine's owner. The next test expects the network
    // here.
    EXPECT_EQ(device->DeviceHARTEngine()->Owner(), nullptr);
    ASSERT_NE(device->DeviceParameterHolder(), nullptr);
    // The generic class names no parameter list.
    EXPECT_EQ(device->DeviceParameterHolder()->GetParameters()->Count(), 0);
    EXPECT_FALSE(device->IsDevicePossibleSaveANDLoadSettings());
    EXPECT_NE(qobject_cast<TDeviceMessageWindow*>(device->MyHandle()), nullptr);
    EXPECT_EQ(device->GetClassName(), QStringLiteral("Generic_Device"));
    EXPECT_EQ(device->GetDeviceLibVersion(), QStringLiteral("1.0.0.0"));
    EXPECT_EQ(device->DeviceProgWin(), nullptr);
    EXPECT_EQ(device->DeviceMeasWin(), nullptr);
    EXPECT_EQ(device->DeviceTrendWin(), nullptr);
    EXPECT_EQ(device->DeviceStatusWin(), nullptr);
    EXPECT_EQ(device->MarkersWin(), nullptr);
}

TEST(DeviceObjectTest, MadeByNetworkGivesTheEngineToTheNetworkAndJoinsItsComponents)
{
    TBaseHARTNetwork network(nullptr, 4);
    TTestDeviceSetup setup;
    setup.Windows = { TFakeKind::Status };
    // Held by a plain pointer, because the test frees the device by hand while the network still
    // lives, to compare the component count before and after.
    TTestGenericDevice* device = NewObject<TTestGenericDevice>(&network, 2, 4, setup);
    EXPECT_EQ(device->GetMyDevID(), 2);
    EXPECT_EQ(device->GetMyNodeID(), 4);
    EXPECT_EQ(device->DeviceHARTEngine()->Owner(), &network);
    // One, not two, although the engine names the network as its owner as well.
    EXPECT_EQ(network.ComponentCount(), 1);
    FreeObject(device);
    EXPECT_EQ(network.ComponentCount(), 0);
}

TEST(DeviceObjectTest, ParameterListIsLoadedFromTheResourceTheClassNames)
{
    TTestDeviceSetup setup;
    setup.ResourceName = QStringLiteral("DevVtlGeneric_ParameterList");
    TDevicePtr device = MakeDevice(setup);
    const TParameterItems* items = device->DeviceParameterHolder()->GetParameters();
    // A lower bound rather than the exact size, so that the list may gain parameters without
    // breaking the test.
    EXPECT_GT(items->Count(), 50);
    EXPECT_NE(items->GetItemByPID(5), nullptr);
    // The same query is false in the first test, where the list is empty.
    EXPECT_TRUE(device->IsDevicePossibleSaveANDLoadSettings());
}

TEST(DeviceObjectTest, MissingParameterListFailsTheCreationAndFreesThePartlyMadeObject)
{
    TBaseHARTNetwork network(nullptr, 1);
    TTestDeviceSetup setup;
    setup.ResourceName = QStringLiteral("DevVtlNoSuchModel_ParameterList");
    try {
        // The result is dropped because the constructor has to throw. Should it return, FAIL
        // leaves the test by a return, not by an exception, so the catch below can't swallow it.
        NewObject<TTestGenericDevice>(&network, 0, 1, setup);
        FAIL() << "created without its parameter list";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Parameters data Resource not found!"));
    }
    // Nothing stays behind in the network (the leak check of the sanitizer covers the rest).
    EXPECT_EQ(network.ComponentCount(), 0);
}

TEST(DeviceObjectTest, UserSecurityLevelAnnouncesOnlyAChange)
{
    TDevicePtr device = MakeDevice();
    // Creation has announced 17 already, so this call adds nothing. The first 127 is a change and
    // is recorded, the second is not, which leaves { 17, 127 }.
    device->SetUserSecurityLevel(17);
    device->SetUserSecurityLevel(127);
    device->SetUserSecurityLevel(127);
    EXPECT_EQ(device->GetUserSecurityLevel(), 127);
    EXPECT_EQ(device->LevelsChanged, QList<uint8_t>({ 17, 127 }));
}

// ---- Update routing ----

TEST(DeviceObjectTest, EngineEventIsBoundWhileAnyWindowButTheStatusWindowFollowsTheReplies)
{
    struct Case {
        uint8_t Bits;
        bool Bound;
    };
    // Each of the five bits stands alone first. 8 by itself leaves the event unbound, while 9 (8 +
    // 1) and 31 (all five) bind it through their other bits.
    const Case cases[] = { { 0, false }, { 1, true }, { 2, true }, { 4, true }, { 8, false }, { 16, true }, { 9, true },
        { 31, true } };
    TDevicePtr device = MakeDevice();
    THART_Generic* engine = device->DeviceHARTEngine();
    for (const Case& c : cases) {
        // A handler of someone else is replaced or cleared alike.
        engine->OnChange = [](TObject*, uint8_t) {};
        device->SetUpdateSettingOptions(Options(c.Bits));
        EXPECT_EQ(device->GetUpdateSettingOptions().Bits(), c.Bits);
        // A handler was set just before, so a false here means that SetUpdateSettingOptions
        // cleared it. The int cast makes the message show a number, since a uint8_t would print as
        // a character.
        EXPECT_EQ(static_cast<bool>(engine->OnChange), c.Bound) << "options " << int(c.Bits);
    }
}

// Fixture whose device can make four kinds of window but shows none of them yet. Each test opens
// the windows it needs, sends replies through the engine and reads from the journal which windows
// were updated.
class RoutingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TTestDeviceSetup setup;
        setup.Windows = { TFakeKind::Prog, TFakeKind::Meas, TFakeKind::Trend, TFakeKind::Status };
        // The windows write to this same shared list, so clearing it through the fixture also
        // clears what they have logged.
        Journal = setup.Journal;
        Device = MakeDevice(setup);
        Engine = Device->DeviceHARTEngine();
        // The status window needs a HART 7 identity; a HART 5 device shows none.
        Engine->SetDeviceIDData(Hart7Device());
    }
    // A reply to Command as the engine's event brings it; the journal keeps only what it caused.
    void Reply(uint8_t Command)
    {
        // Clearing comes first, so after Reply returns the journal tells of this one reply and
        // nothing earlier.
        Journal->clear();
        // A failed ASSERT returns from Reply only; the calling test goes on.
        ASSERT_EQ(Answer(*Engine, RequestOf(Command)), TComError::cerr_OK) << "command " << int(Command);
    }
    // A reply to Command as polling brings it: the engine's event, then the measurement updater.
    void PolledReply(uint8_t Command)
    {
        Reply(Command);
        // Must follow Reply, which empties the journal; the other way round the updater's entry
        // would be lost.
        Device->UpdateDevMeasWinFields();
    }

    TJournal Journal;
    TDevicePtr Device;
    // Borrowed from Device and valid only as long as the device lives.
    THART_Generic* Engine = nullptr;
};

TEST_F(RoutingTest, ReplyRunsTheChosenUpdatersInStatusProgMeasTrendOrder)
{
    Device->ShowDevMeasWin(0, 0, 0, 0);
    Device->ShowDevTrendWin();
    Device->ShowDevStatusWin(false);
    Device->SetUpdateSettingOptions(Options(31));
    // A copy taken inside the run, because the journal goes on to collect what the closing of the
    // window logs.
    QStringList seen;
    // The programming window exists only while ShowDevProgWin runs it, so the reply has to be sent
    // from within the run. The hook goes into Device->S, the device's own copy of the setup.
    Device->S.ProgRun = [&](FakeProgWindow&) {
        Reply(3);
        seen = *Journal;
    };
    Device->ShowDevProgWin();
    EXPECT_EQ(seen,
        QStringList({ QStringLiteral("Status.AdditionalStatus"), QStringLiteral("Prog.StatusPanel"),
            QStringLiteral("Meas.Update"), QStringLiteral("Trend.Update") }));
}

TEST_F(RoutingTest, ProgrammingWindowRefreshesTheFieldsOfTheCommandAnswered)
{
    struct Case {
        uint8_t Command;
        const char* Refresh; // nullptr: only the status panel
    };
    const Case cases[] = { { 12, "Prog.Message" }, { 17, "Prog.Message" }, { 13, "Prog.TagAndDate" },
        { 18, "Prog.TagAndDate" }, { 20, "Prog.TagAndDate" }, { 22, "Prog.TagAndDate" }, { 14, "Prog.SensorInfo" },
        { 15, "Prog.OutputAndPV" }, { 40, "Prog.Calibration" }, { 1, nullptr }, { 16, nullptr }, { 48, nullptr } };
    Device->S.ProgRun = [&](FakeProgWindow&) {
        for (const Case& c : cases) {
            Reply(c.Command);
            // The status panel is refreshed after every reply and comes first. The whole journal
            // is compared, so a refresh belonging to another command would fail the case.
            QStringList expected { QStringLiteral("Prog.StatusPanel") };
            if (c.Refresh)
                expected << QString::fromLatin1(c.Refresh);
            EXPECT_EQ(*Journal, expected) << "command " << int(c.Command);
        }
    };
    Device->ShowDevProgWin();
}

TEST_F(RoutingTest, MeasurementWindowFollowsEveryPolledReplyUnlessItsOptionLimitsItToCommands1To3)
{
    Device->ShowDevMeasWin(0, 0, 0, 0);
    struct Case {
        uint8_t Bits;
        uint8_t Command;
        int Updates;
    };
    // Without the option the engine's event does not reach the measurement window; polling refreshes it
    // after every reply. With the option both routes refresh it, after commands 1, 2 and 3 only.
    const Case cases[]
        = { { 8, 9, 1 }, { 8, 3, 1 }, { 9, 48, 1 }, { 4, 9, 0 }, { 4, 48, 0 }, { 4, 1, 2 }, { 4, 2, 2 }, { 4, 3, 2 } };
    for (const Case& c : cases) {
        Device->SetUpdateSettingOptions(Options(c.Bits));
        // Reply clears the journal, so every case counts from zero. For { 9, 48, 1 } the event is
        // bound for other windows and only polling adds an update; for { 4, 1, 2 } the event and
        // polling add one each.
        PolledReply(c.Command);
        EXPECT_EQ(Count(Journal, QStringLiteral("Meas.Update")), c.Updates)
            << "options " << int(c.Bits) << " command " << int(c.Command);
    }
}

TEST_F(RoutingTest, TrendWindowFollowsCommands1To3WhenItsOptionIsSet)
{
    Device->ShowDevTrendWin();
    struct Case {
        uint8_t Bits;
        uint8_t Command;
        int Updates;
    };
    // With { 1, 3, 0 } the event is bound, but the trend bit 16 is missing. 20 is 16 + 4, and the
    // extra bit doesn't disturb the trend window.
    const Case cases[] = { { 16, 3, 1 }, { 16, 1, 1 }, { 16, 9, 0 }, { 1, 3, 0 }, { 20, 2, 1 } };
    for (const Case& c : cases) {
        Device->SetUpdateSettingOptions(Options(c.Bits));
        Reply(c.Command);
        EXPECT_EQ(Count(Journal, QStringLiteral("Trend.Update")), c.Updates)
            << "options " << int(c.Bits) << " command " << int(c.Command);
    }
}

TEST_F(RoutingTest, StatusOptionAloneLetsNoWindowFollowTheReplies)
{
    Device->ShowDevMeasWin(0, 0, 0, 0);
    Device->ShowDevStatusWin(false);
    // 8 alone leaves the engine's event unbound, so even the open status window hears nothing.
    // With the default 9 it does, as the next test shows.
    Device->SetUpdateSettingOptions(Options(8));
    Reply(3);
    Reply(48);
    EXPECT_TRUE(Journal->isEmpty()) << Journal->join(u',').toStdString();
}

TEST_F(RoutingTest, HART7StatusWindowIsHandedTheEnginesAdditionalStatusHolder)
{
    Device->ShowDevStatusWin(false);
    ASSERT_NE(Device->Status(), nullptr);
    EXPECT_EQ(Device->Status()->Holder, Engine->GetAdditionalTransmitterStatusAndError());
    // Wiped so that the last check can pass only if the reply hands the holder over again.
    Device->Status()->Holder = nullptr;
    Reply(48);
    EXPECT_EQ(Device->Status()->Holder, Engine->GetAdditionalTransmitterStatusAndError());
}

TEST(DeviceObjectDestroyTest, FreesEveryWindowAndTellsNoListenerOfTheTrendWindowGoing)
{
    TTestDeviceSetup setup;
    setup.Windows = { TFakeKind::Meas, TFakeKind::Trend, TFakeKind::Status, TFakeKind::Markers, TFakeKind::EchoMap,
        TFakeKind::FactoryCal };
    // Markers, echo map and factory calibration each need their flag as well as a window kind;
    // without the flag the show calls below would do nothing.
    setup.HasMarkers = setup.HasEchoMap = setup.HasFactoryCal = true;
    TJournal journal = setup.Journal;
    TDevicePtr device = MakeDevice(setup);
    device->DeviceHARTEngine()->SetDeviceIDData(Hart7Device());
    device->ShowDevMeasWin(0, 0, 0, 0);
    device->ShowDevTrendWin();
    device->ShowDevStatusWin(false);
    device->ShowDevMarkersWin();
    device->ShowDevEchoMapWin();
    device->ShowDeviceFactoryCalWinNormal();
    int trendEvents = 0;
    // Both handlers write to a local variable, which is declared before them and outlives the
    // device.reset() below.
    device->OnTrendWinClosed = [&](TObject*, int, int) { ++trendEvents; };
    device->OnTrendWinClose = [&](TObject*, int, int) { ++trendEvents; };
    // Drops the entries made by creating and showing, so that what follows comes from the
    // destruction alone.
    journal->clear();
    device.reset();
    // Exactly one entry per window shows that none is left behind and none is freed twice. The
    // order of freeing is not checked.
    for (const char* kind : { "Trend", "Meas", "Status", "Markers", "EchoMap", "FactoryCal" })
        EXPECT_EQ(Count(journal, QString::fromLatin1(kind) + QStringLiteral(".Freed")), 1) << kind;
    // Destruction takes the path that doesn't ask the trend window. CloseDevTrendWin(true), by
    // contrast, can be refused and does raise OnTrendWinClosed.
    EXPECT_EQ(Count(journal, QStringLiteral("Trend.FreeAndNotQuestion")), 1);
    EXPECT_EQ(trendEvents, 0);
}
