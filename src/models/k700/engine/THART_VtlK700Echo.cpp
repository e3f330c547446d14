// Echo geometry of the K700: sample distances from the coarse-distance parameters P2026, P2027 and P2029
// (command 202 brings P2028 as well), the LF echo map pages with AD values only, the other model tables (10, 11), dB
// amplitudes as AD values and the end steps of the echo reads.

#include "models/k700/engine/THART_VtlK700.h"

#include "echo/TEchoInfoStorageHolder.h"
#include "echo/TEchoMapItems.h"
#include "echo/TTHSettingsType.h"
#include "echo/TThresholdCurveDescriptorSettings.h"
#include "echo/TThresholdSettings.h"
#include "echo/TThresholdSettingsItem.h"
#include "echo/TThresholdSettingsItems.h"
#include "hart/EchoSampleArithmetic.h"
#include "models/k700/engine/K700Commands.h"
#include "models/k700/engine/K700ThresholdMapBuilder.h"
#include "models/k700/engine/TVtlK700VariablesExtHolder.h"
#include "params/THARTValueConverter.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int K700SweepReplySize = 25;
constexpr int K700LFPageReplySize = 129;
constexpr int K700LFPageSamples = 80;
constexpr int K700LFPageGroups = 40;
constexpr int K700ThermicPageReplySize = 37;
constexpr uint8_t K700EchoMetreUnitCode = 45;
constexpr uint8_t K700DBUnitCode = 244;
constexpr long double K700ADPerLinearUnit = 4000.0L / 32.0L;

struct TK700CoarseParamRow {
    int32_t Number;
    uint8_t UnitCode;
    // Part of the sample geometry (P2028, the second unit length, is read and shown only).
    bool Geometry;
};

const TK700CoarseParamRow K700CoarseParams[] = { { 2026, 0, true }, { 2027, K700EchoMetreUnitCode, true },
    { 2028, K700EchoMetreUnitCode, false }, { 2029, K700EchoMetreUnitCode, true } };

} // namespace

// ---- Geometry ----

std::optional<THART_VtlK700::TK700Geometry> THART_VtlK700::Geometry() const
{
    const TEchoMapInfoParamItems& infos = *FEchoInfoStorageHolder->GetEchoInfoParameters();
    double values[4] {};
    for (int i = 0; i < 4; ++i) {
        if (!K700CoarseParams[i].Geometry)
            continue;
        const TEchoMapInfoParamItem* item = infos.FindItemByParamNumberID(K700CoarseParams[i].Number);
        // A value that is not finite counts as missing, so it never reaches an integer conversion.
        if (!item || !item->GetValueValid() || !std::isfinite(item->GetValueInFloat()))
            return std::nullopt;
        values[i] = item->GetValueInFloat();
    }
    return TK700Geometry { values[0], values[1], values[3] };
}

double THART_VtlK700::SampleIndexToDistance(int32_t aSampleIndex, uint8_t aFromUnit, uint8_t aToUnit, double) const
{
    const TEchoMapItems& lf = *FEchoInfoStorageHolder->GetLFEchoMap();
    const auto g = Geometry();
    if (!lf.GetOneSampleDistValid() || !g)
        return aSampleIndex;
    const auto at = [&g](double aIndex) { return (aIndex - g->TxRise) * g->UnitLength + g->Offset; };
    double distance = at(aSampleIndex);
    if (lf.GetIndexOfSampleAtZeroDistance() != -1)
        distance -= at(lf.GetIndexOfSampleAtZeroDistance());
    double converted = distance;
    FValueUnitConverter->ConvertValueByUnitCode(distance, aFromUnit, aToUnit, converted, -1);
    return converted;
}

int32_t THART_VtlK700::DistanceToSampleIndex(uint8_t aFromUnit, uint8_t aToUnit, double, double aDistance) const
{
    const TEchoMapItems& lf = *FEchoInfoStorageHolder->GetLFEchoMap();
    const auto g = Geometry();
    double d = 0;
    if (!lf.GetOneSampleDistValid() || !g || g->UnitLength == 0
        || !FValueUnitConverter->ConvertValueByUnitCode(aDistance, aFromUnit, aToUnit, d, -1))
        return -1;
    const double index = std::nearbyint((d - g->Offset) / g->UnitLength + g->TxRise);
    return std::isfinite(index) && index >= -2147483648.0 && index <= 2147483647.0 ? static_cast<int32_t>(index) : -1;
}

int32_t THART_VtlK700::DistanceToSampleWidth(uint8_t aUnitCode, double aDistance) const
{
    return DistWidthToSampleCount(aDistance, aUnitCode);
}

