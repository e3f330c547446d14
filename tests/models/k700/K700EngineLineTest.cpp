// The K700 engine against hartsim's K700 profile over a pseudo-terminal: identification with the firmware
// version and the factory ID tables, polling with the extended variable block, the echo list, LF map and
// threshold descriptor read and written back, and the service batches.

#include "K700LineFixture.h"

#include "echo/TEchoInfoStorageHolder.h"
#include "echo/TThresholdCurveDescriptorSettings.h"
#include "hart/TParameterTransfer.h"
#include "models/k700/engine/K700DescriptorPage.h"
#include "models/k700/engine/TAdditionalDevStatusAndErrorK700.h"
#include "models/k700/engine/THART_VtlK700MeasBlock.h"
#include "models/k700/engine/TVtlK700VariablesExtHolder.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "platform/TXmlDocument.h"
#include "support/HexBytes.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

using Commands = QList<uint16_t>;

QByteArray withFirstMultiplier(QByteArray Body, float Value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &Value, sizeof bits);
    for (int i = 0; i < 4; ++i)
        Body[11 + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    return Body;
}

// Mask i of a descriptor body: distance, device AD value, width (little-endian).
QByteArray withMask(QByteArray Body, int Index, float Distance, uint16_t AD, float Width)
{
    const auto put = [&Body](int At, const void* Value, int Size) {
        for (int i = 0; i < Size; ++i)
            Body[At + i] = static_cast<const char*>(Value)[i];
    };
    const int at = 55 + 10 * Index;
    put(at, &Distance, 4);
    put(at + 4, &AD, 2);
    put(at + 6, &Width, 4);
    return Body;
}

int countOf(const QList<uint16_t>& Sent, uint16_t Command)
{
    return static_cast<int>(std::count(Sent.begin(), Sent.end(), Command));
}

// A list of P00 to P19, read by pages as a programming window reads them: each reply into the list, each
// failed page's rows marked with what the device answered.
class K700PageReadTest : public K700LineTest {
protected:
    void SetUp() override
    {
        K700LineTest::SetUp();
        Engine = DetectK700();
        Engine->PrepareIdentBatch();
        Run(*Engine);
        for (int number = 0; number < 20; ++number)
            Items.AddUsed()->SetParameterNumberID(number);
    }
    void Read()
    {
        TParameterTransfer transfer(*Engine, Items);
        transfer.MarkForRead([](const TParameterItem&) { return true; });
        Engine->PrepareParamReadBatch();
        Server.ClearTranscript();
        WalkBatch(*Engine, [&](THART_Generic& E) {
            const TComError result = Exchange(E);
            if (result == TComError::cerr_OK)
                transfer.TakeReply();
            else if (Engine->ReplyChanges().Contains(TReplyChange::Parameters))
                transfer.TakeError();
            return result;
        });
    }
    const TParameterItem& Item(int Number) const { return *Items.GetItemByPID(Number); }

    TOwnedObject<THART_VtlK700> Engine;
    TParameterItems Items { nullptr };
};

} // namespace

