// Detection on a simulated line: the devices found over the whole address range, duplicates and devices
// without a device class, the plain and special scans with their stop rules, the cancel, frame errors,
// a port that fails, and the observer links of detection.

#include "NetworkFixture.h"

#include "hart/THART_VtlGeneric.h"
#include "platform/EventLoop.h"
#include "support/WaitUntil.h"

#include <QRegularExpression>

#include <stdexcept>

using hartsim::SimFault;
using S = TSystemStatus;

namespace {

// A network whose device factory knows no device of manufacturer 0x26.
class FactoryNetwork : public TBaseHARTNetwork {
public:
    using TBaseHARTNetwork::TBaseHARTNetwork;
    static constexpr uint16_t UnknownManufacturer = 0x26;

protected:
    THARTDeviceObject* CreateDeviceObject(const TDevice& Device, int Handle) override
    {
        if (Device.DevFactID == UnknownManufacturer)
            return nullptr;
        return TBaseHARTNetwork::CreateDeviceObject(Device, Handle);
    }
};

class DetectionTest : public NetworkTest {
protected:
    std::unique_ptr<TBaseHARTNetwork> MakeNetwork() override { return std::make_unique<FactoryNetwork>(nullptr, 4); }
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(NetworkTest::SetUp());
        TBaseHARTNetwork& n = *Net;
        n.OnDeviceSearchingStart = [this](TObject*, int Position, bool Special) {
            Events << QStringLiteral("SearchStart %1 %2").arg(Position).arg(Special);
        };
        n.OnDeviceSearchingProgress = [this](TObject*, int Position, int All, TFoundTypes Found, const QString&) {
            Events << QStringLiteral("Progress %1 %2 %3").arg(Position).arg(All).arg(static_cast<int>(Found));
        };
        n.OnEndOfDetect = [this](TObject*, uint8_t Count) { Events << QStringLiteral("EndOfDetect %1").arg(Count); };
        n.OnDetectCancelByUser
            = [this](TObject*, uint8_t Count) { Events << QStringLiteral("EndCancel %1").arg(Count); };
        n.OnErrorByDeviceDetect = [this](TObject*, uint8_t Count, const QString& Text, bool End) {
            Events << QStringLiteral("Error %1 %2 %3").arg(Count).arg(Text).arg(End);
        };
        n.OnSystemStatusChanged = [this](TObject*, int Status) { Events << QStringLiteral("State %1").arg(Status); };
    }
    bool WaitDetected(int Ms = 30000)
    {
        return WaitUntil([&] { return !Net->DetectingIsProgress(); }, Ms);
    }
    // The polling addresses command 0 went to, in order, every transmission.
    QList<int> RequestsOfCommand0() const
    {
        QList<int> addresses;
        for (const SimSeen& s : Seen())
            if (!s.LongFrame && s.Command == 0)
                addresses << s.Address;
        return addresses;
    }
    // The same with the transport's retries of one address taken together.
    QList<int> ScannedAddresses() const
    {
        QList<int> addresses;
        for (int address : RequestsOfCommand0())
            if (addresses.isEmpty() || addresses.last() != address)
                addresses << address;
        return addresses;
    }
    QList<int> ListedAddresses() const
    {
        QList<int> addresses;
        for (int i = 0; i < Net->DeviceCount(); ++i)
            addresses << Net->GetDevice(i)->DeviceIdentData()->GetShortAddress();
        return addresses;
    }
};

QList<int> Range(int From, int To)
{
    QList<int> range;
    for (int i = From; i <= To; ++i)
        range << i;
    return range;
}

} // namespace

