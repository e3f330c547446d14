// The GOB900 engine against hartsim's GOB900 profile: the serial number read once through command 200,
// the measurement and status batches, and what a refused sub-command reply leaves.

#include "EngineLineFixture.h"
#include "SimModels.h"

#include "devicewindows/TBitCheckList.h"
#include "hart/TVtlGOB900UserSubCommandEngine.h"
#include "models/gob900/TDev_HartVtlGOB900.h"
#include "models/gob900/TVtlGOB900DeviceStatusANDErrorForm.h"
#include "models/gob900/engine/TAdditionalTransmitterStatusAndErrorGOB900.h"
#include "models/gob900/engine/THART_VtlGOB900.h"
#include "models/gob900/engine/THART_VtlGOB900MeasBlock.h"
#include "models/network/THARTNetwork.h"
#include "params/TParameterHolder.h"
#include "params/TParameterItems.h"
#include "params/TVMTHolder.h"
#include "support/MarkingTranslator.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class GOB900LineTest : public EngineLineTest {
protected:
    void SetUp() override
    {
        // A fatal failure in the base set-up returns from that function alone; the macro stops
        // here too, before a server that did not start is used.
        ASSERT_NO_FATAL_FAILURE(EngineLineTest::SetUp());
        Sim = &Server.AddDevice();
        hartsim::ConfigureGOB900Device(*Sim);
        // Detection reads the identity from the simulated device, so the profile must be
        // configured before it. A test that changes the profile has to detect again.
        Engine = Detect<THART_VtlGOB900>(0);
    }
    QString SerialNumber() const { return Engine->DeviceIdentData()->GetSerialNumber(); }
    // Runs the identification batch; the commands it sent.
    QList<uint16_t> Identify()
    {
        Engine->PrepareIdentBatch();
        return RunBatch(*Engine).Sent;
    }

    // This points at the device the server holds; the fixture does not own it.
    hartsim::SimDevice* Sim = nullptr;
    TOwnedObject<THART_VtlGOB900> Engine;
};

} // namespace

TEST_F(GOB900LineTest, IdentificationReadsTheSerialNumberOnce)
{
    EXPECT_EQ(Engine->GetClassName(), QStringLiteral("HART_VtlGOB900"));
    EXPECT_EQ(Engine->DeviceIdentData()->GetTypeID(), 32);
    EXPECT_EQ(Engine->VMTTable()->GetTableSize(), 0);
    EXPECT_FALSE(Engine->GetMeasBlock()->GetRelayPresent());

    EXPECT_EQ(Identify().count(200), 1);
    // Command 200 is a carrier: the simulator notes the sub-commands arriving inside it, and the
    // serial number is read with sub-command 48.
    EXPECT_EQ(Sim->SubCmd.Requests, QList<uint8_t>({ 48 }));
    EXPECT_EQ(SerialNumber(), QStringLiteral("GOB-SIM-0042"));
    EXPECT_EQ(Engine->GetCommandNameStr(200), QStringLiteral("D.F.C.C. (SubC.: 48)"));
    {
        // The progress text is the user's language.
        const TMarkingTranslator marking;
        // The marking translator puts the context in front of each translated text, which shows
        // that this one passes through translation. Its block ends its life before the later
        // steps.
        EXPECT_EQ(Engine->GetCommandNameStr(200), QStringLiteral("[THART_VtlGOB900] D.F.C.C. (SubC.: 48)"));
    }

    // Held now: neither a later identification nor the steps after a parameter read ask again.
    EXPECT_EQ(Identify().count(200), 0);
    // The next call adds to the batch list, so the list is emptied first; otherwise the
    // identification steps could run along with the follow-up steps.
    Engine->ClearBatchList();
    Engine->AddBatchTo_GetInfosAfterParamRDBatch();
    EXPECT_EQ(RunBatch(*Engine).Sent.count(200), 0);
    // The simulator's count covers the whole test: three batches ran and one request for the
    // serial number arrived.
    EXPECT_EQ(Sim->SubCmd.Requests.size(), 1);
}

TEST_F(GOB900LineTest, ARefusedSubCommandReplyLeavesTheSerialNumberToTheNextRead)
{
    // The reply loses its CRC: the sub-command engine refuses it.
    Sim->SubCmd.NextFault = hartsim::SimSubCommand::CutFrame;
    // One reply is spoiled and the next one is good again, which the second half of the test
    // relies on.
    Sim->SubCmd.FaultCount = 1;
    Engine->PrepareIdentBatch();
    const TWalk walk = RunBatch(*Engine);
    const qsizetype at = walk.Sent.indexOf(200);
    // indexOf gives -1 when command 200 was not sent, and at() must not be called with that.
    ASSERT_GE(at, 0);
    // Sent and Results run in parallel, so the position of the command in one list finds its
    // outcome in the other.
    EXPECT_EQ(walk.Results.at(at), TComError::cerr_SLAVEERROR);
    // An empty serial number is what makes the follow-up steps below ask for it again.
    EXPECT_TRUE(SerialNumber().isEmpty());

    // The next parameter read's follow-up steps ask again and take it.
    Engine->ClearBatchList();
    Engine->AddBatchTo_GetInfosAfterParamRDBatch();
    EXPECT_EQ(RunBatch(*Engine).Sent, QList<uint16_t>({ 200 }));
    EXPECT_EQ(SerialNumber(), QStringLiteral("GOB-SIM-0042"));
}