TEST_F(K700LineTest, IdentificationReadsFirmwareOnceAndTheBasicTableThenTheTextsOnlyAfterTheFirstParameterRead)
{
    auto engine = DetectK700();
    engine->PrepareIdentBatch();
    TWalk walk = Run(*engine);
    EXPECT_EQ(walk.Results, AllOk(walk.Sent.size()));
    EXPECT_EQ(countOf(walk.Sent, 131), 1);
    EXPECT_EQ(RequestData(131), QList<QByteArray>({ Hex("60") }));
    EXPECT_EQ(walk.Sent.last(), 170);
    EXPECT_EQ(RequestData(170), QList<QByteArray>({ Hex("00") }));
    const TDevInfoDevStaticControllersFwVersionsType& fw = engine->DeviceIdentData()->GetDevFwInfo();
    EXPECT_EQ(fw.MainCFwVer.SpecVer, 7);
    EXPECT_EQ(fw.MainCFwVer.MajorVer, 2);
    EXPECT_EQ(fw.MainCFwVer.MinorVer, 3);
    EXPECT_EQ(engine->FactoryIDTables()->GetP96WValue(), 305);
    EXPECT_EQ(engine->DeviceIdentData()->GetSubTypeName(), "KJx700");

    // A second identification evaluates the stored P96 without asking for it again.
    engine->PrepareIdentBatch();
    walk = Run(*engine);
    EXPECT_EQ(countOf(walk.Sent, 131), 0);

    for (int round = 0; round < 2; ++round) {
        engine->ClearParamTableChecked();
        engine->SetParamChecked(94, true);
        engine->SetParamChecked(95, true);
        engine->PrepareParamReadBatch();
        engine->AddBatchTo_GetInfosAfterParamRDBatch();
        walk = Run(*engine);
        EXPECT_EQ(walk.Results, AllOk(walk.Sent.size()));
        EXPECT_EQ(RequestData(170), round == 0 ? QList<QByteArray>({ Hex("0F") }) : QList<QByteArray>()) << round;
    }
    // P95 and P94 arrived with the parameter read: "1203" gives sub-controllers 1.2 and 0.3, "0105" 1.05.
    const TDevInfoDevStaticControllersFwVersionsType& subs = engine->DeviceIdentData()->GetDevFwInfo();
    EXPECT_TRUE(subs.SubC01Used && subs.SubC02Used && subs.SubC03Used && !subs.SubC04Used);
    EXPECT_EQ(subs.SubC01FwVer.MinorVer, 2);
    EXPECT_EQ(subs.SubC02FwVer.MinorVer, 3);
    EXPECT_EQ(subs.SubC03FwVer.MajorVer, 1);
    EXPECT_EQ(subs.SubC03FwVer.MinorVer, 5);
    const TDeviceIdentData& identity = *engine->DeviceIdentData();
    EXPECT_EQ(identity.GetSubTypeID(), 1);
    EXPECT_EQ(identity.GetDevicePartNumber(), "PN-700-0042");
    EXPECT_EQ(identity.GetSerialNumber(), "SN123456");
    EXPECT_EQ(identity.GetDeviceElteroSzam(), "E-77");
    EXPECT_EQ(identity.GetDeviceSensorSerialNumber(), "SENS-9");
    EXPECT_TRUE(engine->DevFactoryIDTablesReadedOk());
}

TEST_F(K700LineTest, PollingSendsOne141AndAShortBlockLeavesThePolledParametersAlone)
{
    K700->WarningWord = 0xA55A;
    auto engine = DetectK700();
    engine->PrepareMeasBatch();
    TWalk walk = Run(*engine);
    EXPECT_EQ(walk.Sent, Commands({ 141 }));
    EXPECT_EQ(walk.Results, AllOk(1));
    const THART_VtlK700MeasBlock& block = *engine->GetK700MeasBlock();
    EXPECT_FLOAT_EQ(block.GetPV(), 3.25f);
    EXPECT_FLOAT_EQ(block.GetLEV(), 3.25f);
    EXPECT_DOUBLE_EQ(block.GetTOT1(), 1234.567);
    EXPECT_EQ(engine->AdditionalDevStatusAndError()->GetByteValue(4), 0xA5);
    EXPECT_EQ(engine->AdditionalDevStatusAndError()->GetByteValue(5), 0x5A);
    EXPECT_FLOAT_EQ(engine->VariablesExtHolder()->P72Value_SelectedPeakAmplIndB(), -12.5f);

    K700->ShortVariablesBlock = true;
    K700->P72 = -3.0f;
    K700->PV = 1.5f;
    walk = Run(*engine);
    EXPECT_EQ(engine->ReplyData().size(), 60);
    EXPECT_EQ(walk.Results, AllOk(1));
    EXPECT_FLOAT_EQ(engine->VariablesExtHolder()->P72Value_SelectedPeakAmplIndB(), -12.5f);
    EXPECT_FLOAT_EQ(block.GetPV(), 1.5f);
}