double THART_VtlK700::SampleDistance(int32_t aSampleIndex, uint8_t aToUnit) const
{
    const TEchoMapItems& lf = *FEchoInfoStorageHolder->GetLFEchoMap();
    return SampleIndexToDistance(aSampleIndex, lf.GetOneSampleDistanceValueUnitCode(), aToUnit, 0);
}

int32_t THART_VtlK700::SampleIndexOf(double aDistance, uint8_t aFromUnit) const
{
    const TEchoMapItems& lf = *FEchoInfoStorageHolder->GetLFEchoMap();
    return DistanceToSampleIndex(aFromUnit, lf.GetOneSampleDistanceValueUnitCode(), 0, aDistance);
}

int32_t THART_VtlK700::DistWidthToSampleCount(double aWidth, uint8_t aFromUnit) const
{
    const TEchoMapItems& lf = *FEchoInfoStorageHolder->GetLFEchoMap();
    double w = 0;
    const double one = lf.GetOneSampleDistanceValue();
    if (aWidth == 0 || !lf.GetOneSampleDistValid() || one == 0
        || !FValueUnitConverter->ConvertValueByUnitCode(
            aWidth, aFromUnit, lf.GetOneSampleDistanceValueUnitCode(), w, -1))
        return 0;
    const double count = std::trunc(w / one);
    return std::isfinite(count) && count >= -2147483648.0 && count <= 2147483647.0 ? static_cast<int32_t>(count) : 0;
}

double THART_VtlK700::SampleCountToWidth(int32_t aCount, uint8_t aToUnit) const
{
    const TEchoMapItems& lf = *FEchoInfoStorageHolder->GetLFEchoMap();
    double width = 0;
    if (!lf.GetOneSampleDistValid()
        || !FValueUnitConverter->ConvertValueByUnitCode(
            aCount * lf.GetOneSampleDistanceValue(), lf.GetOneSampleDistanceValueUnitCode(), aToUnit, width, -1))
        return 0;
    return std::isfinite(width) ? width : 0;
}

void THART_VtlK700::UpdateOneSampleDistance()
{
    const TEchoMapInfoParamItems& infos = *FEchoInfoStorageHolder->GetEchoInfoParameters();
    const TEchoMapInfoParamItem* unitItem = infos.FindItemByParamNumberID(K700CoarseParams[1].Number);
    if (!unitItem)
        return;
    TEchoMapItems& lf = *FEchoInfoStorageHolder->GetLFEchoMap();
    const double unitLength = unitItem->GetValueInFloat();
    // A unit length that is no length leaves no geometry, not the last one.
    if (!(unitLength > 0) || !std::isfinite(unitLength)) {
        lf.SetOneSampleDistValid(false);
        return;
    }
    lf.SetOneSampleDistanceValueUnitCode(K700EchoMetreUnitCode);
    lf.SetOneSampleDistanceValue(std::fabs(unitLength));
    lf.SetOneSampleDistValid(Geometry().has_value());
}

void THART_VtlK700::UpdateLFEchoMapDistances()
{
    TEchoMapItems& lf = *FEchoInfoStorageHolder->GetLFEchoMap();
    if (!lf.GetOneSampleDistValid())
        return;
    const uint8_t listUnit = FEchoInfoStorageHolder->GetEchoList()->GetDistUnitCode();
    lf.BeginUpdate();
    for (int i = 0; i < lf.Count(); ++i) {
        TEchoMapItem* sample = lf.GetItem(i);
        sample->SetDistValue(SampleDistance(i, listUnit));
        sample->SetDistValueValid(true);
    }
    lf.EndUpdate();
}

// ---- Command 202 ----

bool THART_VtlK700::ReadSweepControl_Cmd202()
{
    if (!THART_VtlGenWithRWTableCmds::ReadSweepControl_Cmd202())
        return false;
    // The rows its reply gives hold no value until it comes. The descriptor's mirror (3000 to 3056) is table
    // 12's: a read of that table gave it, and this request says nothing of it.
    TEchoMapInfoParamItems& infos = *FEchoInfoStorageHolder->GetEchoInfoParameters();
    infos.BeginUpdate();
    for (const TK700CoarseParamRow& row : K700CoarseParams)
        if (TEchoMapInfoParamItem* item = infos.FindItemByParamNumberID(row.Number); item && item->GetUsedOn())
            item->SetValueValid(false);
    infos.EndUpdate();
    return true;
}

