// Echo download of the table-page engine and the echo-map, Dx600 and DR600 engines against a simulated
// device in this process: pair-by-pair reads, replies for items that do not exist, echo walks whose page
// 0 failed or whose table is longer than a page byte reaches, maps that refuse pages out of place, the AD
// snapping, and the DR600's texts and firmware decoding.

#include "BatchWalk.h"
#include "GenericEngineFixture.h"
#include "TableEngineFixture.h"
#include "support/HartEngineReplies.h"
#include "support/TestLogSink.h"

#include "echo/TEchoInfoStorageHolder.h"
#include "echo/TEchoMapHolder.h"
#include "hart/THART_VtlDx600.h"
#include "hart/THART_VtlDx600MeasBlock.h"
#include "hart/THART_VtlK400.h"
#include "hart/TPollingParameterHolder.h"
#include "platform/ByteStream.h"

#include <gtest/gtest.h>

#include <limits>

using hartsim::SimDevice;
using hartsim::SimFault;

namespace {

using Commands = QList<uint16_t>;

// Joins an engine and a simulated device by direct calls, with no line between them. The engine
// type is a parameter, so the same set-up serves several engines.
template <class TEngine> class EchoEngineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Device.Identity.DeviceType = 0x62;
        Device.Identity.DeviceID = 0x123456;
        // No detection runs here, so the engine is handed its device identity directly.
        Engine->SetDeviceIDData(Hart5Device());
    }
    // Runs the batch prepared last, exchanging each request with the device until the batch ends.
    // Calling it again without a new Prepare call walks the same batch once more, which some tests
    // rely on.
    TBatchWalk Walk()
    {
        return WalkBatch(*Engine, [this](THART_Generic& E) { return ExchangeWithSimDevice(Device, E); });
    }
    // The data of an echo pair reply: size, number, peak, unit, distance, amplitude.
    static QByteArray PairReply(uint8_t Size, uint8_t Number, float Distance)
    {
        return TByteWriter().U32(0).U8(Size).U8(Number).U8(1).U8(45).F32(Distance).F32(-20).Data();
    }
    SimDevice Device;
    TOwnedObject<TEngine> Engine { NewObject<TEngine>(nullptr) };
};

using TableEchoTest = EchoEngineFixture<TestTableEngine>;
using EchoMapEngineTest = EchoEngineFixture<THART_VtlDx600>;

} // namespace

TEST_F(TableEchoTest, EchoListPairByPairAsksEveryIndexUpToTheSize)
{
    Device.Maker.EchoList = { { 1.0f, -10.0f }, { 2.0f, -20.0f }, { 3.0f, -30.0f } };
    // P68 is the reference from which an amplitude in dB is turned into an AD value.
    Engine->SetParam(68, 1000);
    Engine->PrepareEchoListOnlyReadBatchSimpleCmds();
    // Three echoes take four requests, one more than the size.
    EXPECT_EQ(Walk().Sent, Commands({ 136, 136, 136, 136 }));
    const TEchoListItems& list = *Engine->EchoInfoStorageHolder()->GetEchoList();
    ASSERT_EQ(list.GetTableSize(), 3);
    EXPECT_EQ(list.GetItem(2)->GetDistValue(), 3.0);
    EXPECT_EQ(list.GetItem(2)->GetAmplUnitStr(), "dB");
    // 10 ^ (-20 / 20) x 1000.
    EXPECT_EQ(list.GetItem(1)->GetAmplADValue(), 100);
    EXPECT_FALSE(Engine->EchoInfoStorageHolder()->GetRefreshFlag());

    // A reply for an index beyond the size the device reports fills nothing.
    Engine->RdEchoListPairCmd136(5);
    // The reply reports size 2 but number 5. It is accepted, the list shrinks from 3 to 2 to match
    // the reported size, and the 9.0 is stored nowhere.
    EXPECT_EQ(Engine->Process(ReplyTo(*Engine, PairReply(2, 5, 9.0f))), TComError::cerr_OK);
    EXPECT_EQ(list.GetTableSize(), 2);
    EXPECT_EQ(list.GetItem(1)->GetDistValue(), 2.0);
}

// With no info parameter marked the batch ends right after the pairs: the refresh still ends with it.
TEST_F(TableEchoTest, EchoListWithoutInfoParametersEndsItsRefresh)
{
    Device.Maker.EchoList = { { 1.0f, -10.0f }, { 2.0f, -20.0f } };
    Engine->SetParam(68, 1000);
    // Pair by pair, and by pages.
    Engine->PrepareEchoListReadBatchSimpleCmds();
    // Reading pair by pair takes three requests for two echoes, while the paged batch below gets
    // both with a single page.
    EXPECT_EQ(Walk().Sent, Commands({ 136, 136, 136 }));
    EXPECT_EQ(Engine->EchoInfoStorageHolder()->GetEchoList()->GetTableSize(), 2);
    EXPECT_FALSE(Engine->EchoInfoStorageHolder()->GetRefreshFlag());
    Engine->PrepareEchoListWithParametersReadBatch();
    EXPECT_EQ(Walk().Sent, Commands({ 144 }));
    EXPECT_FALSE(Engine->EchoInfoStorageHolder()->GetRefreshFlag());
}