TEST_F(K700LineTest, EchoMapDistancesFollowTheCoarseGeometryAndTheDescriptorGoesBackAsItCame)
{
    K700->UserDescriptor = withFirstMultiplier(hartsim::SimK700DefaultDescriptor(), 21.5f);
    auto engine = DetectK700();
    ASSERT_TRUE(engine->PrepareReadSupportedEchoListAndMapsReadBatch(false, true, true, false, true));
    TWalk walk = Run(*engine);
    EXPECT_EQ(walk.Results, AllOk(walk.Sent.size()));
    EXPECT_TRUE(walk.Sent.contains(202));
    const TEchoInfoStorageHolder& store = *engine->EchoInfoStorageHolder();
    const TEchoMapItems& lf = *store.GetLFEchoMap();
    ASSERT_EQ(lf.Count(), 300);
    for (int i : { 0, 20, 40, 299 })
        EXPECT_NEAR(lf.GetItem(i)->GetDistValue(), (i - 20) * 0.05 + 0.1, 1e-5) << i;
    EXPECT_EQ(lf.GetItem(1)->GetADValue(), 237);
    EXPECT_TRUE(store.GetMDistValueValid());
    const TTHSettingsType& user = *engine->ThresholdCurveDescriptorSettings()->GetUserSettingsSet();
    EXPECT_FALSE(user.GetValid());

    engine->PrepareWriteTresholdCurveDescriptorInfo();
    walk = Run(*engine);
    EXPECT_EQ(walk.Sent, Commands({ 130, 145, 130 }));
    EXPECT_EQ(walk.Results, AllOk(3));
    EXPECT_EQ(RequestData(145).value(0).size(), 2 + TK700DescriptorBody::Size);
    EXPECT_EQ(K700->UserDescriptor.toHex(), withFirstMultiplier(hartsim::SimK700DefaultDescriptor(), 1.0f).toHex());
    EXPECT_DOUBLE_EQ(user.GetGainMultipliers1(), 1.0);
}

TEST_F(K700LineTest, AValidSetGoesBackUnchangedAndAnEditedPointWithIt)
{
    auto engine = DetectK700();
    engine->PrepareReadTresholdCurveDescriptorInfo();
    TWalk walk = Run(*engine);
    EXPECT_EQ(walk.Sent, Commands({ 202, 144 }));
    EXPECT_EQ(walk.Results, AllOk(2));
    TTHSettingsType& user = *engine->ThresholdCurveDescriptorSettings()->GetUserSettingsSet();
    ASSERT_TRUE(user.GetValid());
    TThresholdSettingsItem& mid = *user.GetMainThresholdSettings()->GetThresholdSettingsItems()->MidPoint();
    EXPECT_EQ(mid.GetADCValue(), 400);
    EXPECT_EQ(mid.GetDistCoarse(), 118); // (5.0 - 0.1) / 0.05 + 20
    // The mirror in the information parameters: transmit peak, mid point coarse and device AD value.
    const TEchoMapInfoParamItems& infos = *engine->EchoInfoStorageHolder()->GetEchoInfoParameters();
    EXPECT_EQ(infos.FindItemByParamNumberID(3001)->GetValueInFloat(), 1000.0);
    EXPECT_EQ(infos.FindItemByParamNumberID(3023)->GetValueInFloat(), 118.0);
    EXPECT_EQ(infos.FindItemByParamNumberID(3024)->GetValueInFloat(), 400.0);
    EXPECT_EQ(infos.FindItemByParamNumberID(3014), nullptr);

    // Without an LF map no mask has a sample under it; the edit's recalculation must not switch them off.
    mid.SetADCValue(500);
    mid.SetModified(true);
    engine->EchoInfoStorageHolder()->StartReCalcThresholdMaps();
    const TThresholdSettingsItems& masks = *user.GetMaskThresholdSettings()->GetThresholdSettingsItems();
    for (int i = 0; i < masks.Count(); ++i)
        EXPECT_TRUE(masks.GetItem(i)->GetEnabled()) << i;
    engine->PrepareWriteTresholdCurveDescriptorInfo();
    walk = Run(*engine);
    EXPECT_EQ(walk.Results, AllOk(3));
    const auto sent = DecodeK700DescriptorBody(K700->UserDescriptor, 0);
    const auto original = DecodeK700DescriptorBody(hartsim::SimK700DefaultDescriptor(), 0);
    ASSERT_TRUE(sent && original);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(sent->Masks[i].Distance, original->Masks[i].Distance) << i;
    EXPECT_EQ(sent->Main[1].DeviceAD, 500);
    EXPECT_EQ(sent->Main[0].DeviceAD, 800);
}

