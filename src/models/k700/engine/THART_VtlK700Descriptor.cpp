// The K700's threshold curve descriptor (table 12): its page read into the user (page 0) or calibration
// (page 1) set with the device's AD values scaled by gain and offset, its page written from the user set,
// the mirror into information parameters 3000 to 3056 and the read and write steps.

#include "models/k700/engine/THART_VtlK700.h"

#include "echo/TEchoInfoStorageHolder.h"
#include "echo/TThresholdCurveDescriptorSettings.h"
#include "echo/ThresholdSetContent.h"
#include "models/k700/engine/K700Commands.h"
#include "models/k700/engine/K700DescriptorPage.h"
#include "params/THARTValueConverter.h"

#include <QCoreApplication>

#include <algorithm>

#include <cmath>

namespace {

constexpr int K700DescriptorReplySize = 102;
constexpr int K700DescriptorBodyStart = 6;
constexpr uint8_t K700UserSetPage = 0;
constexpr uint8_t K700CalSetPage = 1;
constexpr uint8_t K700DescMetreUnitCode = 45;
constexpr uint16_t K700MaxDeviceAD = 4095;
constexpr double K700MaxPointMetres = 250.0;
constexpr double K700MinPointMetres = -10.0;
constexpr double K700MaxWireDistance = 250000.0;
constexpr double K700MinWireDistance = -100000.0;
constexpr int32_t K700ThresholdOffsetParam = 34;
constexpr int32_t K700FirstMainID = 1;
constexpr int32_t K700FirstMaskID = 4;
constexpr int32_t K700MirrorBase = 3000;

// clamp(Trunc(aValue)) into 0..4095; a value that is not a number gives 0.
uint16_t k700ClampAD(double aValue)
{
    if (std::isnan(aValue))
        return 0;
    return static_cast<uint16_t>(std::clamp(std::trunc(aValue), 0.0, static_cast<double>(K700MaxDeviceAD)));
}

// A distance or width for the wire; nothing for one that is not a number or lies outside what the device
// takes. Cutting it to the range would move the point without a word (and 0 switches a mask off).
std::optional<float> k700WireDistance(double aValue)
{
    if (!(aValue >= K700MinWireDistance && aValue <= K700MaxWireDistance))
        return std::nullopt;
    return static_cast<float>(aValue);
}

// Valid masks by coarse distance, not valid ones after them, as the list's own sort orders them.
bool k700MasksInOrder(const TThresholdSettingsItems& aMasks)
{
    for (int i = 1; i < aMasks.Count(); ++i) {
        const TThresholdSettingsItem& a = *aMasks.GetItem(i - 1);
        const TThresholdSettingsItem& b = *aMasks.GetItem(i);
        if (!a.GetValueOkValid() && b.GetValueOkValid())
            return false;
        if (a.GetValueOkValid() && b.GetValueOkValid() && a.GetDistCoarse() > b.GetDistCoarse())
            return false;
    }
    return true;
}

// A sample index as a coarse distance; an index that names no sample stays beyond every map.
uint16_t k700Coarse(int32_t aIndex)
{
    return aIndex >= 0 && aIndex <= 65535 ? static_cast<uint16_t>(aIndex) : uint16_t(65535);
}

} // namespace

double THART_VtlK700::UserGain() const
{
    return FThresholdCurveDescriptorSettings->GetAktUserGainValue();
}

double THART_VtlK700::ThresholdOffsetFromInfoParams() const
{
    const TEchoMapInfoParamItem* item
        = FEchoInfoStorageHolder->GetEchoInfoParameters()->FindItemByParamNumberID(K700ThresholdOffsetParam);
    const double value = item ? item->GetValueInFloat() : 0;
    return value == -1 || !std::isfinite(value) ? 0 : value;
}

TRemoteModeEnType THART_VtlK700::GetTableWriteRemoteMode(uint8_t aTable) const
{
    if (aTable == K700Table::ThresholdCurveDescriptor)
        return TRemoteModeEnType::tRemMEnT_NormalMode;
    return THART_VtlGenWithRWTableCmds::GetTableWriteRemoteMode(aTable);
}

// ---- Reading ----

