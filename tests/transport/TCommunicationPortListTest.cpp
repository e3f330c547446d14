/*
 * Runs the communication port list against a fake sysfs tree, pseudo terminals and a fake chip
 * backend, so no hardware is needed. The fixture's handlers write notifications to Log and
 * progress states to States, which the tests compare in order. A test changes the tree and
 * refreshes, or sends a device event through Source, and then looks the entries up again. The list
 * starts empty, so a test that needs entries must build it first. The table tests check modem
 * matching and caption texts without a list.
 */
#include "transport/TCommunicationPortList.h"
#include "transport/CompatibleModemTable.h"
#include "transport/TFTDIChipClass.h"
#include "transport/TZEM908ComPort.h"

#include "FakeDeviceChangeSource.h"
#include "FakeFTDIBackend.h"
#include "FakeSysfs.h"
#include "support/PtyPair.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using S = TCommUpdateProgressStates;

// The serial number follows from the address, so chips need different addresses to be told apart:
// address 4 gives SN4. The default release 0x0600 stands for a 232R, chip number 5, which the
// table rows for these modems ask for.
FakeUsbChip Chip(const QString& product, int address, uint16_t bcd = 0x0600)
{
    FakeUsbChip chip;
    chip.Product = product;
    chip.Serial = "SN" + QString::number(address);
    chip.Address = address;
    chip.Bcd = bcd;
    return chip;
}

struct PortListFixture : ::testing::Test {
    PortListFixture()
    {
        AddPort("ttyS0", [&] { Sys.AddUart("ttyS0", 4); });
        AddPort("ttyUSB0", [&] { Sys.AddUsb("ttyUSB0", Chip("ZEM908-2 Tank", 4)); });
        AddPort("ttyUSB1", [&] { Sys.AddUsb("ttyUSB1", Chip("HART-USB/RS485 MODEM Ex", 5)); });
        Sys.AddVirtual("tty1");
        auto backend = std::make_unique<FakeFTDIBackend>();
        const TPortEnumerator enumerator(Sys.SysRoot(), Sys.DevRoot());
        auto chips = std::make_unique<TFTDIChipClass>(nullptr, std::move(backend), enumerator);
        List = std::make_unique<TCommunicationPortList>(nullptr, enumerator, std::move(chips), [this] {
            auto source = std::make_unique<FakeDeviceChangeSource>();
            Source = source.get();
            return source;
        });
        List->OnStartUpdateCommList = [this](TObject*) { Log << "start"; };
        List->OnEndUpdateCommList = [this](TObject*) { Log << "end"; };
        List->OnUpdateProgressCommList = [this](TObject*, const QString&, S s) { States << s; };
        List->OnDevicesArrived = [this](TObject*) { Log << "devices+"; };
        List->OnDevicesRemoved = [this](TObject*) { Log << "devices-"; };
        List->OnDevicesPortArrived = [this](TObject*, const QString& n) { Log << "port+" + Short(n); };
        List->OnDevicesPortRemoved = [this](TObject*, const QString& n) { Log << "port-" + Short(n); };
    }
    // Puts the port into the tree first and then links its device name to the slave side of a new
    // pseudo terminal, so that opening the port really works. The terminal stays in Ptys because
    // the link is of use only while it lives.
    void AddPort(const QString& name, const std::function<void()>& add)
    {
        add();
        Ptys.push_back(std::make_unique<PtyPair>());
        Sys.LinkDevice(name, Ptys.back()->SlavePath());
    }
    QString Dev(const QString& name) const { return Sys.DevRoot() + "/" + name; }
    QString Short(const QString& path) const { return path.mid(Sys.DevRoot().size() + 1); }
    TCommunicationPortListItem* Entry(const QString& name) const
    {
        // Gives null for a port that is not listed. A refresh or removal can delete entries, so
        // look them up again afterwards.
        return List->GetComportListItems()->FoundItemByComportNev(Dev(name));
    }
    QStringList Names() const
    {
        QStringList names;
        TCommunicationPortListItems* items = List->GetComportListItems();
        for (int i = 0; i < items->Count(); ++i)
            names << Short(items->GetItem(i)->GetComportNev());
        return names;
    }