TEST_F(K700LineTest, ThresholdSettingsNeverReadAreNeverWritten)
{
    auto engine = DetectK700();
    engine->PrepareWriteTresholdCurveDescriptorInfo();
    EXPECT_TRUE(engine->IsBatchListEmpty()) << "the device's own fields of the page are not known";
    EXPECT_TRUE(engine->DescriptorWriteRefusal().contains(QLatin1String("not been read")))
        << engine->DescriptorWriteRefusal().toStdString();

    engine->PrepareReadTresholdCurveDescriptorInfo();
    EXPECT_EQ(Run(*engine).Results, AllOk(2));
    engine->PrepareWriteTresholdCurveDescriptorInfo();
    const TWalk walk = Run(*engine);
    EXPECT_EQ(walk.Sent, Commands({ 130, 145, 130 }));
    EXPECT_EQ(K700->UserDescriptor.toHex(), hartsim::SimK700DefaultDescriptor().toHex());
}

TEST_F(K700LineTest, AnEditedPointThatWasReadAsNotValidStopsTheWriteBeforeAnythingIsSent)
{
    K700->UserDescriptor = withFirstMultiplier(hartsim::SimK700DefaultDescriptor(), 21.5f);
    auto engine = DetectK700();
    engine->PrepareReadTresholdCurveDescriptorInfo();
    Run(*engine);
    TThresholdSettingsItem& start = *engine->ThresholdCurveDescriptorSettings()
                                         ->GetUserSettingsSet()
                                         ->GetMainThresholdSettings()
                                         ->GetThresholdSettingsItems()
                                         ->StartPoint();
    ASSERT_FALSE(start.GetValueOkValid());
    const uint16_t asRead = start.GetADCValue();
    start.SetADCValue(123);
    engine->PrepareWriteTresholdCurveDescriptorInfo();
    EXPECT_TRUE(engine->IsBatchListEmpty()) << "nothing to send: the caller tells the user";
    EXPECT_TRUE(engine->DescriptorWriteRefusal().contains(QLatin1String("not valid")))
        << engine->DescriptorWriteRefusal().toStdString();
    EXPECT_FALSE(Log.Lines.filter("WARNING|").isEmpty());

    // Put back as it was read, the set goes out again.
    start.SetADCValue(asRead);
    engine->PrepareWriteTresholdCurveDescriptorInfo();
    EXPECT_FALSE(engine->IsBatchListEmpty());
    EXPECT_TRUE(engine->DescriptorWriteRefusal().isEmpty());
}

namespace {

// The user set's threshold settings file Name with one attribute of its first mask point set to Value.
bool EditFirstUserMask(const QString& Name, const QString& Attribute, const QString& Value)
{
    QFile file(Name);
    TXmlDocument document;
    if (!file.open(QIODevice::ReadWrite) || !document.LoadFromBytes(file.readAll()))
        return false;
    TXmlNode node = document.DocumentElement();
    for (const char* step : { "THCDSRoot", "ThresholdCurveDescriptorSettings", "ThCDSettingsData", "UserSettingsSet",
             "MaskThresholdSettings", "ItemsData", "Item" })
        node = node.Child(QString::fromLatin1(step));
    node.SetAttribute(Attribute, Value);
    const QByteArray bytes = document.SaveToBytes();
    return file.resize(0) && file.seek(0) && file.write(bytes) == bytes.size();
}

} // namespace