bool THART_VtlK700::ReadDescriptorPage(const QByteArray& Data)
{
    const uint8_t page = ByteAt(Data, 5);
    const auto body = DecodeK700DescriptorBody(Data, K700DescriptorBodyStart);
    if (Data.size() < K700DescriptorReplySize || !body || page > K700CalSetPage)
        return false;
    TThresholdCurveDescriptorSettings& descriptor = *FThresholdCurveDescriptorSettings;
    TTHSettingsType& set = page == K700UserSetPage ? *descriptor.GetUserSettingsSet() : *descriptor.GetCalSettingsSet();
    descriptor.BeginUpdate();
    set.BeginUpdate();
    descriptor.SetInitedValue(body->InitedValue);
    set.SetEnabled(body->SetEnabled == 1);
    descriptor.SetTxPkAmplitude(body->TxPkAmplitude);
    descriptor.SetGain(body->Gain);
    descriptor.SetFix(body->Fix);
    const double offset = ThresholdOffsetFromInfoParams();
    descriptor.SetThresholdOffsetValue(offset);
    set.SetGainMultipliers1(body->GainMultipliers[0]);
    set.SetGainMultipliers2(body->GainMultipliers[1]);
    set.SetGainMultipliers3(body->GainMultipliers[2]);
    set.SetGainMultipliers4(body->GainMultipliers[3]);
    bool valid = true;
    for (int i = 0; i < 4; ++i)
        valid = valid && IsK700GainMultiplierAcceptable(i, body->GainMultipliers[static_cast<size_t>(i)]);
    set.SetValid(valid);
    set.SetAut_width_rel(body->AutWidthRel);
    set.SetAut_height_rel(body->AutHeightRel);
    set.SetAut_width_abs(body->AutWidthAbs);
    set.SetAut_height_abs(body->AutHeightAbs);
    descriptor.SetDistanceUnitCode(body->DistanceUnitCode);
    if (FEchoInfoStorageHolder->GetEchoList()->GetDistUnitCode() == 0)
        FEchoInfoStorageHolder->GetEchoList()->SetDistValueUnit(GetDim(body->DistanceUnitCode), body->DistanceUnitCode);
    const double gain = UserGain();
    ReadDescriptorMainPoints(*body, set, gain, offset);
    ReadDescriptorMasks(*body, set, gain, offset);
    TThresholdSettingsItems& masks = *set.GetMaskThresholdSettings()->GetThresholdSettingsItems();
    if (!k700MasksInOrder(masks))
        masks.Sort();
    descriptor.SetValid(true);
    set.EndUpdate();
    if (page == K700UserSetPage) {
        TakeDevicePointsSnapshot();
        // The user set is the device's again: no edit is held any more.
        FEchoInfoStorageHolder->SetThresholdEditsHeld(false);
    }
    MirrorDescriptorToInfoParams(page == K700CalSetPage);
    descriptor.EndUpdate();
    // The chart draws the threshold map: it follows the points read, as it follows those written.
    if (page == K700UserSetPage)
        BuildThresholdMapItems();
    return true;
}

void THART_VtlK700::ReadDescriptorMainPoints(
    const TK700DescriptorBody& Body, TTHSettingsType& Set, double Gain, double Offset)
{
    TThresholdSettings& main = *Set.GetMainThresholdSettings();
    TThresholdSettingsItems& items = *main.GetThresholdSettingsItems();
    main.SetValid(true);
    const uint8_t unit = Body.DistanceUnitCode;
    const QString unitText = GetDim(unit);
    for (int i = 0; i < 3; ++i) {
        const TK700DescriptorPoint& p = Body.Main[static_cast<size_t>(i)];
        double metres = p.Distance;
        FValueUnitConverter->ConvertValueByUnitCode(p.Distance, unit, K700DescMetreUnitCode, metres, -1);
        const bool ok = Set.GetValid() && p.DeviceAD <= K700MaxDeviceAD && std::isfinite(metres)
            && metres <= K700MaxPointMetres && metres >= K700MinPointMetres;
        if (!ok)
            main.SetValid(false);
        const uint16_t ad = ok ? k700ClampAD(Gain * p.DeviceAD + Offset) : 0;
        const uint16_t coarse = ok ? k700Coarse(SampleIndexOf(p.Distance, unit)) : 0;
        items.SetTHItemValuesTo(
            K700FirstMainID + i, ad, p.DeviceAD, coarse, 0, p.Distance, unit, unitText, 0, ok, true, 0);
    }
}

