// K700 engine replies and builders fed with byte tables: factory ID tables, the service replies and their
// minimum lengths, the calibration-layout echo pair and the calibration options, the coarse geometry with
// values that are not numbers, dB to AD, the firmware version layouts, the descriptor page body and the
// progress texts.

#include "models/k700/engine/K700DescriptorPage.h"
#include "models/k700/engine/THART_VtlK700.h"
#include "models/k700/engine/THART_VtlK700MeasBlock.h"

#include "SimFrame.h"
#include "SimK700.h"
#include "echo/TEchoInfoStorageHolder.h"
#include "echo/TThresholdCurveDescriptorSettings.h"
#include "echo/TThresholdMapItem.h"
#include "echo/TThresholdMapItems.h"
#include "support/HartEngineReplies.h"
#include "support/HexBytes.h"
#include "support/TestLogSink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

QByteArray beFloat(float Value)
{
    QByteArray out;
    hartsim::PutFloat(out, Value);
    return out;
}

class K700RepliesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine->SetDeviceIDData(Hart7Device());
        Engine->SetLogSink(&Log);
    }
    // Hands Data (after the two status bytes) to the engine as the reply to its last request.
    TComError Reply(const QByteArray& Data) { return Engine->Process(ReplyTo(*Engine, Data)); }
    QByteArray LastRequestData() const
    {
        const auto request = LastRequestOf(*Engine);
        return request ? request->Data : QByteArray();
    }
    // The coarse-distance parameters as command 202 brings them.
    TComError Coarse(float aRise, float aUnit, float aSecond, float aOffset)
    {
        Engine->ReadSweepControl_Cmd202();
        return Reply(Hex("0000 0000") + beFloat(aRise) + beFloat(aUnit) + beFloat(aSecond) + beFloat(aOffset)
            + QByteArray(5, 0));
    }
    // A parameter page 9 (P90 to P99) whose P96 record carries Attribute and Value.
    void P96Record(uint8_t aAttribute, const QByteArray& aValue)
    {
        Engine->ReadTableByPageCmd144(0, 9);
        QByteArray page = Hex("0000 0000 00 09");
        for (int i = 0; i < 10; ++i)
            page += i == 6 ? QByteArray(1, char(aAttribute)) + QByteArray(1, 0) + aValue : QByteArray(6, 0);
        ASSERT_EQ(Reply(page), TComError::cerr_OK);
    }

    // Page Page of an LF echo map of Total samples, sample i being Sample(i).
    TComError LFPage(uint8_t Page, uint16_t Total, const std::function<uint16_t(int)>& Sample)
    {
        Engine->ReadTableByPageCmd144(4, Page);
        QByteArray data = Hex("0000 0000 04") + QByteArray(1, char(Page));
        data += QByteArray(1, char(Total >> 8)) + QByteArray(1, char(Total & 0xFF));
        for (int group = 0; group < 40; ++group) {
            const int at = Page * 80 + 2 * group;
            const uint16_t first = at < Total ? Sample(at) : 0;
            const uint16_t second = at + 1 < Total ? Sample(at + 1) : 0;
            data += QByteArray(1, char(first & 0xFF)) + QByteArray(1, char((first >> 8) | ((second >> 8) << 4)))
                + QByteArray(1, char(second & 0xFF));
        }
        return Reply(data + QByteArray(1, 0));
    }

    TOwnedObject<THART_VtlK700> Engine { NewObject<THART_VtlK700>(nullptr) };
    TestLogSink Log;
};

} // namespace