TEST_F(DetectionTest, WholeRangeListsTheConfiguredDevices)
{
    AddDevice(0, 0x000001);
    AddDevice(17, 0x000017, 211, 0xE0A1);
    AddDevice(42, 0x000042, 151, 0xE0A2);
    // The same device identity again: not listed.
    AddDevice(50, 0x000017, 211, 0xE0A1);
    // The same device identifier with another device type is another device.
    AddDevice(55, 0x000017, 211, 0xE0A2);
    AddDevice(60, 0x000060, FactoryNetwork::UnknownManufacturer, 0x10);

    Net->Detect(63);
    ASSERT_TRUE(WaitDetected());
    EXPECT_EQ(ScannedAddresses(), Range(0, 63));
    EXPECT_EQ(ListedAddresses(), QList<int>({ 0, 17, 42, 55 }));
    for (int i = 0; i < Net->DeviceCount(); ++i) {
        EXPECT_EQ(Net->GetDevice_(i)->GetMyDevID(), i);
        EXPECT_EQ(Net->GetDevice_(i)->GetMyNodeID(), 4);
        EXPECT_EQ(Net->GetDevice(i)->GetIndex(), i);
    }
    // The base factory gives the maker's devices the maker's engine.
    EXPECT_NE(dynamic_cast<THART_VtlGeneric*>(Net->GetDevice(0)), nullptr);
    EXPECT_EQ(dynamic_cast<THART_VtlGeneric*>(Net->GetDevice(1)), nullptr);
    const TDeviceIdentData* second = Net->GetDevice(1)->DeviceIdentData();
    EXPECT_EQ(second->GetFactoryID(), 211);
    EXPECT_EQ(second->GetTypeID(), 0xE0A1);
    EXPECT_EQ(second->GetTag().toStdString(), "TAG17");
    EXPECT_EQ(second->GetMessages().toStdString(), "MESSAGE OF 17");
    EXPECT_EQ(Net->GetDevice(2)->DeviceIdentData()->GetTag().toStdString(), "TAG42");
    EXPECT_EQ(Net->GetDevice(0)->DeviceIdentData()->GetDescriptor().toStdString(), "SIMULATED DEVICE");

    // Tag and message are read of every listed or duplicate device, never of the unsupported one.
    EXPECT_EQ(SeenCommand(13), 5);
    EXPECT_EQ(SeenCommand(12), 5);
    EXPECT_TRUE(Log.Lines.contains("SYS|Found device (97.62.000001)..."));
    EXPECT_TRUE(Log.Lines.contains("SYS!|Found device (D3.E0A1.000017)..., but this is already in the list!"));
    EXPECT_TRUE(Log.Lines.contains("SYS|Found device (26.10.000060)..., but not supported!"));
    EXPECT_EQ(Events.filter(QRegularExpression("^Progress \\d+ 63 1$")).size(), 4);
    EXPECT_EQ(Events.filter(QRegularExpression("^Progress \\d+ 63 5$")).size(), 2);
    EXPECT_EQ(Events.filter(QRegularExpression("^Progress \\d+ 63 2$")).size(), 58);
    EXPECT_EQ(Events.filter("Error").size(), 58); // "No answer" of every empty address
    EXPECT_EQ(Events.first(2), QStringList({ "State 2", "SearchStart 0 0" }));
    EXPECT_EQ(Events.last(2), QStringList({ "EndOfDetect 4", "State 0" }));
    EXPECT_EQ(Net->GetSystemStatus(), S::sys_stat_IDLE);
}

// A scan that keeps the list meets a listed device again: not added twice, its tag and message refreshed.
TEST_F(DetectionTest, ListedDeviceMetAgainIsRefreshedNotAdded)
{
    hartsim::SimDevice& device = AddDevice(20, 0x000020, 211, 0xE0A1);
    ASSERT_TRUE(DetectOne(20));
    device.Identity.Tag = QStringLiteral("RENAMED");
    device.Identity.Message = QStringLiteral("NEW MESSAGE");
    int changed = 0;
    Net->OnDeviceChanged = [&](TObject*, THART_Generic* Engine, TSystemStatus) {
        EXPECT_EQ(Engine, Net->GetDevice(0));
        ++changed;
    };
    Net->SpecialDetect(1, false, 20, 20, true);
    ASSERT_TRUE(WaitDetected());
    EXPECT_EQ(Net->DeviceCount(), 1);
    EXPECT_EQ(Net->GetDevice(0)->DeviceIdentData()->GetTag().toStdString(), "RENAMED");
    EXPECT_EQ(Net->GetDevice(0)->DeviceIdentData()->GetMessages().toStdString(), "NEW MESSAGE");
    EXPECT_GE(changed, 2);
    EXPECT_TRUE(Events.contains("Progress 20 63 5"));
}

TEST_F(DetectionTest, PlainScanStopsAfterTheFirstDeviceByDefault)
{
    AddDevice(2, 0x000002);
    AddDevice(5, 0x000005);
    Net->SetOnlyFirstDetect(true);
    Net->Detect(63);
    ASSERT_TRUE(WaitDetected());
    EXPECT_EQ(ScannedAddresses(), Range(0, 2));
    EXPECT_EQ(ListedAddresses(), QList<int>({ 2 }));
    EXPECT_TRUE(Events.contains("EndOfDetect 1"));
}

TEST_F(DetectionTest, SpecialScanKeepsToItsRangeAndStopRule)
{
    AddDevice(11, 0x000011);
    AddDevice(13, 0x000013);

    // Nothing for an empty range or a start beyond the addresses.
    Net->SpecialDetect(1, false, 5, 2, false);
    Net->SpecialDetect(1, false, 64, 70, false);
    EXPECT_TRUE(Events.isEmpty());
    EXPECT_FALSE(Net->DetectingIsProgress());

    Net->SpecialDetect(1, false, 10, 12, false);
    ASSERT_TRUE(WaitDetected());
    EXPECT_EQ(ScannedAddresses(), Range(10, 12));
    EXPECT_EQ(ListedAddresses(), QList<int>({ 11 }));
    EXPECT_EQ(Events.mid(0, 2), QStringList({ "State 2", "SearchStart 10 1" }));

    // The special only-first rule.
    ClearSeen();
    Net->SpecialDetect(1, true, 10, 15, false);
    ASSERT_TRUE(WaitDetected());
    EXPECT_EQ(ScannedAddresses(), Range(10, 11));
    EXPECT_EQ(ListedAddresses(), QList<int>({ 11 }));

    // The special settings are gone after the end: a plain scan starts at 0 and clears the list.
    ClearSeen();
    Net->Detect(3);
    ASSERT_TRUE(WaitDetected());
    EXPECT_EQ(ScannedAddresses(), Range(0, 3));
    EXPECT_EQ(Net->DeviceCount(), 0);

    // An end beyond the addresses counts as 63.
    Net->SpecialDetect(0, false, 62, 200, false);
    EXPECT_EQ(Net->AktMaxDetectIndex(), 63);
    ASSERT_TRUE(WaitDetected());
}