void THART_VtlK700::ReadDescriptorMasks(
    const TK700DescriptorBody& Body, TTHSettingsType& Set, double Gain, double Offset)
{
    TThresholdSettings& maskSettings = *Set.GetMaskThresholdSettings();
    TThresholdSettingsItems& items = *maskSettings.GetThresholdSettingsItems();
    maskSettings.SetValid(true);
    const uint8_t unit = Body.DistanceUnitCode;
    const QString unitText = GetDim(unit);
    for (int i = 0; i < 4; ++i) {
        const TK700DescriptorMask& m = Body.Masks[static_cast<size_t>(i)];
        double metres = m.Distance;
        double widthMetres = m.Width;
        FValueUnitConverter->ConvertValueByUnitCode(m.Distance, unit, K700DescMetreUnitCode, metres, -1);
        FValueUnitConverter->ConvertValueByUnitCode(m.Width, unit, K700DescMetreUnitCode, widthMetres, -1);
        const auto inRange = [](double aMetres) {
            return std::isfinite(aMetres) && aMetres <= K700MaxPointMetres && aMetres >= K700MinPointMetres;
        };
        const bool ok = Set.GetValid() && m.DeviceAD <= K700MaxDeviceAD && inRange(metres) && inRange(widthMetres);
        if (!ok)
            maskSettings.SetValid(false);
        const uint16_t ad = ok ? k700ClampAD(Gain * m.DeviceAD + Offset) : 0;
        const uint16_t coarseWidth = ok ? k700Coarse(DistWidthToSampleCount(m.Width, unit)) : 0;
        const uint16_t coarse = ok ? k700Coarse(SampleIndexOf(m.Distance, unit)) : 0;
        items.SetTHItemValuesTo(K700FirstMaskID + i, ad, m.DeviceAD, coarse, coarseWidth, m.Distance, unit, unitText,
            m.Width, ok, m.Distance != 0, 0);
    }
}

// ---- The points as the device holds them ----

void THART_VtlK700::TakeDevicePointsSnapshot()
{
    const TTHSettingsType& set = *FThresholdCurveDescriptorSettings->GetUserSettingsSet();
    FDevicePoints = {};
    for (const TThresholdSettings* settings : { set.GetMainThresholdSettings(), set.GetMaskThresholdSettings() }) {
        const TThresholdSettingsItems& items = *settings->GetThresholdSettingsItems();
        for (int i = 0; i < items.Count(); ++i) {
            const TThresholdSettingsItem& item = *items.GetItem(i);
            const int32_t id = item.GetTSItemID();
            if (id < 0 || id >= static_cast<int32_t>(FDevicePoints.size()))
                continue;
            FDevicePoints[static_cast<size_t>(id)] = { true, item.GetADCValue(), item.GetDevADCValue(),
                item.GetDistValue(), item.GetDistWidthValue(), item.GetEnabled() };
        }
    }
}

bool THART_VtlK700::PointEditedSinceRead(const TThresholdSettingsItem& Item) const
{
    const int32_t id = Item.GetTSItemID();
    if (id < 0 || id >= static_cast<int32_t>(FDevicePoints.size()) || !FDevicePoints[static_cast<size_t>(id)].Known)
        return true;
    const TK700PointSnapshot& s = FDevicePoints[static_cast<size_t>(id)];
    // Distances are compared as the device holds them: a value that went through a file's text is the same.
    return s.ADCValue != Item.GetADCValue() || s.DevADCValue != Item.GetDevADCValue()
        || !SameThresholdDeviceValue(s.DistValue, Item.GetDistValue())
        || !SameThresholdDeviceValue(s.DistWidthValue, Item.GetDistWidthValue()) || s.Enabled != Item.GetEnabled();
}

// ---- Writing ----

// A point read as not valid kept AD value 0, so its device AD value cannot be worked out from it: an
// unedited one goes back with the value the device sent, an edited one stops the write.
namespace {

QString k700PointName(const TThresholdSettingsItem& Item)
{
    return Item.GetCaptionName().isEmpty() ? QString::number(Item.GetTSItemID()) : Item.GetCaptionName();
}

// The first refusal of a body is the one the user is told.
void k700Refuse(QString& Refusal, const char* Text, const TThresholdSettingsItem& Item)
{
    if (Refusal.isEmpty())
        Refusal = QCoreApplication::translate("THART_VtlK700", Text).arg(k700PointName(Item));
}

} // namespace