TEST_F(TableEchoTest, MapWalkWithoutItsFirstPageReadsNoOtherPage)
{
    // At 80 samples a page, 300 samples make three full pages and one of 60, hence the four
    // requests below.
    for (int i = 0; i < 300; ++i)
        Device.Maker.EchoSamples[0].append(100);
    Engine->PrepareLFEchoMapOnlyReadBatchWFTPg();
    EXPECT_EQ(Walk().Sent, Commands({ 144, 144, 144, 144 }));
    ASSERT_EQ(Engine->EchoInfoStorageHolder()->GetLFEchoMap()->Count(), 300);

    // Page 0 refused after a walk that left a count of 4 pages: page 0 once, nothing else.
    SimFault busy;
    busy.FaultKind = SimFault::ResponseCode;
    busy.Command = 144;
    busy.Value = 32;
    Device.AddFault(busy);
    // Walks the same batch again without preparing it, so the page count from the first walk is
    // still around and must not be used.
    const TBatchWalk walk = Walk();
    EXPECT_EQ(walk.Sent, Commands({ 144 }));
    // The refresh has to end after a failed walk too, or the map would go on looking as if it were
    // being read.
    EXPECT_FALSE(Engine->EchoInfoStorageHolder()->GetLFEchoMap()->GetRefreshFlag());
}

TEST_F(TableEchoTest, MapLongerThanAPageByteReachesIsReadToPage255WithAWarning)
{
    TestLogSink log;
    Engine->SetLogSink(&log);
    // 30000 samples at 80 a page make 375 pages, more than one byte can number.
    for (int i = 0; i < 30000; ++i)
        Device.Maker.EchoSamples[0].append(static_cast<uint16_t>(i % 4096));
    Engine->PrepareLFEchoMapOnlyReadBatchWFTPg();
    const TBatchWalk walk = Walk();
    // Pages 0 to 254 are read, 255 in all, which leaves 255 x 80 = 20400 samples in the map. The
    // rest is reported in the log instead of being dropped silently.
    EXPECT_EQ(walk.Sent.size(), 255);
    EXPECT_EQ(Engine->EchoInfoStorageHolder()->GetLFEchoMap()->Count(), 255 * 80);
    EXPECT_TRUE(log.Contains("WARNING|Table 4 has 375 pages; only the first 255 were read."));
}

TEST_F(TableEchoTest, MapPageOutOfPlaceIsRefused)
{
    for (int i = 0; i < 200; ++i)
        Device.Maker.EchoSamples[1].append(7);
    // The map is still empty, so page 1 has nothing to follow on. It is refused and adds no
    // samples.
    Engine->ReadTableByPageCmd144(5, 1);
    EXPECT_EQ(ExchangeWithSimDevice(Device, *Engine), TComError::cerr_UNKOWNCMD);
    EXPECT_EQ(Engine->EchoInfoStorageHolder()->GetSFEchoMap()->Count(), 0);
    Engine->ReadTableByPageCmd144(5, 0);
    EXPECT_EQ(ExchangeWithSimDevice(Device, *Engine), TComError::cerr_OK);
    EXPECT_EQ(ExchangeWithSimDevice(Device, *Engine), TComError::cerr_OK);
    Engine->ReadTableByPageCmd144(5, 0);
    // Page 0 again starts the map afresh.
    EXPECT_EQ(ExchangeWithSimDevice(Device, *Engine), TComError::cerr_OK);
    EXPECT_EQ(Engine->EchoInfoStorageHolder()->GetSFEchoMap()->Count(), 80);
    // The 80 samples held end with page 0, so page 1 would be next. Page 2 starts at sample 160
    // and would leave a gap. The device does have this page, as its 200 samples fill three.
    Engine->ReadTableByPageCmd144(5, 2);
    EXPECT_EQ(ExchangeWithSimDevice(Device, *Engine), TComError::cerr_UNKOWNCMD);
}