TEST_F(K700RepliesTest, FactoryIDRepliesShorterThanTheirContentAreRefusedWhole)
{
    struct Case {
        uint8_t Mask;
        int Content; // data bytes the mask's content needs
    };
    for (const Case& c : { Case { 0, 20 }, Case { 2, 21 }, Case { 15, 69 }, Case { 240, 81 }, Case { 250, 21 } }) {
        auto engine = TOwnedObject<THART_VtlK700>(NewObject<THART_VtlK700>(nullptr));
        engine->SetDeviceIDData(Hart7Device());
        ASSERT_TRUE(engine->ReadFactoryIDTables_CMD170(c.Mask));
        QByteArray data = Hex("0000 0000") + QByteArray(1, char(c.Mask)) + QByteArray(c.Content - 5, 'A');
        EXPECT_EQ(engine->Process(ReplyTo(*engine, data.left(c.Content - 1))), TComError::cerr_UNKOWNCMD) << c.Mask;
        EXPECT_FALSE(engine->FactoryIDTables()->GetValid());
        EXPECT_TRUE(engine->FactoryIDTables()->GetPartNumber().isEmpty());
        EXPECT_EQ(engine->Process(ReplyTo(*engine, data)), TComError::cerr_OK) << c.Mask;
        EXPECT_EQ(engine->FactoryIDTables()->GetValid(), c.Mask < 240) << c.Mask;
    }

    ASSERT_TRUE(Engine->WriteFactoryIDTables_CMD171(4, "E-1"));
    EXPECT_EQ(LastRequestData(), Hex("04") + QByteArray("E-1") + QByteArray(13, 0));
    EXPECT_EQ(Reply(Hex("0000 0000 04") + QByteArray("E-9")), TComError::cerr_UNKOWNCMD);
    EXPECT_TRUE(Engine->FactoryIDTables()->GetElteroSzam().isEmpty());
    EXPECT_EQ(Reply(Hex("0000 0000 04") + QByteArray("E-9") + QByteArray(13, 0)), TComError::cerr_OK);
    EXPECT_EQ(Engine->DeviceIdentData()->GetDeviceElteroSzam(), "E-9");
    // The window refreshes its addressing fields on this change, not on the command number.
    EXPECT_TRUE(Engine->ReplyChanges().Contains(TReplyChange::FactoryIdentity));
}

TEST_F(K700RepliesTest, TheBasicTableSetsTheSubTypeFromBitZeroOfTheFirmwareSubCode)
{
    struct Case {
        const char* SubCode;
        uint16_t SubType;
        const char* Name;
    };
    for (const Case& c : { Case { "0001", 1, "KJx700" }, Case { "0000", 0, "KRx700" }, Case { "0002", 0, "KRx700" } }) {
        ASSERT_TRUE(Engine->ReadFactoryID_BasicID());
        ASSERT_EQ(Reply(Hex("0000 0000 00 04D2 044E 0131 0007 09 0012 0010") + Hex(c.SubCode)), TComError::cerr_OK);
        EXPECT_EQ(Engine->DeviceIdentData()->GetSubTypeID(), c.SubType) << c.SubCode;
        EXPECT_EQ(Engine->DeviceIdentData()->GetSubTypeName(), c.Name) << c.SubCode;
    }
    EXPECT_EQ(Engine->FactoryIDTables()->GetP94WValue(), 1234);
    EXPECT_EQ(Engine->FactoryIDTables()->GetP19Value(), 9);
}

TEST_F(K700RepliesTest, TextFieldsAreCutPaddedAndReadUpToTheirFirstZero)
{
    EXPECT_EQ(FactoryIDTextField("abc"), QByteArray("abc") + QByteArray(13, 0));
    EXPECT_EQ(FactoryIDTextField("ABCDEFGHIJKLMNOPQRST"), QByteArray("ABCDEFGHIJKLMNOP"));
    EXPECT_EQ(FactoryIDTextField(QString(QChar(0x0141))).at(0), char(0x41));
    EXPECT_EQ(ReadFactoryIDText(QByteArray("0123456789ABCDEFXYZ"), 0), "0123456789ABCDEF");
    EXPECT_EQ(ReadFactoryIDText(QByteArray("\0abc", 4), 0), "");
    EXPECT_EQ(ReadFactoryIDText(QByteArray("ab"), 0), "ab");
}