uint16_t THART_VtlK700::DeviceADOf(
    const TThresholdSettingsItem& Item, double Gain, double Offset, QString& Refusal) const
{
    if (!Item.GetValueOkValid()) {
        if (PointEditedSinceRead(Item)) {
            WarnLog(QStringLiteral("Threshold point %1 is not valid and was edited; the descriptor is not written.")
                        .arg(Item.GetTSItemID()));
            k700Refuse(Refusal,
                QT_TRANSLATE_NOOP("THART_VtlK700",
                    "The threshold point \"%1\" was read from the device as not valid and has been changed since: "
                    "the device's value cannot be worked out from it."),
                Item);
        }
        return Item.GetDevADCValue();
    }
    const double value = std::trunc((Item.GetADCValue() - Offset) / Gain);
    // Outside 0 .. 4095 the device's value would be cut to the range, not the one shown.
    if (!(value >= 0 && value <= K700MaxDeviceAD)) {
        WarnLog(QStringLiteral("Threshold point %1 gives no device AD value; the descriptor is not written.")
                    .arg(Item.GetTSItemID()));
        k700Refuse(Refusal,
            QT_TRANSLATE_NOOP(
                "THART_VtlK700", "The threshold point \"%1\" gives no A/D value the device can take (0 to 4095)."),
            Item);
        return 0;
    }
    return static_cast<uint16_t>(value);
}

std::optional<QByteArray> THART_VtlK700::BuildDescriptorPageBody()
{
    TThresholdCurveDescriptorSettings& descriptor = *FThresholdCurveDescriptorSettings;
    // The page carries the device's own fields (gain, amplitude, fix) beside the points: until the device
    // has given them there is nothing true to send back.
    if (!descriptor.GetValid()) {
        FDescriptorRefusal = QCoreApplication::translate(
            "THART_VtlK700", "The threshold settings have not been read from the device yet.");
        return std::nullopt;
    }
    TTHSettingsType& set = *descriptor.GetUserSettingsSet();
    set.BeginUpdate();
    const auto mend = [&set](int aIndex, double aValue, void (TTHSettingsType::*aSetter)(double)) {
        if (!IsK700GainMultiplierAcceptable(aIndex, aValue))
            (set.*aSetter)(K700DefaultGainMultipliers[static_cast<size_t>(aIndex)]);
    };
    mend(0, set.GetGainMultipliers1(), &TTHSettingsType::SetGainMultipliers1);
    mend(1, set.GetGainMultipliers2(), &TTHSettingsType::SetGainMultipliers2);
    mend(2, set.GetGainMultipliers3(), &TTHSettingsType::SetGainMultipliers3);
    mend(3, set.GetGainMultipliers4(), &TTHSettingsType::SetGainMultipliers4);
    set.EndUpdate();
    TK700DescriptorBody body;
    body.DistanceUnitCode = descriptor.GetDistanceUnitCode();
    body.InitedValue = descriptor.GetInitedValue();
    body.SetEnabled = set.GetEnabled() ? 1 : 0;
    body.Fix = descriptor.GetFix();
    body.TxPkAmplitude = descriptor.GetTxPkAmplitude();
    body.Gain = descriptor.GetGain();
    body.GainMultipliers
        = { static_cast<float>(set.GetGainMultipliers1()), static_cast<float>(set.GetGainMultipliers2()),
              static_cast<float>(set.GetGainMultipliers3()), static_cast<float>(set.GetGainMultipliers4()) };
    body.AutWidthRel = set.GetAut_width_rel();
    body.AutHeightRel = set.GetAut_height_rel();
    body.AutWidthAbs = static_cast<float>(set.GetAut_width_abs());
    body.AutHeightAbs = set.GetAut_height_abs();
    const double gain = UserGain();
    const double offset = descriptor.GetThresholdOffsetValue();
    QString& refusal = FDescriptorRefusal;
    refusal.clear();
    const auto wire = [this, &refusal](double aValue, const TThresholdSettingsItem& aItem) {
        // A point read as not valid and left alone goes back as the device sent it, like its AD value.
        if (!aItem.GetValueOkValid() && !PointEditedSinceRead(aItem))
            return static_cast<float>(aValue);
        const auto value = k700WireDistance(aValue);
        if (!value) {
            WarnLog(QStringLiteral("Threshold point %1 has no distance; the descriptor is not written.")
                        .arg(aItem.GetTSItemID()));
            k700Refuse(refusal,
                QT_TRANSLATE_NOOP(
                    "THART_VtlK700", "The threshold point \"%1\" has a distance or width the device cannot take."),
                aItem);
        }
        return value.value_or(0.0f);
    };
    const TThresholdSettingsItems& main = *set.GetMainThresholdSettings()->GetThresholdSettingsItems();
    for (int i = 0; i < 3 && i < main.Count(); ++i) {
        const TThresholdSettingsItem& item = *main.GetItem(i);
        body.Main[static_cast<size_t>(i)]
            = { wire(item.GetDistValue(), item), DeviceADOf(item, gain, offset, refusal) };
    }
    const TThresholdSettingsItems& masks = *set.GetMaskThresholdSettings()->GetThresholdSettingsItems();
    for (int i = 0; i < 4 && i < masks.Count(); ++i) {
        const TThresholdSettingsItem& item = *masks.GetItem(i);
        // A disabled mask goes with distance 0, which is how the device knows it is off; its own distance
        // does not go out, so only an enabled mask's is checked.
        const float distance = item.GetEnabled() ? wire(item.GetDistValue(), item) : 0.0f;
        body.Masks[static_cast<size_t>(i)]
            = { distance, DeviceADOf(item, gain, offset, refusal), wire(item.GetDistWidthValue(), item) };
    }
    if (!refusal.isEmpty())
        return std::nullopt;
    return EncodeK700DescriptorBody(body);
}