// The reference values P67 and P68 of the microvolt conversion come from the device: one that no integer
// holds counts as none, and the page is read.
TEST_F(TableEchoTest, MapPageTakesReferenceValuesNoIntegerHolds)
{
    for (int i = 0; i < 80; ++i)
        Device.Maker.EchoSamples[1].append(static_cast<uint16_t>(i * 10));
    TEchoMapInfoParamItems& infos = *Engine->EchoInfoStorageHolder()->GetEchoInfoParameters();
    // The conversion takes its references from the info parameters, so both must exist there
    // before values can be copied into them.
    for (const int p : { 67, 68 })
        infos.AddNew(p, TParamDigitSType::pdst_NotSegmented, true, nullptr, QStringLiteral("P%1").arg(p), 0, 0xC0FF);
    // Converting a double to an integer type that can't hold it is undefined in C++, and NaN fits
    // none, so such values must be caught before the conversion.
    for (const double reference : { 1e30, -3.4e38, std::numeric_limits<double>::quiet_NaN() }) {
        SCOPED_TRACE(reference);
        Engine->SetParam(67, reference);
        Engine->SetParam(68, 2000);
        // Carries the values just set over to the info parameters. It has to come after SetParam
        // and before the page is read.
        Engine->CopyParametersToInfoParameters();
        Engine->ReadTableByPageCmd144(5, 0);
        EXPECT_EQ(ExchangeWithSimDevice(Device, *Engine), TComError::cerr_OK);
        // Each round reads page 0, which starts the map again, so the count stays at 80 and does
        // not grow.
        EXPECT_EQ(Engine->EchoInfoStorageHolder()->GetSFEchoMap()->Count(), 80);
    }
}

TEST_F(TableEchoTest, EchoesSnapToTheLFMapNeighbourWithTheHigherSample)
{
    TEchoInfoStorageHolder& store = *Engine->EchoInfoStorageHolder();
    TEchoMapItems& lf = *store.GetLFEchoMap();
    lf.SetOneSampleDistanceValue(0.1);
    lf.SetOneSampleDistanceValueUnitCode(45);
    const uint16_t samples[] = { 1, 7, 5, 9, 1, 1, 3, 1 };
    // Eight samples 0.1 apart cover 0 to 0.7, so the 9.0 case below lies far outside the map.
    for (int i = 0; i < 8; ++i)
        lf.AddNewItem(samples[i], 0.1 * i, -50.0);
    struct Case {
        double Distance;
        uint16_t Expected;
    };
    // At 2 (5): 7 below wins over 9 above; at 5 (1): 3 above; at 0.44 m the nearest sample is 4; beyond the map
    // the AD value stays the amplitude's.
    const Case cases[] = { { 0.2, 7 }, { 0.5, 3 }, { 0.44, 9 }, { 9.0, 0 } };
    TEchoListItems& list = *store.GetEchoList();
    for (const Case& c : cases)
        list.AddNewItem(1, c.Distance, uint8_t(45), -200.0, uint8_t(244), QString());
    EXPECT_TRUE(Engine->UpdateEchoListADValues(true));
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_EQ(list.GetItem(i)->GetAmplADValue(), cases[i].Expected) << cases[i].Distance;
    // The result is -1 when the spacing is zero, as no division is possible, and when the two
    // units differ. Otherwise a fraction is dropped: 0.25 / 0.1 = 2.5 gives 2.
    EXPECT_EQ(Engine->DistanceToSampleIndex(45, 45, 0, 1.0), -1);
    EXPECT_EQ(Engine->DistanceToSampleIndex(45, 32, 0.1, 1.0), -1);
    EXPECT_EQ(Engine->DistanceToSampleIndex(45, 45, 0.1, 0.25), 2);
}

TEST_F(EchoMapEngineTest, RecordsFillTheHolderAndOnlyExistingItems)
{
    // Lists the fixture's device type, so that the simulated device answers with echo map records.
    Device.Maker.EchoMapDeviceTypes = { 0x62 };
    for (int i = 0; i < 12; ++i)
        Device.Maker.EchoMap.append({ 0.5f * float(i + 1), -float(i) });
    Engine->PrepareEchomapReadBatch();
    const TBatchWalk walk = Walk();
    // Twelve records take thirteen 136 requests, one more than the size, and the parameter reads
    // with 131 come only after them.
    EXPECT_EQ(walk.Sent.mid(0, 13), Commands(13, 136));
    EXPECT_EQ(walk.Sent.mid(13), Commands(11, 131));
    TEchoMapHolder& holder = *Engine->EchoMapHolder();
    ASSERT_EQ(holder.GetTableSize(), 12);
    // The last record has i = 11, so its distance is 0.5 x 12 = 6.0.
    EXPECT_EQ(holder.GetItem(11)->GetDistValue(), 6.0f);
    EXPECT_FALSE(holder.GetRefreshFlag());
    EXPECT_EQ(holder.GetEchoMapParamInfos()->GetMaxDistance(), 4.0f);

    Engine->RdEchoMapPair(13);
    // Number 13 lies beyond the reported size of 12. The reply still counts as OK, but the 99.0
    // must not reach the holder.
    EXPECT_EQ(Engine->Process(ReplyTo(*Engine, PairReply(12, 13, 99.0f))), TComError::cerr_OK);
    EXPECT_EQ(holder.GetTableSize(), 12);
    EXPECT_EQ(holder.GetItem(11)->GetDistValue(), 6.0f);

    Device.Maker.EchoMap.clear();
    // The batch is walked again with the device's map emptied: one request finds no records, and
    // neither further pairs nor parameters are asked for.
    EXPECT_EQ(Walk().Sent, Commands({ 136 }));
}