TEST_F(K700RepliesTest, FactoryIDReadStepChoice)
{
    using T = TFactoryIDTableType;
    struct Case {
        TFactoryIDTableTypes Tables;
        QByteArray Mask; // empty: no step
    };
    const Case cases[] = {
        { { T::tFactIDTable_ArticleNumber, T::tFactIDTable_SerialNumber, T::tFactIDTable_ElteroSzam,
              T::tFactIDTable_SensorSerialNumber, T::tFactIDTable_FlashID },
            Hex("0F") },
        { { T::tFactIDTable_SerialNumber, T::tFactIDTable_SensorSerialNumber }, Hex("02") },
        { { T::tFactIDTable_FlashID, T::tFactIDTable_ProgramVersion }, Hex("F0") },
        { { T::tFactIDTable_LabeledName }, {} },
        { {}, {} },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Engine->PrepareRdFactoryIDTables(c.Tables), !c.Mask.isEmpty()) << c.Tables.Bits();
        if (c.Mask.isEmpty())
            continue;
        ASSERT_EQ(Engine->BatchList().size(), 1u);
        ASSERT_TRUE(Engine->BatchList()[0].QueryFnc());
        EXPECT_EQ(LastRequestData(), c.Mask) << c.Tables.Bits();
    }
}

TEST_F(K700RepliesTest, CoarseGeometryNeedsP2026P2027AndP2029AndANotANumberCountsAsMissing)
{
    ASSERT_EQ(Coarse(20, 0.05f, 0.05f, 0.1f), TComError::cerr_OK);
    EXPECT_NEAR(Engine->SampleDistance(40, 45), 1.1, 1e-6);
    EXPECT_EQ(Engine->SampleIndexOf(1.1, 45), 40);
    EXPECT_EQ(Engine->DistWidthToSampleCount(0.52, 45), 10);

    // The geometry is P2026, P2027 and P2029: any of them missing leaves none; P2028 is not needed.
    for (int at = 0; at < 4; ++at)
        for (float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() }) {
            float values[4] = { 20, 0.05f, 0.05f, 0.1f };
            values[at] = bad;
            ASSERT_EQ(Coarse(values[0], values[1], values[2], values[3]), TComError::cerr_OK);
            const bool needed = at != 2;
            EXPECT_NEAR(Engine->SampleDistance(40, 45), needed ? 40.0 : 1.1, 1e-6) << at;
            EXPECT_EQ(Engine->SampleIndexOf(1.1, 45), needed ? -1 : 40) << at;
            EXPECT_EQ(Engine->EchoInfoStorageHolder()->GetLFEchoMap()->GetOneSampleDistValid(), !needed) << at;
        }
}

TEST_F(K700RepliesTest, DBToADUsesTheFixedFactorAndRefusesWhatGivesNoADValue)
{
    struct Case {
        double DB;
        uint16_t AD;
        bool Warns;
    };
    for (const Case& c : { Case { 0, 125, false }, Case { 6, 249, false }, Case { -200, 0, false },
             Case { std::nan(""), 0, true }, Case { 120, 0, true } }) {
        Log.Lines.clear();
        EXPECT_EQ(Engine->AmplitudeDBToADValue(c.DB), c.AD) << c.DB;
        EXPECT_EQ(!Log.Lines.isEmpty(), c.Warns) << c.DB;
    }
}