// The cancel waits for the end of the current address; the question may be declined.
TEST_F(DetectionTest, CancelTakesEffectAfterTheCurrentAddress)
{
    AddDevice(1, 0x000001);
    for (const bool confirm : { false, true }) {
        SCOPED_TRACE(confirm);
        ClearSeen();
        Events.clear();
        THARTNetworkEventLinks link;
        int asked = 0;
        link.SetOnDeviceSearchingCancel([&](TObject*, uint8_t, bool& Enabled) {
            ++asked;
            Enabled = confirm;
        });
        Net->RegisterLink(&link);
        Net->OnDeviceSearchingProgress = [&](TObject*, int Position, int, TFoundTypes Found, const QString&) {
            if (Position == 1 && Found == TFoundTypes::f_found)
                Net->DetectCancel();
        };
        Net->Detect(4);
        ASSERT_TRUE(WaitDetected());
        Net->UnRegisterLink(&link);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(SeenCommand(13), 1); // the address found was finished
        EXPECT_EQ(ScannedAddresses(), confirm ? Range(0, 1) : Range(0, 4));
        EXPECT_EQ(Events.filter("End").join(','), confirm ? "EndCancel 1" : "EndOfDetect 1");
        EXPECT_EQ(Net->GetSystemStatus(), S::sys_stat_IDLE);
    }
}

TEST_F(DetectionTest, FrameErrorsAreResentThenTheScanGoesOn)
{
    SimFault twice;
    twice.FaultKind = SimFault::BadChecksum;
    twice.Count = 2;
    twice.Command = 0;
    AddDevice(1, 0x000001).AddFault(twice);
    SimFault always = twice;
    always.Count = -1;
    AddDevice(2, 0x000002).AddFault(always);
    Net->Detect(3);
    ASSERT_TRUE(WaitDetected());
    EXPECT_EQ(ListedAddresses(), QList<int>({ 1 }));
    // Silent addresses: the request and one transport retry. 1 + 2 resends at address 1; 1 + 6 at
    // address 2, then "Frame error" and address 3.
    EXPECT_EQ(RequestsOfCommand0(), QList<int>({ 0, 0, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 3, 3 }));
    EXPECT_TRUE(Events.contains("Error 1 Frame error 0"));
    EXPECT_TRUE(Log.Lines.contains("FERR|HART: CRC"));
    EXPECT_TRUE(Events.contains("EndOfDetect 1"));
}

TEST_F(DetectionTest, PortFailureEndsDetectionAtOnce)
{
    Engine.Close();
    Net->SpecialDetect(1, false, 4, 9, false);
    ASSERT_TRUE(WaitDetected());
    EXPECT_TRUE(Events.contains("Error 0 No Port for send! 1"));
    EXPECT_TRUE(Events.filter("End").isEmpty());
    EXPECT_EQ(Events.last(), "State 0");
    // The special settings are back to the plain scan's.
    ASSERT_TRUE(Engine.Open());
    ClearSeen();
    Net->Detect(1);
    ASSERT_TRUE(WaitDetected());
    EXPECT_EQ(ScannedAddresses(), Range(0, 1));
}

// Links hear detection before the network's own events; a link that raises does not stop the others.
TEST_F(DetectionTest, LinksHearDetectionFirstAndInOrder)
{
    THARTNetworkEventLinks first;
    THARTNetworkEventLinks second;
    first.SetOnDeviceSearchingStart([&](TObject*, int, bool) {
        Events << "first start";
        throw std::runtime_error("listener failure");
    });
    second.SetOnDeviceSearchingStart([&](TObject*, int, bool) { Events << "second start"; });
    first.SetOnEndOfDetect([&](TObject*, uint8_t) { Events << "first end"; });
    second.SetOnSystemStateChanged(
        [&](TObject*, int Status) { Events << QStringLiteral("second state %1").arg(Status); });
    Net->RegisterLink(&first);
    Net->RegisterLink(&second);
    Net->RegisterLink(&first);
    Net->Detect(0);
    ASSERT_TRUE(WaitDetected());
    EXPECT_EQ(Events.mid(0, 5),
        QStringList({ "second state 2", "State 2", "first start", "second start", "SearchStart 0 0" }));
    EXPECT_EQ(Events.last(4), QStringList({ "first end", "EndOfDetect 0", "second state 0", "State 0" }));
    Net->UnRegisterLink(&first);
    Net->UnRegisterLink(&second);
}