TEST_F(EchoMapEngineTest, TotaliserClearAndLock)
{
    Engine->PrepareTOT1ClearBatch();
    // The clearing command 137 is sent between two 130 commands.
    EXPECT_EQ(Walk().Sent, Commands({ 130, 137, 130 }));
    EXPECT_EQ(Device.Maker.TOT1, 0.0f);
    // static_cast does no check at run time, so this holds only while the engine's measuring block
    // derives from that class.
    EXPECT_TRUE(static_cast<THART_VtlGenericMeasBlock*>(Engine->MeasBlock())->GetRelayPresent());
    Engine->PrepareMeasBatch();
    EXPECT_EQ(Walk().Sent, Commands({ 128, 129 }));
    EXPECT_FALSE(Engine->DeviceIsLocked());
}

TEST(DR600Test, ErrorTexts)
{
    struct Case {
        uint16_t Error;
        const char* Short;
        const char* Long;
    };
    // Zero gives Ok in the long text only, while 0x8000 alone leaves both texts empty. In 0x8401
    // that same bit is joined by others, and the echo loss text appears.
    const Case cases[] = {
        { 0x0000, "", "Ok" },
        { 0x0006, "Err3", "Err3 -> Hardware error (EEPROM communication error)" },
        { 0x8000, "", "" },
        { 0x4000, "Er17", "Er17 -> Parameter integrity error (error corrected automatically)" },
        { 0x8401, "No Echo (Err2)", "No Echo (Err2) -> Echo loss (No echo received (no reflection))" },
    };
    // One block serves all cases, so each text must depend on the latest value alone and keep
    // nothing from the case before.
    THART_VtlDR600MeasBlock block;
    for (const Case& c : cases) {
        block.SetES(c.Error);
        EXPECT_EQ(block.GetShortStatusStateInStr(), c.Short) << c.Error;
        EXPECT_EQ(block.GetStatusStateInStr(), c.Long) << c.Error;
    }
}

TEST(DR600Test, FirmwareVersionInHexadecimalStopsAtALetter)
{
    SimDevice device;
    device.Identity.DeviceType = 0x62;
    device.Identity.DeviceID = 0x123456;
    // Read as hexadecimal digits, 0002 gives build 2, and the A that follows stops the decoding
    // before the other fields are reached.
    device.Maker.Params[97] = { double(0x0002A107), 17, 0 };
    TOwnedObject<THART_VtlDR600> engine(NewObject<THART_VtlDR600>(nullptr));
    engine->SetDeviceIDData(Hart5Device());
    TDevInfoDevStaticControllersFwVersionsType held;
    // Non-zero versions are put in place first, so fields left alone (4, 5 and 6) can be told from
    // fields overwritten with zero.
    held.MainCFwVer = { 5, 6, 0, 0, 4 };
    engine->DeviceIdentData()->SetDevFwInfo(held);
    ASSERT_TRUE(engine->PrepareRdFwVersionReadBatch(true));
    WalkBatch(*engine, [&](THART_Generic& E) { return ExchangeWithSimDevice(device, E); });
    const TDevInfoFwVersionType main = engine->DeviceIdentData()->GetDevFwInfo().MainCFwVer;
    EXPECT_EQ(main.BuildVer, 2);
    EXPECT_EQ(main.SpecVer, 4);
    EXPECT_EQ(main.MajorVer, 5);
    EXPECT_EQ(main.MinorVer, 6);
    EXPECT_EQ(engine->GetClassName(), "HART_VtlDR600");
    EXPECT_EQ(engine->PollingParameterHolder()->PollingParameterTable()->Count(), 2);
}

// A model engine made without a device object names its model's device type until a device identifies
// itself.
TEST(ModelEngineTypeTest, EnginesNameTheirModelsDeviceType)
{
    TOwnedObject<THART_VtlDR600> dr600(NewObject<THART_VtlDR600>(nullptr));
    EXPECT_EQ(dr600->DeviceIdentData()->GetTypeID(), 3);
    TOwnedObject<THART_VtlK400> k400(NewObject<THART_VtlK400>(nullptr));
    EXPECT_EQ(k400->DeviceIdentData()->GetTypeID(), 12);
    // From here on the type reported by the device replaces the model's own 3.
    dr600->SetDeviceIDData(Hart5Device());
    EXPECT_EQ(dr600->DeviceIdentData()->GetTypeID(), Hart5Device().DevTypeID);
}