// A threshold settings file is taken only when its points keep their own limits, and what it brings goes to
// the device as it stands or not at all: a mask moved to -2.1e9 (no distance limit is on in the file) is
// refused with a reason rather than sent as distance 0, which would switch it off.
TEST_F(K700LineTest, AThresholdFileIsTakenWithinItsLimitsAndNothingIsCutOnTheWayToTheDevice)
{
    auto engine = DetectK700();
    engine->PrepareReadTresholdCurveDescriptorInfo();
    ASSERT_EQ(Run(*engine).Results, AllOk(2));
    TEchoInfoStorageHolder& store = *engine->EchoInfoStorageHolder();
    // A load replaces the set's points: the first mask is looked up each time.
    const auto mask = [&engine] {
        return engine->ThresholdCurveDescriptorSettings()
            ->GetUserSettingsSet()
            ->GetMaskThresholdSettings()
            ->GetThresholdSettingsItems()
            ->GetItem(0);
    };
    const uint16_t asRead = mask()->GetADCValue();
    QTemporaryDir dir;
    const QString name = dir.filePath("user.ths");

    ASSERT_EQ(store.SaveToFileOnlyUserThresholdDescriptorSettings(name, true, false), 1);
    ASSERT_TRUE(EditFirstUserMask(name, QStringLiteral("ADCValue"), QStringLiteral("4096")));
    EXPECT_EQ(store.LoadOnlyThresholdDescriptorSettingsValuesFromFile(name, false), 0);
    EXPECT_TRUE(engine->ThresholdCurveDescriptorSettings()->GetLastLoadErrorText().contains(
        QLatin1String("ADCValue 4096 is outside its limits (0 to 4095)")))
        << engine->ThresholdCurveDescriptorSettings()->GetLastLoadErrorText().toStdString();
    EXPECT_EQ(mask()->GetADCValue(), asRead);

    ASSERT_EQ(store.SaveToFileOnlyUserThresholdDescriptorSettings(name, true, false), 1);
    ASSERT_TRUE(EditFirstUserMask(name, QStringLiteral("DistValue"), QStringLiteral("-2.1e9")));
    ASSERT_EQ(store.LoadOnlyThresholdDescriptorSettingsValuesFromFile(name, false), 1);
    EXPECT_DOUBLE_EQ(mask()->GetDistValue(), -2.1e9);
    engine->PrepareWriteTresholdCurveDescriptorInfo();
    EXPECT_TRUE(engine->IsBatchListEmpty());
    EXPECT_TRUE(engine->DescriptorWriteRefusal().contains(QLatin1String("distance or width")))
        << engine->DescriptorWriteRefusal().toStdString();
    EXPECT_EQ(K700->UserDescriptor.toHex(), hartsim::SimK700DefaultDescriptor().toHex());
}

TEST_F(K700LineTest, SimulationTotaliserAndFactoryResets)
{
    auto engine = DetectK700();
    ASSERT_TRUE(engine->PrepareEnterExitSimulationMode(1, 10, 1.5f, 2.5f, 60));
    TWalk walk = Run(*engine);
    EXPECT_EQ(walk.Sent, Commands({ 130, 180, 130, 128, 48 }));
    EXPECT_EQ(walk.Results, AllOk(5));
    EXPECT_EQ(RequestData(180), QList<QByteArray>({ Hex("0001 000A 3FC00000 40200000 003C") }));
    EXPECT_EQ(engine->GetParam(88).Value, 60.0);
    ASSERT_TRUE(engine->PrepareExitSimulationMode());
    Run(*engine);
    EXPECT_EQ(RequestData(180), QList<QByteArray>({ Hex("0000 000A 3FC00000 40200000 003C") }));

    engine->PrepareTOT1ClearBatch();
    walk = Run(*engine);
    EXPECT_EQ(walk.Sent, Commands({ 130, 137, 130 }));
    EXPECT_EQ(walk.Results, AllOk(3));
    EXPECT_EQ(K700->TOT1MilliLitres, 0u);

    ASSERT_TRUE(engine->PrepareFactoryResetWithOverwriteUserThresholdWithCalTh());
    walk = Run(*engine);
    EXPECT_EQ(walk.Sent, Commands({ 130, 191, 130, 202, 144 }));
    EXPECT_EQ(walk.Results, AllOk(5));
    EXPECT_EQ(K700->FactoryResetModes, QList<uint8_t>({ 10 }));
}