bool THART_VtlK700::PrepareDescriptorPageBody()
{
    FPendingDescriptorBody = BuildDescriptorPageBody();
    return FPendingDescriptorBody.has_value();
}

bool THART_VtlK700::AddWriteTablePageData(QByteArray& Request, uint8_t aTable, uint8_t aPage)
{
    if (!THART_VtlGenWithRWTableCmds::AddWriteTablePageData(Request, aTable, aPage))
        return false;
    if (aTable != K700Table::ThresholdCurveDescriptor || aPage != K700UserSetPage)
        return true;
    if (!FPendingDescriptorBody)
        PrepareDescriptorPageBody();
    const std::optional<QByteArray> body = std::exchange(FPendingDescriptorBody, std::nullopt);
    FSentDescriptorBody = body;
    if (!body)
        return false;
    Request.append(*body);
    return true;
}

bool THART_VtlK700::ProcessWriteTablePageExt(const QByteArray& Data, uint8_t aTable)
{
    if (THART_VtlGenWithRWTableCmds::ProcessWriteTablePageExt(Data, aTable))
        return true;
    if (aTable != K700Table::ThresholdCurveDescriptor)
        return false;
    const uint8_t page = FLastTableRWPageIndex;
    TThresholdCurveDescriptorSettings& descriptor = *FThresholdCurveDescriptorSettings;
    TTHSettingsType& set = page == K700UserSetPage ? *descriptor.GetUserSettingsSet() : *descriptor.GetCalSettingsSet();
    if (page == K700UserSetPage)
        TakeSentDeviceADValues(set);
    for (TThresholdSettings* settings : { set.GetMainThresholdSettings(), set.GetMaskThresholdSettings() }) {
        TThresholdSettingsItems& items = *settings->GetThresholdSettingsItems();
        items.SetAllItemDownloadedOkState(true);
        items.SetAllItemModifyState(false);
    }
    descriptor.SetModified(false);
    if (page == K700UserSetPage) {
        TakeDevicePointsSnapshot();
        FEchoInfoStorageHolder->SetThresholdEditsHeld(false);
    }
    MirrorDescriptorToInfoParams(page == K700CalSetPage);
    BuildThresholdMapItems();
    return true;
}

// The device kept the page: each point's device AD value is the one the page carried (worked out from the
// point's AD value), so the set, and a file saved from it, hold what the device holds.
void THART_VtlK700::TakeSentDeviceADValues(TTHSettingsType& Set)
{
    const std::optional<QByteArray> sent = std::exchange(FSentDescriptorBody, std::nullopt);
    const std::optional<TK700DescriptorBody> body = sent ? DecodeK700DescriptorBody(*sent, 0) : std::nullopt;
    if (!body)
        return;
    TThresholdSettingsItems& main = *Set.GetMainThresholdSettings()->GetThresholdSettingsItems();
    for (int i = 0; i < 3 && i < main.Count(); ++i)
        main.GetItem(i)->SetDevADCValue(body->Main[static_cast<size_t>(i)].DeviceAD);
    TThresholdSettingsItems& masks = *Set.GetMaskThresholdSettings()->GetThresholdSettingsItems();
    for (int i = 0; i < 4 && i < masks.Count(); ++i)
        masks.GetItem(i)->SetDevADCValue(body->Masks[static_cast<size_t>(i)].DeviceAD);
}

// ---- Steps ----