TEST_F(GOB900LineTest, MeasurementReadsTheAdditionalStatusWithTheValues)
{
    // The first byte, 81, sets bits 7 and 0, which are the two flags expected true below. The
    // second byte is 40, and the last two form the error code 0102, most significant byte first.
    Sim->AdditionalStatus = QByteArray::fromHex("81400102");
    Sim->Maker.ErrorWord = 0x0020;
    Engine->PrepareMeasBatch();
    TWalk walk = RunBatch(*Engine);
    // The additional status comes first through command 48, then the current, the measured values
    // and the dynamic variables.
    EXPECT_EQ(walk.Sent, QList<uint16_t>({ 48, 2, 128, 3 }));
    EXPECT_EQ(walk.Results, AllOk(4));
    TAdditionalTransmitterStatusAndErrorGOB900* status = Engine->AdditionalDevStatusAndError();
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->UsedOn());
    EXPECT_TRUE(status->Byte00Bits().ErrorF0F1Fail());
    EXPECT_TRUE(status->Byte00Bits().MemoryError());
    EXPECT_FALSE(status->Byte00Bits().ErrorEFail());
    EXPECT_EQ(status->Byte01Bits().AllBits, 0x40);
    EXPECT_TRUE(status->Byte01Bits().ErrorU0ToU1());
    EXPECT_EQ(status->ErrorCodes(), 0x0102);
    // 0x0020 has no text of its own, so the whole word is shown as a decimal number, 32, behind an
    // arrow with nothing before it.
    EXPECT_EQ(Engine->GetGOB900MeasBlock()->GetStatusStateInStr(), QStringLiteral(" -> Error: 32"));
    EXPECT_EQ(Engine->GetGOB900MeasBlock()->GetModeStateInStr(), QStringLiteral("Level"));

    Engine->PrepareGetDeviceStatusBatch();
    walk = RunBatch(*Engine);
    // The status batch reads the same two status sources as the measurement batch but in the
    // opposite order, and leaves out 2 and 3.
    EXPECT_EQ(walk.Sent, QList<uint16_t>({ 128, 48 }));
    EXPECT_EQ(walk.Results, AllOk(2));
}

TEST_F(GOB900LineTest, TheEditionTypeAnswersTheSubCommandsToo)
{
    // The simulated device takes type 134 in place, so the engine made in SetUp for type 32 is
    // replaced by a new detection.
    hartsim::ConfigureGOB900Device(*Sim, 134);
    Engine = Detect<THART_VtlGOB900>(0);
    EXPECT_EQ(Identify().count(200), 1);
    EXPECT_EQ(SerialNumber(), QStringLiteral("GOB-SIM-0042"));
}

// The two forms search differently. For 0x0006 the long form passes over the unnamed bit 1 and
// reports bit 2, while the short form stops at bit 1 and stays empty. For 0x9000 the same happens
// with bits 12 and 15. If no set bit has a long text, as with 0x0002, the word itself is printed.
TEST(GOB900MeasBlockTest, StatusTextsOfTheLongAndShortForm)
{
    const struct {
        uint16_t ErrorWord;
        const char* Long;
        const char* Short;
    } cases[] = {
        { 0x0000, "Ok", "" },
        { 0x0001, "Err2 -> No Input Signal, Sensor Error", "Err2" },
        // A bit without a short text still shows the joining arrow.
        { 0x0008, " -> Value Error", "" },
        { 0x0020, " -> Error: 32", "" },
        { 0x0002, " -> Error: 2", "" },
        // The long form looks past a lowest bit it does not name; the short form does not.
        { 0x0006, " -> Memory Error", "" },
        { 0x0804, "Err16 -> Memory Error", "Err16" },
        { 0x0800, "Temp. sens. err. -> Temp. Sensor Error", "Temp. sens. err." },
        { 0x8000, "Cal. err. -> Calibration Error", "Cal. err." },
        { 0x9000, " -> Calibration Error", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ErrorWord);
        THART_VtlGOB900MeasBlock block;
        block.SetES(c.ErrorWord);
        EXPECT_EQ(block.GetStatusStateInStr(), QString::fromUtf8(c.Long));
        EXPECT_EQ(block.GetShortStatusStateInStr(), QString::fromUtf8(c.Short));
    }
}