TEST_F(K700LineTest, ThresholdResetsSendTheirModeThenReadTheDescriptorTheyLeft)
{
    const auto defaults = DecodeK700DescriptorBody(hartsim::SimK700DefaultDescriptor(), 0);
    ASSERT_TRUE(defaults);
    const struct {
        uint8_t Mode;
        bool (THART_VtlK700::*Prepare)();
        double UserMultiplierAfter; // the user set the device holds after the reset
    } cases[] = {
        { 10, &THART_VtlK700::PrepareFactoryResetWithOverwriteUserThresholdWithCalTh, 3.0 },
        { 11, &THART_VtlK700::PrepareFactoryResetWithCalAndUserThresholdDataWithFWDefaults,
            defaults->GainMultipliers[0] },
    };
    auto engine = DetectK700();
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Mode));
        K700->UserDescriptor = withFirstMultiplier(hartsim::SimK700DefaultDescriptor(), 2.0f);
        K700->CalDescriptor = withFirstMultiplier(hartsim::SimK700DefaultDescriptor(), 3.0f);
        K700->FactoryResetModes.clear();
        ASSERT_TRUE((engine.get()->*c.Prepare)());
        const TWalk walk = Run(*engine);
        // The reset in remote mode, then the descriptor read (the geometry first while it is not known).
        ASSERT_GE(walk.Sent.size(), 4);
        EXPECT_EQ(walk.Sent.mid(0, 3), Commands({ 130, 191, 130 }));
        EXPECT_EQ(walk.Sent.last(), 144);
        EXPECT_EQ(walk.Results, AllOk(walk.Sent.size()));
        EXPECT_EQ(K700->FactoryResetModes, QList<uint8_t> { c.Mode });
        // The engine holds the user set the device has after the reset.
        EXPECT_DOUBLE_EQ(engine->ThresholdCurveDescriptorSettings()->GetUserSettingsSet()->GetGainMultipliers1(),
            c.UserMultiplierAfter);
    }
}

TEST_F(K700LineTest, AnIdentityTextIsWrittenInCalibrationModeAndEchoedIntoTheIdentity)
{
    auto engine = DetectK700();
    engine->FactoryIDTables()->SetVantrelSerialNumber("NEW-SERIAL-12345678");
    ASSERT_TRUE(engine->PrepareWrFactoryIDTables({ TFactoryIDTableType::tFactIDTable_SerialNumber }, false));
    const TWalk walk = Run(*engine);
    EXPECT_EQ(walk.Sent, Commands({ 128, 48, 130, 171, 130 }));
    EXPECT_EQ(walk.Results, AllOk(5));
    EXPECT_EQ(K700->Texts[1], "NEW-SERIAL-12345");
    EXPECT_EQ(engine->DeviceIdentData()->GetSerialNumber(), "NEW-SERIAL-12345");
}

TEST_F(K700LineTest, AMaskHiddenInsideAHigherOneDrawsNothingAndGoesBackWithItsDistance)
{
    const QByteArray body = withMask(hartsim::SimK700DefaultDescriptor(), 1, 2.0f, 700, 0.2f);
    K700->UserDescriptor = body;
    auto engine = DetectK700();
    ASSERT_TRUE(engine->PrepareReadSupportedEchoListAndMapsReadBatch(false, true, true, false, true));
    TWalk walk = Run(*engine);
    EXPECT_EQ(walk.Results, AllOk(walk.Sent.size()));
    const TThresholdMapItems& map = *engine->EchoInfoStorageHolder()->GetThresholdMap();
    int maskGroups = 0;
    for (int k = 0; k < 4; ++k)
        maskGroups += map.GetItemByGroupIDAndTypeID(120000 + k, 904) ? 1 : 0;
    EXPECT_EQ(maskGroups, 3);
    EXPECT_NE(map.GetItemByGroupIDAndTypeID(110000, 701), nullptr);

    engine->PrepareWriteTresholdCurveDescriptorInfo();
    walk = Run(*engine);
    EXPECT_EQ(walk.Results, AllOk(3));
    EXPECT_EQ(K700->UserDescriptor.toHex(), body.toHex());
}

