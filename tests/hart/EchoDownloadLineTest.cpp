// Echo download against simulated transmitters over a pseudo-terminal: the echo list and LF map of an
// echo-measuring transmitter read by pages inside one sweep, a recording of them saved with the device's
// identity, and a DR600 switched into simulation with its firmware version read once.

#include "EngineLineFixture.h"
#include "TableEngineFixture.h"

#include "echo/TEchoInfoStorageHolder.h"
#include "hart/THART_VtlDx600.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using hartsim::SimDevice;

namespace {

using Commands = QList<uint16_t>;

class EchoDownloadLineTest : public EngineLineTest {
protected:
    void SetUp() override
    {
        // If the base set-up fails, this returns before a device is added to a server that may not
        // be ready.
        ASSERT_NO_FATAL_FAILURE(EngineLineTest::SetUp());
        Sim = &Server.AddDevice();
    }
    // The (table, page) of every command 144 that went over the line.
    QList<QByteArray> PageRequests() const
    {
        QList<QByteArray> out;
        for (const QByteArray& bytes : Server.Requests()) {
            // A new reader for each transmission keeps an incomplete one from spilling into the
            // next, and bytes that give no request are passed over.
            hartsim::SimRequestReader reader;
            reader.Feed(bytes);
            const auto request = reader.TakeRequest();
            if (request && request->Command == 144)
                out << request->Data;
        }
        return out;
    }
    // Points to a device the server holds. Tests fill in its data before the engine reads it.
    SimDevice* Sim = nullptr;
};

} // namespace

TEST_F(EchoDownloadLineTest, SupportedReadTakesEchoListAndLFMapInOneSweep)
{
    for (int i = 0; i < 25; ++i)
        Sim->Maker.EchoList.append({ 0.5f + 0.25f * float(i), -10.0f - float(i) });
    // The factor 37 is odd, so no two of the 200 samples are equal and a page stored in the wrong
    // place can't pass.
    for (int i = 0; i < 200; ++i)
        Sim->Maker.EchoSamples[0].append(static_cast<uint16_t>((i * 37) % 4096));
    Sim->Maker.Params[31] = { 340, 2, 21 };
    Sim->Maker.DeviceVariablesExt = QByteArray::fromHex("0102");
    auto engine = Detect<TestTableEngine>(0);
    TEchoInfoStorageHolder& store = *engine->EchoInfoStorageHolder();
    TEchoMapInfoParamItem& velocity = *store.GetEchoMapParamInfos()->GetSoundVelocity();
    // Marks one info parameter, so the batch has a parameter to read besides the table pages.
    velocity.SetUsedOn(true);
    velocity.SetUplDwnChecked(true);

    ASSERT_TRUE(engine->PrepareReadSupportedEchoListAndMapsReadBatch(false, true, true, false, true));
    const TWalk walk = RunBatch(*engine);
    // Command 201 opens and closes the sweep, seen by the device as requests 1 and 255, and every
    // page is read between them.
    EXPECT_EQ(walk.Sent.first(), 201);
    EXPECT_EQ(walk.Sent.last(), 201);
    EXPECT_EQ(Sim->Maker.SweepRequests, QList<uint8_t>({ 1, 255 }));
    EXPECT_EQ(walk.Results, AllOk(walk.Sent.size()));
    // The 25 echoes take three pages of table 3. The 200 samples of the LF map take three of table
    // 4, at 80 samples a page: 80, 80 and 40.
    EXPECT_EQ(PageRequests(),
        QList<QByteArray>(
            { Hex("03 00"), Hex("03 01"), Hex("03 02"), Hex("00 03"), Hex("04 00"), Hex("04 01"), Hex("04 02") }));
    EXPECT_EQ(engine->DeviceVariablesExt, QByteArray::fromHex("0102"));

    const TEchoListItems& list = *store.GetEchoList();
    ASSERT_EQ(list.GetTableSize(), 25);
    EXPECT_EQ(list.GetItem(24)->GetNoIndex(), 25);
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(list.GetItem(i)->GetDistValue(), Sim->Maker.EchoList[i].Distance) << i;
        EXPECT_EQ(list.GetItem(i)->GetAmplValue(), Sim->Maker.EchoList[i].Amplitude) << i;
    }
    const TEchoMapItems& lf = *store.GetLFEchoMap();
    ASSERT_EQ(lf.Count(), 200);
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(lf.GetItem(i)->GetADValue(), Sim->Maker.EchoSamples[0][i]) << i;
    EXPECT_EQ(lf.GetOneSampleDistanceValue(), 0.0166015625);
    EXPECT_EQ(lf.GetOneSampleDistanceValueUnitCode(), 45);
    // Distance is the index times the sample spacing: 100 x 0.0166015625 = 1.66015625.
    EXPECT_DOUBLE_EQ(lf.GetItem(100)->GetDistValue(), 1.66015625);
    EXPECT_FALSE(store.GetRefreshFlag());
    EXPECT_FALSE(lf.GetRefreshFlag());
    // The LF window from the sweep-control block.
    EXPECT_EQ(lf.GetEchoMapWinInfo()->GetStartPozIndex(), Sim->Maker.Sweep.LongWindowPos);
    EXPECT_TRUE(lf.GetEchoMapWinInfo()->GetValueOkValid());
}