TEST_F(K700RepliesTest, FirmwareVersionFromP96InBothLayouts)
{
    P96Record(2, beFloat(7203.0f));
    TDevInfoFwVersionType main = Engine->DeviceIdentData()->GetDevFwInfo().MainCFwVer;
    EXPECT_EQ(main.SpecVer, 7);
    EXPECT_EQ(main.MajorVer, 2);
    EXPECT_EQ(main.MinorVer, 3);

    P96Record(17, Hex("01020345"));
    main = Engine->DeviceIdentData()->GetDevFwInfo().MainCFwVer;
    EXPECT_EQ(main.BuildVer, 102);
    EXPECT_EQ(main.SpecVer, 0);
    EXPECT_EQ(main.MajorVer, 3);
    EXPECT_EQ(main.MinorVer, 45);

    // A digit group that is not decimal stops the decoding there; later groups keep their values.
    P96Record(17, Hex("01060A45"));
    main = Engine->DeviceIdentData()->GetDevFwInfo().MainCFwVer;
    EXPECT_EQ(main.BuildVer, 106);
    EXPECT_EQ(main.SpecVer, 0);
    EXPECT_EQ(main.MajorVer, 3);
    EXPECT_EQ(main.MinorVer, 45);

    // A value too large for a version number leaves the version as it was.
    Log.Lines.clear();
    P96Record(2, beFloat(1e12f));
    EXPECT_EQ(Engine->DeviceIdentData()->GetDevFwInfo().MainCFwVer.BuildVer, 106);
    EXPECT_FALSE(Log.Lines.isEmpty());
}

TEST_F(K700RepliesTest, TheDescriptorBodyIsLittleEndianAndAValueThatCannotGoOutStopsIt)
{
    TK700DescriptorBody body;
    body.DistanceUnitCode = 45;
    body.InitedValue = 0x0102;
    body.GainMultipliers = { 1.0f, 2.0f, 3.0f, 4.0f };
    body.Masks[3] = { 8.5f, 0x0ABC, 0.25f };
    const QByteArray bytes = EncodeK700DescriptorBody(body);
    ASSERT_EQ(bytes.size(), TK700DescriptorBody::Size);
    EXPECT_EQ(bytes.mid(0, 3), Hex("2D 0201"));
    EXPECT_EQ(bytes.mid(11, 4), Hex("0000803F"));
    const auto back = DecodeK700DescriptorBody(bytes, 0);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Masks[3].DeviceAD, 0x0ABC);
    EXPECT_FLOAT_EQ(back->Masks[3].Width, 0.25f);
    EXPECT_FALSE(DecodeK700DescriptorBody(bytes.left(94), 0));

    // As after a read of the page; the ends of the wire's range go as they are.
    Engine->ThresholdCurveDescriptorSettings()->SetValid(true);
    TTHSettingsType& user = *Engine->ThresholdCurveDescriptorSettings()->GetUserSettingsSet();
    TThresholdSettingsItems& main = *user.GetMainThresholdSettings()->GetThresholdSettingsItems();
    TThresholdSettingsItems& masks = *user.GetMaskThresholdSettings()->GetThresholdSettingsItems();
    const auto ready = [&] {
        Engine->ThresholdCurveDescriptorSettings()->SetThresholdOffsetValue(0);
        for (TThresholdSettingsItems* items : { &main, &masks })
            for (int i = 0; i < items->Count(); ++i) {
                items->GetItem(i)->SetValueOkValid(true);
                items->GetItem(i)->SetDistValue(1.0);
                items->GetItem(i)->SetDistWidthValue(0.5);
                items->GetItem(i)->SetADCValue(100);
            }
        main.GetItem(0)->SetDistValue(250000.0);
        main.GetItem(1)->SetDistValue(-100000.0);
        main.GetItem(2)->SetADCValue(4095);
        // A disabled mask goes with distance 0: its own distance does not go out.
        masks.GetItem(0)->SetDistValue(-std::numeric_limits<double>::infinity());
        masks.GetItem(0)->SetEnabled(false);
    };
    ready();
    ASSERT_TRUE(Engine->PrepareDescriptorPageBody());
    ASSERT_TRUE(Engine->WriteTableByPageCmd145(12, 0));
    const auto sent = DecodeK700DescriptorBody(LastRequestData(), 2);
    ASSERT_TRUE(sent);
    EXPECT_FLOAT_EQ(sent->Main[0].Distance, 250000.0f);
    EXPECT_FLOAT_EQ(sent->Main[1].Distance, -100000.0f);
    EXPECT_EQ(sent->Main[2].DeviceAD, 4095);
    EXPECT_FLOAT_EQ(sent->Masks[0].Distance, 0.0f);
    EXPECT_FLOAT_EQ(sent->GainMultipliers[0], 1.0f);

    // A value the device cannot take as it stands stops the body with a reason: nothing is cut to fit.
    constexpr double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* Case;
        std::function<void()> Spoil;
        const char* Reason;
    } cases[] = {
        { "distance above the range", [&] { main.GetItem(0)->SetDistValue(250000.5); }, "distance or width" },
        { "distance -2.1e9", [&] { main.GetItem(1)->SetDistValue(-2.1e9); }, "distance or width" },
        { "enabled mask at -inf", [&] { masks.GetItem(1)->SetDistValue(-inf); }, "distance or width" },
        { "width not a number", [&] { masks.GetItem(2)->SetDistWidthValue(std::nan("")); }, "distance or width" },
        { "device A/D above 4095", [&] { Engine->ThresholdCurveDescriptorSettings()->SetThresholdOffsetValue(-1); },
            "0 to 4095" },
        { "device A/D below 0", [&] { Engine->ThresholdCurveDescriptorSettings()->SetThresholdOffsetValue(101); },
            "0 to 4095" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        ready();
        c.Spoil();
        Log.Lines.clear();
        EXPECT_FALSE(Engine->PrepareDescriptorPageBody());
        EXPECT_TRUE(Engine->DescriptorWriteRefusal().contains(QLatin1String(c.Reason)))
            << Engine->DescriptorWriteRefusal().toStdString();
        EXPECT_FALSE(Log.Lines.isEmpty());
    }
    // Without its body the page request is not built at all: the last frame stays the last.
    const QByteArray last = Engine->GetOutgoingFrame();
    EXPECT_FALSE(Engine->WriteTableByPageCmd145(12, 0));
    EXPECT_EQ(Engine->GetOutgoingFrame(), last);
}