// The K700 layout: the four coarse-distance parameters in place of the family's sweep block.
bool THART_VtlK700::Process_RDSWEEPCONTROL()
{
    const QByteArray& d = FInboundData;
    if (d.size() < K700SweepReplySize)
        return false;
    FErrStat = SwapES(d);
    TEchoMapInfoParamItems& infos = *FEchoInfoStorageHolder->GetEchoInfoParameters();
    infos.BeginUpdate();
    for (int i = 0; i < 4; ++i) {
        TEchoMapInfoParamItem* item = infos.FindItemByParamNumberID(K700CoarseParams[i].Number);
        if (!item)
            continue;
        // SwapFloat reads a NaN as 0, so the raw bytes decide whether the value is one.
        const int at = 4 + 4 * i;
        const bool finite = !IsNaNSwapFloat(d, at) && !IsInfiniteSwapFloat(d, at);
        item->BeginUpdate();
        item->SetValueUnitCode(K700CoarseParams[i].UnitCode);
        item->SetValueUnit(GetDim(K700CoarseParams[i].UnitCode));
        item->SetValue(SwapFloat(d, at));
        item->SetValueValid(finite);
        item->EndUpdate();
    }
    infos.EndUpdate();
    UpdateOneSampleDistance();
    UpdateLFEchoMapDistances();
    DoChange();
    return true;
}

// ---- LF echo map pages ----

// A page is taken only in its place, as the family's pages are, so a repeated or stray page cannot put
// samples at wrong distances.
bool THART_VtlK700::ProcessLFEchoMapPage(const QByteArray& Data)
{
    TEchoMapItems& lf = *FEchoInfoStorageHolder->GetLFEchoMap();
    if (Data.size() < K700LFPageReplySize)
        return false;
    const uint8_t page = FLastTableRWPageIndex;
    const int total = Swap(Data, 6);
    if (page == 0) {
        // The maximum A/D value stays that of the last complete map until this read completes: a read cut
        // short after this page would otherwise leave the thresholds drawn under a ceiling of its main points.
        lf.DelAllItems();
        lf.SetIndexOfSampleAtZeroDistance(-1);
        FLFEchoMapReadOpen = true;
        FPossibleTablePageCount = (total + K700LFPageSamples - 1) / K700LFPageSamples;
        UpdateOneSampleDistance();
    } else if (lf.Count() != K700LFPageSamples * page) {
        return false;
    }
    const uint8_t listUnit = FEchoInfoStorageHolder->GetEchoList()->GetDistUnitCode();
    lf.BeginUpdate();
    lf.SetDistAndAmplUnit(GetDim(listUnit), listUnit, QStringLiteral("dB"), K700DBUnitCode);
    int taken = 0;
    for (int group = 0; group < K700LFPageGroups; ++group) {
        const int at = 8 + 3 * group;
        const TEchoSamplePair pair = Unpack12BitPair(ByteAt(Data, at), ByteAt(Data, at + 1), ByteAt(Data, at + 2));
        for (const uint16_t sample : { pair.First, pair.Second }) {
            if (K700LFPageSamples * page + taken >= total)
                break;
            TEchoMapItem* item = lf.AddNewItem(sample, SampleDistance(lf.Count(), listUnit), 0.0);
            item->SetDistValueValid(lf.GetOneSampleDistValid());
            item->SetNegativ(false);
            ++taken;
        }
    }
    lf.EndUpdate();
    if (lf.Count() >= total)
        TakeCompleteLFEchoMap();
    return true;
}

void THART_VtlK700::TakeCompleteLFEchoMap()
{
    const TEchoMapItems& lf = *FEchoInfoStorageHolder->GetLFEchoMap();
    FCompleteLFEchoMap->Assign(FEchoInfoStorageHolder->GetLFEchoMap());
    FLFEchoMapReadOpen = false;
    FMaxPossibleThreholdADValue = -1;
    for (int i = 0; i < lf.Count(); ++i)
        FMaxPossibleThreholdADValue = std::max<int32_t>(FMaxPossibleThreholdADValue, lf.GetItem(i)->GetADValue());
}

TEchoMapItems* THART_VtlK700::ThresholdBasisMap() const
{
    TEchoMapItems* lf = FEchoInfoStorageHolder->GetLFEchoMap();
    const bool whole = !FLFEchoMapReadOpen && lf->Count() > 0;
    return whole || FCompleteLFEchoMap->Count() == 0 ? lf : FCompleteLFEchoMap.get();
}

bool THART_VtlK700::ProcessReadTablePageExt(const QByteArray& Data, uint8_t aTable)
{
    switch (aTable) {
    case K700Table::ThermicHistogram:
        // Its content is kept by no one; the page only has to be whole.
        return Data.size() >= K700ThermicPageReplySize;
    case K700Table::ThresholdCurveDescriptor:
        return ReadDescriptorPage(Data);
    default:
        return false;
    }
}

// ---- Amplitudes ----