TEST_F(EchoDownloadLineTest, RecordingCarriesTheDeviceIdentity)
{
    // Set before detection, which is when the engine learns the ID. The recording writes it in
    // decimal, so 0xABCD appears as 43981.
    Sim->Identity.DeviceID = 0x00ABCD;
    Sim->Maker.EchoList = { { 1.5f, -20.0f }, { 2.5f, -30.0f } };
    auto engine = Detect<TestTableEngine>(0);
    engine->DeviceIdentData()->SetSubTypeID(4);
    TDevInfoDevStaticControllersFwVersionsType fw;
    // The first, second and last numbers are major, minor and specification version. The file
    // writes them as specification:major.minor, so this becomes 3:2.7 and the sub-controller below
    // 9:1.4.
    fw.MainCFwVer = { 2, 7, 0, 0, 3 };
    fw.SubC02Used = true;
    fw.SubC02FwVer = { 1, 4, 0, 0, 9 };
    engine->DeviceIdentData()->SetDevFwInfo(fw);
    engine->PrepareEchoListOnlyReadBatch();
    RunBatch(*engine);
    ASSERT_EQ(engine->EchoInfoStorageHolder()->GetEchoList()->GetTableSize(), 2);

    QTemporaryDir dir;
    const QString path = dir.filePath("echo.dat");
    ASSERT_GT(engine->EchoInfoStorageHolder()->SaveToFile(path, false, false), 0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains("<DevTypeID>12</DevTypeID>")) << qPrintable(text.left(2000));
    EXPECT_TRUE(text.contains("<DevSubTypeID>4</DevSubTypeID>"));
    EXPECT_TRUE(text.contains(QStringLiteral("<DevID>%1</DevID>").arg(0xABCD)));
    EXPECT_TRUE(text.contains("MainC=\"3:2.7\""));
    EXPECT_TRUE(text.contains("Sub02C=\"9:1.4\""));
    // Only the second sub-controller was marked as used, so the first must leave no trace in the
    // file.
    EXPECT_FALSE(text.contains("Sub01C"));

    TEchoInfoStorageHolder reloaded(nullptr);
    EXPECT_GT(reloaded.LoadFromFile(path, true), 0);
    // This reports on the latest load, so it has to be asked after LoadFromFile.
    EXPECT_FALSE(reloaded.GetLastLoadedCRCIsError());
    EXPECT_EQ(reloaded.GetEchoList()->GetItem(1)->GetDistValue(), 2.5);
}