void THART_VtlK700::AddBatchTo_ReadTresholdCurveDescriptorInfo()
{
    THART_VtlGenWithRWTableCmds::AddBatchTo_ReadTresholdCurveDescriptorInfo();
    FAllReadableWriteablePageCount = 1;
    AddControlStep([this]() -> uint8_t {
        return FEchoInfoStorageHolder->GetLFEchoMap()->GetOneSampleDistValid() ? bcr_SkipNext : bcr_Next;
    });
    AddQueryStep([this] { return ReadSweepControl_Cmd202(); });
    AddQueryStep([this] {
        FAllReadableWriteablePageCount = 1;
        return ReadTableByPageCmd144(K700Table::ThresholdCurveDescriptor, K700UserSetPage);
    });
}

// A body that cannot be built now adds no step, so the caller finds nothing prepared and tells the user
// why (DescriptorWriteRefusal). The body is built again before the remote mode is entered, so a value
// that cannot go to the device by then still ends the batch with nothing sent.
void THART_VtlK700::AddBatchTo_WriteTresholdCurveDescriptorInfo()
{
    THART_VtlGenWithRWTableCmds::AddBatchTo_WriteTresholdCurveDescriptorInfo();
    if (!PrepareDescriptorPageBody())
        return;
    FAllReadableWriteablePageCount = 1;
    AddControlStep([this]() -> uint8_t { return PrepareDescriptorPageBody() ? bcr_Next : bcr_EndBatch; });
    AddQueryStep([this] { return EnterRemote(); });
    AddQueryStep([this] { return WriteTableByPageCmd145(K700Table::ThresholdCurveDescriptor, K700UserSetPage); });
    AddQueryStep([this] { return ExitRemote(); });
}

// ---- Mirror ----

void THART_VtlK700::MirrorDescriptorToInfoParams(bool aWithCalSet)
{
    const TThresholdCurveDescriptorSettings& d = *FThresholdCurveDescriptorSettings;
    TEchoMapInfoParamItems& infos = *FEchoInfoStorageHolder->GetEchoInfoParameters();
    // The descriptor's page was read, or written and kept: each value mirrored is the device's. The rows of
    // a set no page gave (the calibration set of a user-set page) keep what they were.
    const auto put = [&infos](int aNumber, double aValue) {
        TEchoMapInfoParamItem* item = infos.FindItemByParamNumberID(K700MirrorBase + aNumber);
        if (!item)
            return;
        item->BeginUpdate();
        item->SetValue(aValue);
        item->SetValueValid(true);
        item->EndUpdate();
        // After the bracket: its end announces the value's change, which marks the item changed.
        item->SetValueChanged(false);
    };
    const auto putSet = [&put](const TTHSettingsType& aSet, int aMults, int aAut, int aMain, int aMasks) {
        put(aMults, aSet.GetGainMultipliers1());
        put(aMults + 1, aSet.GetGainMultipliers2());
        put(aMults + 2, aSet.GetGainMultipliers3());
        put(aMults + 3, aSet.GetGainMultipliers4());
        put(aAut, aSet.GetAut_width_rel());
        put(aAut + 1, aSet.GetAut_height_rel());
        put(aAut + 2, aSet.GetAut_width_abs());
        put(aAut == 11 ? 15 : aAut + 3, aSet.GetAut_height_abs());
        const TThresholdSettingsItems& main = *aSet.GetMainThresholdSettings()->GetThresholdSettingsItems();
        for (int i = 0; i < 3 && i < main.Count(); ++i) {
            put(aMain + 2 * i, main.GetItem(i)->GetDistCoarse());
            put(aMain + 2 * i + 1, main.GetItem(i)->GetDevADCValue());
        }
        const TThresholdSettingsItems& masks = *aSet.GetMaskThresholdSettings()->GetThresholdSettingsItems();
        for (int i = 0; i < 4 && i < masks.Count(); ++i) {
            put(aMasks + 3 * i, masks.GetItem(i)->GetDistCoarse());
            put(aMasks + 3 * i + 1, masks.GetItem(i)->GetWidthCoarse());
            put(aMasks + 3 * i + 2, masks.GetItem(i)->GetDevADCValue());
        }
    };
    infos.BeginUpdate();
    put(0, d.GetInitedValue());
    put(1, d.GetTxPkAmplitude());
    put(2, d.GetGain());
    put(20, d.GetFix());
    putSet(*d.GetUserSettingsSet(), 3, 11, 21, 33);
    if (aWithCalSet)
        putSet(*d.GetCalSettingsSet(), 7, 16, 27, 45);
    infos.EndUpdate();
}

void THART_VtlK700::DoStartReCalcThresholdMaps()
{
    BuildThresholdMapItems();
}