// A mask the device holds beyond the wire's range is read as not valid; left alone it goes back exactly
// as the device sent it, neither cut to the range nor refused. (The last mask: one not valid is sorted
// after the valid ones.)
TEST_F(K700LineTest, AMaskReadAsNotValidGoesBackUncut)
{
    const QByteArray body = withMask(hartsim::SimK700DefaultDescriptor(), 3, 300000.0f, 700, -200000.0f);
    K700->UserDescriptor = body;
    auto engine = DetectK700();
    engine->PrepareReadTresholdCurveDescriptorInfo();
    ASSERT_EQ(Run(*engine).Results, AllOk(2));
    engine->PrepareWriteTresholdCurveDescriptorInfo();
    EXPECT_EQ(Run(*engine).Results, AllOk(3));
    EXPECT_EQ(K700->UserDescriptor.toHex(), body.toHex());
}

TEST_F(K700LineTest, ANewMaskIsWrittenAsWideAsItIsDrawn)
{
    // Mask 4 at distance 0 is switched off: a free place for the new mask.
    K700->UserDescriptor = withMask(hartsim::SimK700DefaultDescriptor(), 3, 0.0f, 0, 0.0f);
    auto engine = DetectK700();
    ASSERT_TRUE(engine->PrepareReadSupportedEchoListAndMapsReadBatch(false, true, true, false, true));
    TWalk walk = Run(*engine);
    ASSERT_EQ(walk.Results, AllOk(walk.Sent.size()));
    TEchoInfoStorageHolder& store = *engine->EchoInfoStorageHolder();
    ASSERT_TRUE(store.IsPossibleAddNewThresholdMaskPoint());

    // Added as the chart's add action does: no coarse distance and no width.
    ASSERT_TRUE(store.AddToNewThreholdMaskPoint(0, 1500, 0, 9.0, true));
    const TThresholdMapItems& map = *store.GetThresholdMap();
    const TThresholdSettingsItem* added = nullptr;
    double drawn = 0;
    for (int k = 0; k < 4; ++k) {
        const TThresholdMapItem* left = map.GetItemByGroupIDAndTypeID(120000 + k, 903);
        const TThresholdMapItem* right = map.GetItemByGroupIDAndTypeID(120000 + k, 905);
        if (left && right && left->GetThresholdSettingsItem()->GetADCValue() == 1500) {
            added = left->GetThresholdSettingsItem();
            drawn = right->GetDistValue() - left->GetDistValue();
        }
    }
    ASSERT_NE(added, nullptr);
    // The store gives a new mask 20 samples; they are drawn and carried as its width.
    EXPECT_NEAR(drawn, 20 * store.GetLFEchoMap()->GetOneSampleDistanceValue(), 1e-6);
    EXPECT_NEAR(added->GetDistWidthValue(), drawn, 1e-6);

    engine->PrepareWriteTresholdCurveDescriptorInfo();
    walk = Run(*engine);
    ASSERT_EQ(walk.Results, AllOk(3));
    const auto sent = DecodeK700DescriptorBody(K700->UserDescriptor, 0);
    ASSERT_TRUE(sent);
    bool found = false;
    for (const auto& mask : sent->Masks)
        if (std::abs(mask.Distance - 9.0) < 1e-4) {
            found = true;
            EXPECT_NEAR(mask.Width, drawn, 1e-6);
        }
    EXPECT_TRUE(found);
}