TEST_F(K700RepliesTest, ProgressTextsOfTheK700Commands)
{
    EXPECT_EQ(Engine->GetCommandNameStr(170), "Read ID Tables data");
    EXPECT_EQ(Engine->GetCommandNameStr(171), "Write ID Tables data");
    EXPECT_EQ(Engine->GetCommandNameStr(180), "Enter/Exit device simulation mode");
    ASSERT_TRUE(Engine->ReadTableByPageCmd144(12, 0));
    EXPECT_EQ(Engine->GetCommandNameStr(144), "Read threshold curve destriptor page (00)");
    Engine->PrepareReadTresholdCurveDescriptorInfo();
    EXPECT_EQ(Engine->GetCommandNameStr(145), "Write threshold curve destriptor pages (01/00)");
    EXPECT_EQ(Engine->GetClassName(), "HART_VtlK700");
}

TEST_F(K700RepliesTest, AHart5K700StillGetsTheK700AdditionalStatus)
{
    Engine->SetDeviceIDData(Hart5Device());
    EXPECT_NE(Engine->AdditionalDevStatusAndError(), nullptr);
}

// Each service reply has its minimum length: one byte shorter is refused and changes nothing, the minimum
// is taken. 183 stores the error and status words in the engine and in the measurement block.
TEST_F(K700RepliesTest, ServiceRepliesAreTakenFromTheirMinimumLength)
{
    struct Case {
        const char* Name;
        std::function<bool(THART_VtlK700&)> Request;
        QByteArray Minimum;
    };
    const Case cases[] = {
        { "test signal", [](THART_VtlK700& e) { return e.SetHARTTestSignalMode1200HzIn10Sec(); }, Hex("00") },
        { "relay test", [](THART_VtlK700& e) { return e.WriteRelayTestOnRelayOnline(); }, Hex("0000 0080") },
        { "factory reset", [](THART_VtlK700& e) { return e.PrepareFactoryResetWithFullFactoryReset(); },
            Hex("0000 0080 55") },
    };
    for (const Case& c : cases) {
        auto engine = TOwnedObject<THART_VtlK700>(NewObject<THART_VtlK700>(nullptr));
        engine->SetDeviceIDData(Hart7Device());
        ASSERT_TRUE(c.Request(*engine)) << c.Name;
        // A batch builder leaves its requests to the steps: the reset goes out as its second step.
        if (!engine->IsBatchListEmpty()) {
            ASSERT_TRUE(engine->BatchList()[1].QueryFnc()) << c.Name;
        }
        EXPECT_NE(engine->Process(ReplyTo(*engine, c.Minimum.chopped(1))), TComError::cerr_OK) << c.Name;
        EXPECT_FALSE(engine->GetK700MeasBlock()->GetRelayState()) << c.Name;
        EXPECT_EQ(engine->Process(ReplyTo(*engine, c.Minimum)), TComError::cerr_OK) << c.Name;
    }
    ASSERT_TRUE(Engine->WriteRelayTestOffRelayOffile());
    EXPECT_EQ(LastRequestData(), Hex("01"));
    ASSERT_EQ(Reply(Hex("0000 0080")), TComError::cerr_OK);
    EXPECT_TRUE(Engine->GetK700MeasBlock()->GetRelayState());
}