    FakeSysfs Sys;
    std::vector<std::unique_ptr<PtyPair>> Ptys;
    FakeDeviceChangeSource* Source = nullptr;
    std::unique_ptr<TCommunicationPortList> List;
    QStringList Log;
    QList<S> States;
};

} // namespace

TEST(CompatibleModemTable, MatchingByIdsDescriptionAndChipType)
{
    struct Case {
        uint16_t vid, pid;
        QString description;
        int chip;
        int row;
    };
    // The last number is the expected row, -1 for no match. Some rows accept text after the model
    // name, as in ZEM908-2 Tank 4; others need the whole description, so a trailing X spoils the
    // RS485 match. Letter case counts too.
    const Case cases[] = {
        { 0x0403, 0x6001, "ZEM908-2 Tank 4", 5, 5 },
        { 0x0403, 0x6001, "ZEM908-2 Tank 4", 0, -1 },
        { 0x0403, 0x6001, "HART-USB/RS485 MODEM Ex", 5, 2 },
        { 0x0403, 0x6001, "HART-USB/RS485 MODEM", 5, 1 },
        { 0x0403, 0x6001, "HART-USB/RS485 MODEM X", 5, -1 },
        { 0x0403, 0x6001, "USB <-> Serial", 0, 0 },
        { 0x0403, 0x6001, "zem908-2", 5, -1 },
        { 0x0403, 0x6015, "ZEM908-2", 5, -1 },
        { 0x0403, 0x6001, "ZEM901-1 x", 5, 23 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindCompatibleModem(c.vid, c.pid, c.description, c.chip), c.row) << c.description.toStdString();
}

TEST(CompatibleModemTable, CaptionRules)
{
    // A Bluetooth name replaces %BTName% with the name in parentheses and a space, and an empty
    // name leaves nothing, so a single space stands before HART either way. A caption without the
    // placeholder drops the name.
    const QString bt = "Vantrel ZEM-908-BT %BTName%HART-Bluetooth MODEM";
    EXPECT_EQ(
        FormatCaption(bt, "COM7", "ZEM908-BT 77"), "COM7 [Vantrel ZEM-908-BT (ZEM908-BT 77) HART-Bluetooth MODEM]");
    EXPECT_EQ(FormatCaption(bt, "COM7", ""), "COM7 [Vantrel ZEM-908-BT HART-Bluetooth MODEM]");
    EXPECT_EQ(
        FormatCaption("Vantrel ZEM-908-0 HART-USB MODEM", "COM5", "x"), "COM5 [Vantrel ZEM-908-0 HART-USB MODEM]");
    EXPECT_EQ(FormatShortCaption("%ComportName%ZEM-908", "COM5", ""), "COM5 [ZEM-908]");
    EXPECT_EQ(
        FormatShortCaption("%ComportName%ZEM-908-BT", "COM7", "ZEM908-BT 15"), "COM7 [ZEM-908-BT (ZEM908-BT 15)]");
    // Without %ComportName% the short caption loses port and brackets, yet the device name is
    // still appended.
    EXPECT_EQ(FormatShortCaption("ZEM-908", "COM5", "n"), "ZEM-908 (n)");
    EXPECT_EQ(RemoveCaptionPlaceholders(bt), "Vantrel ZEM-908-BT HART-Bluetooth MODEM");
}

TEST_F(PortListFixture, BuildListsPortsRecognisesModemsAndSorts)
{
    List->CreateComportListAndRefreshUSBModemToList();
    EXPECT_EQ(Names(), QStringList({ "ttyS0", "ttyUSB0", "ttyUSB1" }));
    EXPECT_TRUE(List->GetListCreateOk());
    EXPECT_EQ(Log, QStringList({ "start", "end" }));
    EXPECT_FALSE(List->IsRefreshUpdateProgress());

    const TCommunicationPortListItem* uart = Entry("ttyS0");
    EXPECT_EQ(uart->GetCaption(), Dev("ttyS0") + " [serial port]");
    EXPECT_TRUE(uart->GetRealComport());
    EXPECT_EQ(uart->GetGroupID(), 1000);
    EXPECT_FALSE(uart->GetOutUsed());

    const TCommunicationPortListItem* zem = Entry("ttyUSB0");
    EXPECT_EQ(zem->GetCaption(), Dev("ttyUSB0") + " [Vantrel ZEM-908-2 HART-USB/Bluetooth MODEM With PS]");
    EXPECT_EQ(zem->GetShortCaption(), Dev("ttyUSB0") + " [ZEM-908]");
    EXPECT_EQ(zem->GetAliasName(), "Vantrel ZEM-908-2 HART-USB/Bluetooth MODEM With PS");
    EXPECT_TRUE(zem->GetVtlUSBModem() && zem->GetDisabledModemDTRChanged() && zem->GetHasMoreModemSettings());
    EXPECT_EQ(zem->GetTypeID(), 100);
    EXPECT_EQ(zem->GetSubTypeID(), 2);

    EXPECT_EQ(Entry("ttyUSB1")->GetTypeID(), 1);
    // -1 means a listed port without a known modem, -2 a name that is not listed.
    EXPECT_EQ(List->GetSubTypeIDByComportName(Dev("ttyS0")), -1);
    EXPECT_EQ(List->GetSubTypeIDByComportName(Dev("nothing")), -2);
    EXPECT_TRUE(States.contains(S::prst_VantrelModemFound));
    EXPECT_EQ(List->GetProgressStateText(S::prst_END), "End Search/Update Communication port list.");
}

TEST_F(PortListFixture, PortHeldByAnotherProgramIsMarked)
{
    // Holds the terminal open during the build, so ttyS0 alone is marked as used from outside.
    // Close must come before the refresh, or the port would be found busy again.
    TZEM908ComPort holder(nullptr);
    holder.SetPort(Dev("ttyS0"));
    ASSERT_TRUE(holder.Open());
    List->CreateComportListAndRefreshUSBModemToList();
    EXPECT_TRUE(Entry("ttyS0")->GetOutUsed());
    EXPECT_FALSE(Entry("ttyUSB0")->GetOutUsed());
    holder.Close();
    List->RefreshComportListAndUSBModemToList(true, false, false, false, false);
    EXPECT_FALSE(Entry("ttyS0")->GetOutUsed()) << "the refresh tests it again and frees it";
}

TEST_F(PortListFixture, RefreshDropsGonePortsKeepsFlagsAndAddsNewOnes)
{
    List->CreateComportListAndRefreshUSBModemToList();
    // These flags exist only in the entry, not in the tree, so they survive only if the refresh
    // keeps or carries over the old state.
    Entry("ttyS0")->SetUsed(true);
    Entry("ttyS0")->SetDisabled(true);
    Sys.Remove("ttyUSB1");
    AddPort("ttyS1", [&] { Sys.AddUart("ttyS1", 4); });
    List->RefreshComportListAndUSBModemToList(false, false, false, false, false);
    EXPECT_EQ(Names(), QStringList({ "ttyS0", "ttyS1", "ttyUSB0" }));
    EXPECT_TRUE(Entry("ttyS0")->GetUsed() && Entry("ttyS0")->GetDisabled());
    EXPECT_FALSE(Entry("ttyS0")->GetItemIsNew());
    EXPECT_TRUE(Entry("ttyS1")->GetItemIsNew());
    EXPECT_EQ(Entry("ttyUSB0")->GetTypeID(), 100);
}

TEST_F(PortListFixture, RefreshBeforeAnyBuild)
{
    // With the second argument false, a refresh before the first build does nothing and sends no
    // notification; with true it builds the list.
    EXPECT_FALSE(List->RefreshComportList(false, false));
    EXPECT_EQ(List->GetComportListItems()->Count(), 0);
    EXPECT_TRUE(Log.isEmpty());
    EXPECT_TRUE(List->RefreshComportList(false, true));
    EXPECT_EQ(List->GetComportListItems()->Count(), 3);
}

TEST_F(PortListFixture, NoPortsGiveAnEmptyListAndOneEndNotification)
{
    for (const char* name : { "ttyS0", "ttyUSB0", "ttyUSB1" })
        Sys.Remove(name);
    List->CreateComportListAndRefreshUSBModemToList();
    EXPECT_EQ(List->GetComportListItems()->Count(), 0);
    // GetListCreateOk tells whether ports were found, not whether the update ran; start and end
    // still come as a pair.
    EXPECT_FALSE(List->GetListCreateOk());
    EXPECT_EQ(Log, QStringList({ "start", "end" }));
}

TEST_F(PortListFixture, UpdateBracketNotifiesAtTheOuterEndsOnly)
{
    // Brackets nest: the first begin sends start, the second nothing, and the end that closes the
    // outer bracket sends end. The third end has no begin and sends one more.
    List->BeginUpdateCommList();
    List->BeginUpdateCommList();
    List->SetProgressState(S::prst_StartSearchPort);
    List->EndUpdateCommList();
    EXPECT_EQ(Log, QStringList({ "start" }));
    List->EndUpdateCommList();
    List->EndUpdateCommList();
    EXPECT_EQ(Log, QStringList({ "start", "end", "end" }));
    List->SetProgressState(S::prst_PortOKFree);
    EXPECT_EQ(States, QList<S>({ S::prst_StartSearchPort })) << "no progress outside an update";
}

TEST_F(PortListFixture, LinksHearBeforeTheListsOwnEvents)
{
    TCommPortListEventLink link(nullptr);
    link.FOnStartUpdateCommList = [this](TObject*) { Log << "link-start"; };
    link.FOnDevicesPortArrived = [this](TObject*, const QString&) { Log << "link-port+"; };
    List->RegisterEventLink(&link);
    List->RegisterEventLink(&link);
    List->BeginUpdateCommList();
    List->EndUpdateCommList();
    // Refresh on arrival is off here, so the port need not be in the tree and no start or end
    // follows. The link has no handler for the device event.
    Source->Emit(TDeviceChangeAction::Added, "tty", "/sys/x", Dev("ttyUSB9"));
    EXPECT_EQ(Log, QStringList({ "link-start", "start", "end", "devices+", "link-port+", "port+ttyUSB9" }));
    // The link lives on the stack and goes before the list, so it must be taken out first.
    List->UnRegisterEventLink(&link);
}

TEST_F(PortListFixture, FirstUnusedPortPrefersTheDefaultEvenWhenHidden)
{
    List->CreateComportListAndRefreshUSBModemToList();
    EXPECT_EQ(List->GetFirstUnUsedComportName(), Dev("ttyUSB0")) << "the maker's modem first";
    // The default port wins over the modem, hidden or not, until it is used. Then the free modem
    // at ttyUSB0 is next, and once that is used too, ttyUSB1 is the first port left.
    List->SetDefaultCommPortName(Dev("ttyS0"));
    Entry("ttyS0")->SetVisible(false);
    EXPECT_EQ(List->GetFirstUnUsedComportName(), Dev("ttyS0"));
    List->SetComportNameUsedState(Dev("ttyS0"), true);
    EXPECT_TRUE(List->ComportNameIsUsed(Dev("ttyS0")));
    EXPECT_EQ(List->GetFirstUnUsedComportName(), Dev("ttyUSB0"));
    List->SetAutoSelectVantrelModem(false);
    Entry("ttyUSB0")->SetUsed(true);
    EXPECT_EQ(List->GetFirstUnUsedComportName(), Dev("ttyUSB1"));
    EXPECT_FALSE(List->SetComportNameUsedState(Dev("none"), true));
}

TEST_F(PortListFixture, PortRemovalDeletesTheEntryAndArrivalCanRefresh)
{
    List->CreateComportListAndRefreshUSBModemToList();
    Log.clear();
    // The tree still holds ttyUSB1, so its entry goes because of the event itself, without a
    // refresh; the log shows no start or end.
    Source->Emit(TDeviceChangeAction::Removed, "tty", "/sys/x", Dev("ttyUSB1"));
    EXPECT_EQ(Entry("ttyUSB1"), nullptr);
    EXPECT_EQ(Log, QStringList({ "devices-", "port-ttyUSB1" }));
    List->SetAutoRefreshComportListDeviceArriveOrRemove(true);
    Log.clear();
    Source->Emit(TDeviceChangeAction::Added, "tty", "/sys/x", Dev("ttyUSB1"));
    EXPECT_NE(Entry("ttyUSB1"), nullptr) << "the arrival refreshed the list";
    // The refresh comes before the arrival events, so their handlers already find the new entry.
    EXPECT_EQ(Log, QStringList({ "start", "end", "devices+", "port+ttyUSB1" }));
    List->SetEventOnDeviceArriveOrRemove(false);
    Log.clear();
    Source->Emit(TDeviceChangeAction::Added, "tty", "/sys/x", Dev("ttyUSB1"));
    EXPECT_TRUE(Log.isEmpty());
}

TEST_F(PortListFixture, ArrivalDuringAnUpdateWithAutoRefreshSendsOnlyThePortEvent)
{
    // While an update is open, an arrival starts no refresh and the general device events are held
    // back; only the event with the port name gets through.
    List->SetAutoRefreshComportListDeviceArriveOrRemove(true);
    List->BeginUpdateCommList();
    Log.clear();
    Source->Emit(TDeviceChangeAction::Added, "tty", "/sys/x", Dev("ttyUSB7"));
    Source->Emit(TDeviceChangeAction::Removed, "tty", "/sys/x", Dev("ttyUSB7"));
    EXPECT_EQ(Log, QStringList({ "port+ttyUSB7", "port-ttyUSB7" }));
    List->EndUpdateCommList();
}

TEST_F(PortListFixture, DeferredBuildReturnsAtOnceAndRunsFromTheEventLoop)
{
    List->CreateComportListAndRefreshUSBModemToListWithThread();
    EXPECT_EQ(List->GetComportListItems()->Count(), 0);
    EXPECT_EQ(List->GetBackThread()->ThreadModeState(), TCPLThreadModeState::tCPLMode_CreateList);
    ASSERT_TRUE(WaitUntil([&] { return List->GetListCreateOk(); }));
    EXPECT_EQ(List->GetBackThread()->ThreadModeState(), TCPLThreadModeState::tCPLMode_Idle);
    Sys.Remove("ttyUSB1");
    List->RefreshComportListAndUSBModemToListWithThread(false, false, false, false, false);
    ASSERT_TRUE(WaitUntil([&] { return List->GetComportListItems()->Count() == 2; }));
    // A list freed before its pending run begins drops the run.
    List->CreateComportListAndRefreshUSBModemToListWithThread();
    List.reset();
    // The condition never holds, so the event loop keeps turning for the full wait and a run that
    // outlived the list would show itself.
    WaitUntil([] { return false; }, 50);
}

TEST_F(PortListFixture, AutomaticCheckingCanBeSwitchedOff)
{
    EXPECT_TRUE(List->GetAutoCheckDeviceArriveOrRemove());
    List->SetAutoCheckDeviceArriveOrRemove(false);
    EXPECT_FALSE(List->GetAutoCheckDeviceArriveOrRemove());
    List->SetAutoCheckDeviceArriveOrRemove(true);
    EXPECT_TRUE(List->GetAutoCheckDeviceArriveOrRemove());
}