uint16_t THART_VtlK700::AmplitudeDBToADValue(double aAmplitudeDB) const
{
    const long double value
        = std::nearbyint(std::pow(10.0L, static_cast<long double>(aAmplitudeDB) / 20.0L) * K700ADPerLinearUnit);
    if (!std::isfinite(value) || value < 0 || value > 65535) {
        WarnLog(QStringLiteral("Echo amplitude %1 dB gives no AD value; 0 is taken.").arg(aAmplitudeDB));
        return 0;
    }
    return static_cast<uint16_t>(value);
}

bool THART_VtlK700::UpdateEchoListADValues(bool aSnapToLFMap)
{
    if (aSnapToLFMap)
        return true;
    TEchoListItems& list = *FEchoInfoStorageHolder->GetEchoList();
    list.BeginUpdate();
    for (int n = 0; n < list.Count(); ++n)
        list.GetItem(n)->SetAmplADValue(AmplitudeDBToADValue(list.GetItem(n)->GetAmplValue()));
    list.EndUpdate();
    return true;
}

// ---- End steps ----

namespace {

void k700TakeMeasuredDistance(TEchoInfoStorageHolder& aStore, const TVtlK700VariablesExtHolder& aValues)
{
    if (!aStore.GetEchoList()->SelectedPeakItem()) {
        aStore.SetMDistValueValid(false);
        return;
    }
    aStore.SetMDistValue(aValues.DistValue());
    aStore.SetMDistValueUnitStr(aValues.LevDistValueUnitStr());
    aStore.SetMDistValueUnitCode(aValues.LevDistValueUnitCode());
    aStore.SetMDistValueValid(true);
}

} // namespace

uint8_t THART_VtlK700::EchoListReadEnd()
{
    k700TakeMeasuredDistance(*FEchoInfoStorageHolder, *FVariablesExtHolder);
    return THART_VtlGenWithRWTableCmds::EchoListReadEnd();
}

uint8_t THART_VtlK700::EchoListAndMapsReadEnd()
{
    k700TakeMeasuredDistance(*FEchoInfoStorageHolder, *FVariablesExtHolder);
    // The maximum A/D value was taken with the map's last page (TakeCompleteLFEchoMap); a batch that read no
    // map keeps that of the last complete one.
    BuildThresholdMapItems();
    return THART_VtlGenWithRWTableCmds::EchoListAndMapsReadEnd();
}

// ---- Threshold map ----

void THART_VtlK700::BuildThresholdMapItems()
{
    if (!FEchoInfoStorageHolder || !FThresholdCurveDescriptorSettings)
        return;
    TK700ThresholdMapInput input;
    input.EchoMap = ThresholdBasisMap();
    input.UserSet = FThresholdCurveDescriptorSettings->GetUserSettingsSet();
    input.ThresholdMap = FEchoInfoStorageHolder->GetThresholdMap();
    input.MaxPossibleADValue = &FMaxPossibleThreholdADValue;
    const uint8_t mapUnit = input.EchoMap->GetDistUnitCode();
    input.SampleDistance = [this, mapUnit](int32_t aIndex) { return SampleDistance(aIndex, mapUnit); };
    input.DistanceToSampleIndex = [this](double aDistance, uint8_t aUnit) { return SampleIndexOf(aDistance, aUnit); };
    input.WidthToSampleCount = [this](double aWidth, uint8_t aUnit) { return DistWidthToSampleCount(aWidth, aUnit); };
    input.SampleCountToWidth = [this](int32_t aCount, uint8_t aUnit) { return SampleCountToWidth(aCount, aUnit); };
    BuildK700ThresholdMapItems(input);
    KeepEditedPointsMarked();
}

// The builder takes the modified mark off once it has placed a point; a point that differs from what the
// device holds gets it back, so the lists show it as changed (not as sent) until it is written or read
// again, in every window that shows the set.
void THART_VtlK700::KeepEditedPointsMarked()
{
    const TTHSettingsType& set = *FThresholdCurveDescriptorSettings->GetUserSettingsSet();
    for (const TThresholdSettings* settings : { set.GetMainThresholdSettings(), set.GetMaskThresholdSettings() }) {
        TThresholdSettingsItems& items = *settings->GetThresholdSettingsItems();
        for (int i = 0; i < items.Count(); ++i) {
            TThresholdSettingsItem& item = *items.GetItem(i);
            const int32_t id = item.GetTSItemID();
            const bool known = id >= 0 && id < static_cast<int32_t>(FDevicePoints.size())
                && FDevicePoints[static_cast<size_t>(id)].Known;
            if (known && PointEditedSinceRead(item))
                item.SetModified(true);
        }
    }
}