TEST_F(K700RepliesTest, TheCalibrationLayoutEchoPairFillsOnlyAnEchoTheDeviceReported)
{
    Engine->SetDeviceCalUzemMod(true);
    const TEchoListItems& list = *Engine->EchoInfoStorageHolder()->GetEchoList();
    const auto pair = [&](uint8_t aAsked, const char* aCountIndexPeak) {
        EXPECT_TRUE(Engine->RdEchoListPairCmd136(aAsked));
        return Reply(Hex("0000 0000") + Hex(aCountIndexPeak) + Hex("2D") + beFloat(3.5f) + beFloat(0.0f) + Hex("00"));
    };
    EXPECT_EQ(pair(0, "02 00 01"), TComError::cerr_OK);
    EXPECT_EQ(list.GetTableSize(), 2);
    EXPECT_EQ(Engine->EchomapAktSPIndex(), 1);
    EXPECT_FALSE(list.GetItem(0)->GetValueOkValid());
    // The pair's own index names the item, not the index asked for; one beyond the echoes fills nothing.
    EXPECT_EQ(pair(1, "02 05 01"), TComError::cerr_OK);
    EXPECT_FALSE(list.GetItem(0)->GetValueOkValid());
    EXPECT_FALSE(list.GetItem(1)->GetValueOkValid());
    EXPECT_EQ(pair(1, "02 02 01"), TComError::cerr_OK);
    ASSERT_TRUE(list.GetItem(1)->GetValueOkValid());
    EXPECT_FALSE(list.GetItem(0)->GetValueOkValid());
    EXPECT_FLOAT_EQ(list.GetItem(1)->GetDistValue(), 3.5f);
    EXPECT_EQ(list.GetItem(1)->GetAmplADValue(), 125);
    EXPECT_EQ(list.GetItem(1)->GetIndexSPeak(), 1);
    EXPECT_EQ(pair(1, "00 00 01"), TComError::cerr_OK);
    EXPECT_EQ(Engine->EchomapAktSPIndex(), -1);
    // The family's layout is one byte shorter: in the calibration operating mode that is too short.
    EXPECT_TRUE(Engine->RdEchoListPairCmd136(1));
    EXPECT_NE(Reply(Hex("0000 0000 02 01 01 2D") + beFloat(3.5f) + beFloat(0.0f)), TComError::cerr_OK);
    Engine->SetDeviceCalUzemMod(false);
    EXPECT_TRUE(Engine->RdEchoListPairCmd136(1));
    EXPECT_EQ(Reply(Hex("0000 0000 02 01 01 2D") + beFloat(3.5f) + beFloat(0.0f)), TComError::cerr_OK);
}