TEST(GOB900MeasBlockTest, ModeTextsOfDistanceAndLevelOnly)
{
    const struct {
        uint16_t Status;
        const char* Long;
        const char* Short;
    } cases[] = { { 0, "Distance", "Dist" }, { 1, "Level", "Lev" }, { 2, "", "" }, { 7, "", "" } };
    for (const auto& c : cases) {
        THART_VtlGOB900MeasBlock block;
        // The status word sits in the upper half and the error word, here zero, in the lower:
        // status 1 becomes 0x00010000. The cast comes first so that the shift works on 32 unsigned
        // bits.
        block.SetES(static_cast<uint32_t>(c.Status) << 16);
        EXPECT_EQ(block.GetModeStateInStr(), QString::fromUtf8(c.Long)) << c.Status;
        EXPECT_EQ(block.GetShortModeStateInStr(), QString::fromUtf8(c.Short)) << c.Status;
    }
}

TEST(GOB900DeviceObjectTest, TheEngineGetsTheDevicesParameterHolder)
{
    // The model packages must be registered before the network is asked for a device, as it finds
    // the class by the factory and type numbers.
    RegisterModelPackages();
    THARTNetwork network(nullptr, 2);
    for (const uint16_t type : { uint16_t { 32 }, uint16_t { 134 } }) {
        TDevice device;
        device.DevFactID = 151;
        device.DevTypeID = type;
        // The device is declared after the network and so is destroyed before it, which matters
        // because the network is the owner of the device's engine.
        std::unique_ptr<THARTDeviceObject> object(network.CreateDeviceObject(device, 1));
        auto* gob900 = dynamic_cast<TDev_HartVtlPelkorGOB900*>(object.get());
        ASSERT_NE(gob900, nullptr) << type;
        auto* engine = dynamic_cast<THART_VtlGOB900*>(gob900->DeviceHARTEngine());
        ASSERT_NE(engine, nullptr);
        // The pointers are compared, not the contents: the engine and the device must work on the
        // same holder, or parameters read by one would be missing in the other.
        EXPECT_EQ(engine->DeviceParametersHolder(), gob900->DeviceParameterHolder());
        EXPECT_EQ(engine->Owner(), &network);
        EXPECT_EQ(gob900->GetClassName(), QStringLiteral("VtlGOB900_Device"));
        EXPECT_EQ(gob900->GetParametersResourceName(), QStringLiteral("DevVtlGOB900_ParameterList"));
        EXPECT_NE(gob900->DeviceParameterHolder()->GetParameters()->Count(), 0);
    }
}

TEST_F(GOB900LineTest, StatusWindowShowsTheWordsAndTheAdditionalStatus)
{
    RegisterModelPackages();
    THARTNetwork network(nullptr, 2);
    TDevice identity;
    identity.DevFactID = 151;
    identity.DevTypeID = 32;
    std::unique_ptr<THARTDeviceObject> object(network.CreateDeviceObject(identity, 1));
    auto* device = dynamic_cast<TDev_HartVtlGOB900*>(object.get());
    ASSERT_NE(device, nullptr);
    auto* engine = dynamic_cast<THART_VtlGOB900*>(device->DeviceHARTEngine());
    TDevice found;
    Engine->GetDeviceIDData(found);
    // The device's engine has not detected anything itself. It takes over the identity found by
    // the fixture's engine, so that its long frames address the simulated device.
    engine->SetDeviceIDData(found);
    Sim->AdditionalStatus = QByteArray::fromHex("01000000");
    // 0x0408 sets bits 3 and 10, one entry with a colour and one without.
    Sim->Maker.ErrorWord = 0x0408;
    engine->PrepareMeasBatch();
    EXPECT_EQ(RunBatch(*engine).Results, AllOk(4));

    device->ShowDevStatusWin(true);
    // The window is fetched after it has been shown, and its fields are filled by the separate
    // update call that follows.
    auto* window = dynamic_cast<TVtlGOB900DeviceStatusANDErrorForm*>(device->DeviceStatusWin());
    ASSERT_NE(window, nullptr);
    device->UpdateDevStatusWinFields();
    EXPECT_EQ(window->GetAdditionalStatusHolder(), engine->AdditionalDevStatusAndError());
    auto* errors = window->findChild<TBitCheckList*>(QStringLiteral("ErrorCheckListBox"));
    EXPECT_EQ(errors->item(3)->text(), QStringLiteral("Value error"));
    EXPECT_TRUE(errors->IsBitChecked(3));
    // Bit 10 is ticked like any other set bit, although its entry has no colour.
    EXPECT_TRUE(errors->IsBitChecked(10));
    EXPECT_EQ(errors->EntryColor(3), TWinColor::clYellow);
    EXPECT_EQ(errors->EntryColor(10), TWinColor::clNone);
    const TWinColor R = TWinColor::clRed, Y = TWinColor::clYellow, N = TWinColor::clNone;
    // The colours match the FL900 table except for bit 3, the value error, which is a yellow
    // warning here and red there.
    const TWinColor expected[16] = { R, R, R, Y, R, R, R, R, Y, Y, N, Y, Y, Y, Y, R };
    for (int bit = 0; bit < 16; ++bit)
        EXPECT_EQ(errors->EntryColor(bit), expected[bit]) << bit;
    device->CloseDevStatusWin();
}