TEST_F(EchoDownloadLineTest, DR600SimulationAndFirmwareVersionOnce)
{
    Sim->Identity.DeviceType = 3;
    // The firmware version is packed into decimal digits: 3107 splits into 3, 1 and 07, read as
    // specification 3, major 1 and minor 7.
    Sim->Maker.Params[97] = { 3107, 1, 0 };
    auto engine = Detect<THART_VtlDR600>(0);
    engine->PrepareIdentBatch();
    TWalk walk = RunBatch(*engine);
    EXPECT_EQ(walk.Sent.last(), 131);
    // Fetches the version anew at each call, because the identification data is reset further
    // down.
    const auto version = [&] { return engine->DeviceIdentData()->GetDevFwInfo().MainCFwVer; };
    EXPECT_EQ(version().SpecVer, 3);
    EXPECT_EQ(version().MajorVer, 1);
    EXPECT_EQ(version().MinorVer, 7);

    ASSERT_TRUE(engine->PrepareEnterExitSimulationMode(1, 5, 1.0f, 2.0f));
    walk = RunBatch(*engine);
    // The two 130 commands enclose the 180 that writes the parameters, and the device notes two
    // mode requests, first 1 and then 0.
    EXPECT_EQ(walk.Sent, Commands({ 130, 180, 130, 128 }));
    EXPECT_EQ(walk.Results, AllOk(4));
    EXPECT_EQ(Sim->Maker.ModeRequests, QList<uint8_t>({ 1, 0 }));
    // The first argument ends up in P84, the second in P85, and the two floats in P86 and P87.
    EXPECT_EQ(Sim->Maker.Params[84].Value, 1.0);
    EXPECT_EQ(Sim->Maker.Params[85].Value, 5.0);
    EXPECT_EQ(Sim->Maker.Params[86].Value, 1.0);
    EXPECT_EQ(Sim->Maker.Params[87].Value, 2.0);
    EXPECT_TRUE(engine->SimulationIsActive());

    // A second identification decodes the version held again without asking P97.
    engine->DeviceIdentData()->SetDevFwInfo({});
    Server.ClearTranscript();
    engine->PrepareIdentBatch();
    walk = RunBatch(*engine);
    EXPECT_FALSE(walk.Sent.contains(131));
    EXPECT_EQ(version().SpecVer, 3);
    EXPECT_EQ(version().MajorVer, 1);
    EXPECT_EQ(version().MinorVer, 7);
    // With the value already held there is nothing to read, so no batch is prepared.
    EXPECT_FALSE(engine->PrepareRdFwVersionReadBatch(true));
}

TEST_F(EchoDownloadLineTest, InfoParametersReadWithTheEchoListAreValid)
{
    Sim->Maker.EchoList.append({ 1.5f, -12.0f });
    Sim->Maker.Params[4] = { 4, 2, 45 };
    auto engine = Detect<TestTableEngine>(0);
    TEchoMapInfoParameters& infos = *engine->EchoInfoStorageHolder()->GetEchoMapParamInfos();
    TEchoMapInfoParamItem& maxDistance = *infos.GetMaxDistance();
    maxDistance.SetUsedOn(true);
    maxDistance.SetUplDwnChecked(true);
    // Establishes the starting point: without it, the final check could pass on an item that had
    // been valid all along.
    ASSERT_FALSE(maxDistance.GetValueValid());

    ASSERT_TRUE(engine->PrepareReadSupportedEchoListAndMapsReadBatch(false, true, true, false, true));
    const TWalk walk = RunBatch(*engine);
    ASSERT_EQ(walk.Results, AllOk(walk.Sent.size()));

    // The 4.0 comes from the device's P4, so the item was filled by the batch itself.
    EXPECT_EQ(maxDistance.GetValueInFloat(), 4.0);
    EXPECT_TRUE(maxDistance.GetValueValid()) << "a value read from the device is valid";
}