TEST_F(K700RepliesTest, CalibrationOptionSetters)
{
    EXPECT_EQ(Engine->EchomapReadEndIndex(), -2);
    Engine->SetEnabledReadEchomapAtPolling(true, 3);
    EXPECT_EQ(Engine->EchomapReadEndIndex(), 3);
    Engine->SetEnabledReadEchomapAtPolling(false, 3);
    EXPECT_EQ(Engine->EchomapReadEndIndex(), -1);

    EXPECT_TRUE(Engine->UseCMD040AtFixCurrentMode());
    Engine->SetDeviceCalUzemMod(true);
    ASSERT_TRUE(Engine->PrepareEnterFixCurrentMode(7.25f));
    EXPECT_FLOAT_EQ(Engine->FixCurrentValueAtCalMode(), 7.25f);
    Engine->SetDeviceCalUzemMod(false);
    EXPECT_FALSE(Engine->GetDeviceCalUzemModOn());
    EXPECT_FLOAT_EQ(Engine->FixCurrentValueAtCalMode(), 0.0f);
}

// An echo read cut short after the LF map's first page (Auto Refresh stopped by a second Get) leaves the
// map cleared to that page; the thresholds are still drawn over the last complete map, under its ceiling and
// with the end point beyond what the cut read brought.
TEST_F(K700RepliesTest, AnEchoReadCutShortKeepsTheThresholdsOfTheLastCompleteMap)
{
    ASSERT_EQ(Coarse(0, 0.05f, 0, 0), TComError::cerr_OK);
    Engine->ReadTableByPageCmd144(12, 0);
    ASSERT_EQ(
        Reply(Hex("0000 0000 0c 00") + hartsim::SimK700DefaultDescriptor() + QByteArray(1, 0)), TComError::cerr_OK);
    const uint16_t total = 300;
    for (uint8_t page = 0; page < 4; ++page)
        ASSERT_EQ(
            LFPage(page, total, [](int i) { return static_cast<uint16_t>(200 + (i * 37) % 900); }), TComError::cerr_OK);
    Engine->EchoListAndMapsReadEnd();
    const TThresholdMapItems& map = *Engine->EchoInfoStorageHolder()->GetThresholdMap();
    // The line as the complete map draws it: type, distance and A/D value of each point.
    const auto line = [&map] {
        QStringList points;
        for (int i = 0; i < map.Count(); ++i)
            if (const TThresholdMapItem* item = map.GetItem(i); item->GetGroupID() == 110000)
                points << QStringLiteral("%1@%2:%3")
                              .arg(item->GetTypeID())
                              .arg(item->GetDistValue(), 0, 'f', 2)
                              .arg(item->GetADValue());
        return points;
    };
    const QStringList whole = line();
    EXPECT_EQ(Engine->MaxPossibleThreholdADValue(), 1091);
    ASSERT_EQ(whole.filter(QStringLiteral("600@")).size(), 1) << whole.join(' ').toStdString();
    EXPECT_TRUE(whole.filter(QStringLiteral("600@")).first().endsWith(QStringLiteral(":1200")))
        << whole.join(' ').toStdString();
    EXPECT_EQ(whole.filter(QStringLiteral("702@")).size(), 1) << whole.join(' ').toStdString();

    ASSERT_EQ(LFPage(0, total, [](int) { return uint16_t(100); }), TComError::cerr_OK);
    Engine->BuildThresholdMapItems();
    EXPECT_EQ(line().join(' ').toStdString(), whole.join(' ').toStdString());
    EXPECT_EQ(Engine->MaxPossibleThreholdADValue(), 1091);

    // Once a read completes, its map is the one drawn.
    for (uint8_t page = 1; page < 4; ++page)
        ASSERT_EQ(LFPage(page, total, [](int) { return uint16_t(100); }), TComError::cerr_OK);
    Engine->EchoListAndMapsReadEnd();
    // Its maximum is 100, raised by the builder to the main points' 800.
    EXPECT_EQ(Engine->MaxPossibleThreholdADValue(), 800);
    EXPECT_NE(line().join(' ').toStdString(), whole.join(' ').toStdString());
}