// A read by pages whose second page the device refuses (INVALID SELECTION!, response code 2): every row the
// read asked for on that page is not read and says what the device answered, both on the first read (the
// engine's table holds no row of the page yet) and on a later one (the page's rows still speak of the
// earlier read, "OK!"). What the list and the node list's Save name comes from these rows.
TEST_F(K700PageReadTest, ARefusedPageSaysWhatTheDeviceAnsweredForEveryRowTheReadAskedOnIt)
{
    hartsim::SimFault refusal;
    refusal.FaultKind = hartsim::SimFault::ResponseCode;
    refusal.Value = 2;
    refusal.Count = -1;
    refusal.Command = 144;
    refusal.DataPrefix = Hex("0001");
    Sim->Maker.Params[4].Value = 15.0;
    Sim->Maker.Params[14].Value = 1.5;
    for (const bool first : { true, false }) {
        SCOPED_TRACE(first ? "first read" : "after a read of the page");
        if (!first) {
            Sim->ClearFaults();
            Read();
            ASSERT_TRUE(TParameterTransfer::IsDeviceValue(Item(14)));
            ASSERT_EQ(Item(14).GetStatus(), QStringLiteral("OK!"));
        }
        Sim->AddFault(refusal);
        Read();
        ASSERT_EQ(RequestData(144).value(1), Hex("0001")) << "the read goes by pages";
        for (int number = 0; number < 20; ++number) {
            SCOPED_TRACE(number);
            const TParameterItem& item = Item(number);
            if (number >= 10) {
                EXPECT_TRUE(item.GetValueNotRead());
                EXPECT_EQ(item.GetStatus(), QStringLiteral("INVALID SELECTION!"));
                EXPECT_EQ(TParameterTransfer::NotReadReason(item), QStringLiteral("INVALID SELECTION!"));
            } else {
                EXPECT_TRUE(TParameterTransfer::IsDeviceValue(item));
                EXPECT_FLOAT_EQ(item.GetValue(), float(Sim->Maker.Params[size_t(number)].Value));
            }
        }
    }
}

// A page the device's reply cuts short (at the end of a record or inside one) gives only the records it
// carries whole: the rows after them are not read and take no value, status or attribute from the reply,
// also after an earlier read of the whole page (a value and an "OK!" in every row of the engine's table);
// the rows it carries are the device's. A read of the whole page afterwards gives every row again.
TEST_F(K700PageReadTest, APageCutShortGivesOnlyTheRecordsItCarries)
{
    const struct {
        const char* Name;
        int Cut; // bytes of page 1's records the reply keeps
    } cuts[] = {
        { "after four records", 4 * 6 },
        { "inside the fifth record", 4 * 6 + 3 },
    };
    const hartsim::SimCommandHandler whole = Sim->Handler(144);
    ASSERT_TRUE(whole);
    const auto wholePages = [&](double Value) {
        Sim->SetHandler(144, whole);
        for (int number = 10; number < 20; ++number)
            Sim->Maker.Params[size_t(number)].Value = Value;
        Read();
        for (int number = 10; number < 20; ++number) {
            ASSERT_TRUE(TParameterTransfer::IsDeviceValue(Item(number))) << number;
            ASSERT_FLOAT_EQ(Item(number).GetValue(), float(Value)) << number;
        }
    };
    for (const auto& cut : cuts) {
        SCOPED_TRACE(cut.Name);
        ASSERT_NO_FATAL_FAILURE(wholePages(1234.5));
        for (int number = 10; number < 20; ++number)
            Sim->Maker.Params[size_t(number)].Value = 2.5;
        // Page 1's reply: the error and status words, table and page, then the records it keeps.
        Sim->SetHandler(144, [whole, keep = 6 + cut.Cut](hartsim::SimDevice& D, const hartsim::SimRequest& R) {
            hartsim::SimReply reply = whole(D, R);
            if (R.Data == Hex("0001"))
                reply.Data.truncate(keep);
            return reply;
        });
        Read();
        ASSERT_EQ(RequestData(144).value(1), Hex("0001")) << "the read goes by pages";
        for (int number = 10; number < 20; ++number) {
            SCOPED_TRACE(number);
            const TParameterItem& item = Item(number);
            if (number < 14) {
                EXPECT_TRUE(TParameterTransfer::IsDeviceValue(item));
                EXPECT_FLOAT_EQ(item.GetValue(), 2.5f);
                EXPECT_EQ(item.GetStatus(), QStringLiteral("OK!"));
                continue;
            }
            EXPECT_FALSE(TParameterTransfer::IsDeviceValue(item));
            EXPECT_TRUE(item.GetValueNotRead());
            EXPECT_EQ(item.GetStatus(), TParameterTransfer::NotReadText());
            EXPECT_EQ(Engine->GetParam(number).Attrib, 0) << "the reply gave the slot nothing";
        }
        ASSERT_NO_FATAL_FAILURE(wholePages(3.5));
    }
}
