// Echo list and echo map download of the table-page engine: the echo-list pair (136) and page (table 3),
// the echo-map pages (tables 4 to 7) with their sample geometry, the AD values of the echoes, the info
// parameters, and the device identity in an echo recording's header.

#include "hart/THART_VtlGenWithRWTableCmds.h"

#include "echo/TEchoInfoStorageHolder.h"
#include "hart/EchoSampleArithmetic.h"
#include "hart/TParameterTransfer.h"
#include "hart/TWriteSession.h"
#include "params/THARTValueConverter.h"
#include "platform/CheckedConvert.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// Each reply size is the least a handler accepts before it reads a byte, and it follows from the
// layout: a list page is 9 header bytes plus 10 pairs of 8, which makes 89, and a map page is 8
// header bytes plus 40 groups of 3, which makes 128. A change to a pair, group or offset must
// change the size with it.
constexpr int EchoPairReplySize = 16;
constexpr int EchoListPageReplySize = 89;
constexpr int EchoListPagePairs = 10;
constexpr int EchoMapPageReplySize = 128;
constexpr int EchoMapPageSamples = 80;
constexpr int EchoMapPageGroups = 40;
constexpr uint8_t EchoUnitMetre = 45;
constexpr uint8_t EchoUnitFoot = 44;
constexpr uint8_t EchoUnitMetrePerSecond = 21;
constexpr uint8_t EchoUnitFootPerSecond = 20;
constexpr uint8_t EchoUnitDegC = 32;
// AmplitudeDBToADValue scales by this table row. ProcessEchoMapPage looks up the same number among
// the info parameters as its upper reference.
constexpr int EchoADReferenceParam = 68;

QString echoDBText()
{
    return QStringLiteral("dB");
}

} // namespace

// ---- Requests ----

bool THART_VtlGenWithRWTableCmds::RdEchoListPairCmd136(uint8_t aEchoListPairIndex)
{
    return BuildIndexRequest(HARTCmd::ReadEchoPair, aEchoListPairIndex);
}

bool THART_VtlGenWithRWTableCmds::ReadDeviceVariablesExtCmd141()
{
    return BuildLongFrame(HARTCmd::ReadDeviceVariablesExtended);
}

bool THART_VtlGenWithRWTableCmds::Process_RDDEVVARSEXT()
{
    return false;
}

// ---- Echo list ----

bool THART_VtlGenWithRWTableCmds::Process_RDECHOLISTPAIR()
{
    const QByteArray& d = FInboundData;
    if (d.size() < EchoPairReplySize)
        return false;
    FErrStat = SwapES(d);
    TEchoListItems& list = *FEchoInfoStorageHolder->GetEchoList();
    // The reply is matched to its echo by the index last requested, so this must still be the
    // index of the request being answered.
    const int k = FLastRDWRIndex;
    // Index 0 fills no item: it starts the refresh, drops the old values and takes the table size.
    // Echo items start at index 1, which fills item 0.
    if (k == 0) {
        FEchoInfoStorageHolder->SetRefreshFlag();
        list.ClearAllItemsValue();
    }
    list.BeginUpdate();
    list.SetTableSize(ByteAt(d, 4));
    // A list the device reports shorter than k has no item k - 1: nothing is filled then.
    TEchoListItem* item = list.GetTableSize() != 0 && k != 0 ? list.GetItem(k - 1) : nullptr;
    if (item) {
        const float amplitude = SwapFloat(d, 12);
        item->BeginUpdate();
        StoreEchoPairFields(*item, d);
        item->SetAmplADValue(AmplitudeDBToADValue(amplitude));
        item->SetValueOkValid(true);
        item->EndUpdate();
    }
    list.EndUpdate();
    // The last pair ends the refresh, and an empty list ends it at index 0. When parameters are
    // read after the list, the flag stays up and the control steps of that batch take it down.
    if (list.GetTableSize() == k && !FReadParamtersAtEchoReadingProcess)
        FEchoInfoStorageHolder->ClearRefreshFlag();
    DoChange();
    return true;
}

// Takes one page of up to ten echoes: count at byte 6, peak index at 7, unit code at 8, then pairs
// of distance and amplitude as floats. The AD values set here use the reference row as it stands
// now, so the batches work them out again once the parameters are read.
bool THART_VtlGenWithRWTableCmds::ProcessEchoListPage(const QByteArray& Data, uint8_t aPage)
{
    if (Data.size() < EchoListPageReplySize)
        return false;
    TEchoListItems& list = *FEchoInfoStorageHolder->GetEchoList();
    const int count = ByteAt(Data, 6);
    if (aPage == 0) {
        list.ClearAllItemsValue();
        // Rounds up to whole pages: 23 echoes give (23 + 9) / 10 = 3 pages, and an empty list
        // gives 0. Only page 0 sets the count.
        FPossibleTablePageCount = (count + EchoListPagePairs - 1) / EchoListPagePairs;
    }
    const uint8_t unitCode = ByteAt(Data, 8);
    list.BeginUpdate();
    list.SetTableSize(count);
    list.SetDistValueUnit(GetDim(unitCode), unitCode);
    list.SetAmplValueUnit(echoDBText(), EchoAmplitudeUnitCode);
    for (int k = 0; k < EchoListPagePairs; ++k) {
        TEchoListItem* item = list.GetItem(EchoListPagePairs * aPage + k);
        // The last page is usually not full: with 23 echoes, page 2 fills items 20 to 22 and stops
        // at 23.
        if (!item)
            break;
        // For the last pair, k = 9, the distance starts at byte 81 and the amplitude at 85, so the
        // read ends at byte 88, within the 89 checked above.
        const int at = 9 + 8 * k;
        const float amplitude = SwapFloat(Data, at + 4);
        item->BeginUpdate();
        item->SetStatus(FHARTErrorStr);
        // The shown number counts from 1 while items count from 0: page 2, k = 2 is item 22 with
        // number 23.
        item->SetNoIndex(EchoListPagePairs * aPage + k + 1);
        item->SetIndexSPeak(ByteAt(Data, 7));
        item->SetDistUnit(GetDim(unitCode), unitCode);
        item->SetDistValue(SwapFloat(Data, at));
        item->SetAmplUnit(echoDBText(), EchoAmplitudeUnitCode);
        item->SetAmplValue(amplitude);
        item->SetAmplADValue(AmplitudeDBToADValue(amplitude));
        // The distance alone decides validity: NaN or infinity there marks the item as having no
        // valid value.
        item->SetValueOkValid(!IsNaNSwapFloat(Data, at) && !IsInfiniteSwapFloat(Data, at));
        item->EndUpdate();
    }
    list.EndUpdate();
    return true;
}

// ---- Echo maps ----

bool THART_VtlGenWithRWTableCmds::ProcessLFEchoMapPage(const QByteArray& Data)
{
    // The index selects the map in the storage holder, and AddEchoMapWalk uses the same index to
    // pick the table, so the four wrappers and the walks must keep the same order.
    return ProcessEchoMapPage(Data, 0);
}

bool THART_VtlGenWithRWTableCmds::ProcessSFEchoMapPage(const QByteArray& Data)
{
    return ProcessEchoMapPage(Data, 1);
}

bool THART_VtlGenWithRWTableCmds::ProcessLWEchoMapPage(const QByteArray& Data)
{
    return ProcessEchoMapPage(Data, 2);
}

bool THART_VtlGenWithRWTableCmds::ProcessSWEchoMapPage(const QByteArray& Data)
{
    return ProcessEchoMapPage(Data, 3);
}

// Works out the distance between two neighbouring samples from sound velocity and sample time,
// corrects it for temperature and stores it in metres. ProcessEchoMapPage calls it on page 0 only,
// so all pages of a download share one geometry. Without a velocity in use, the map keeps the
// sample distance it had.
void THART_VtlGenWithRWTableCmds::UpdateOneSampleDistance(TEchoMapItems& Map)
{
    const TEchoMapInfoParamItem* velocity = FEchoInfoStorageHolder->GetEchoMapParamInfos()->GetSoundVelocity();
    if (!velocity || !velocity->GetUsedOn())
        return;
    // The sound travels to the target and back, hence the half. With 340 m/s and 10 µs the result
    // is 340 * 0.00001 / 2 = 0.0017 m.
    double half = velocity->GetValueInFloat() * (Map.GetSampleTimeInUSec() / 1000000.0) / 2.0;
    const uint8_t velocityUnit = velocity->GetValueUnitCode();
    // The length unit must match the velocity unit, because the product above is in metres or feet
    // accordingly.
    const uint8_t lengthUnit = velocityUnit == EchoUnitMetrePerSecond ? EchoUnitMetre
        : velocityUnit == EchoUnitFootPerSecond                       ? EchoUnitFoot
                                                                      : 0;
    double factor = 1.0;
    const TEchoMapInfoParamItems& infos = *FEchoInfoStorageHolder->GetEchoInfoParameters();
    // Parameter 3 selects the temperature: value 0 takes parameter 64, any other value takes 7. If
    // the selector or the temperature is absent, or the conversion to degrees Celsius fails, the
    // factor stays 1.0 and nothing is corrected.
    if (const TEchoMapInfoParamItem* selector = infos.FindItemByParamNumberID(3)) {
        const TEchoMapInfoParamItem* temperature
            = infos.FindItemByParamNumberID(selector->GetValueInFloat() == 0 ? 64 : 7);
        double degC = 0;
        // GetTemperatureFactor is given whole tenths of a degree, cut towards zero: 21.37 °C is
        // passed as 213.
        if (temperature
            && FValueUnitConverter->ConvertValueByUnitCode(
                temperature->GetValueInFloat(), temperature->GetValueUnitCode(), EchoUnitDegC, degC, -1))
            factor = GetTemperatureFactor(ClampedTrunc<int32_t>(degC * 10));
    }
    FValueUnitConverter->ConvertValueByUnitCode(half, lengthUnit, EchoUnitMetre, half, -1);
    Map.SetOneSampleDistanceValue(half * factor);
    Map.SetOneSampleDistanceValueUnitCode(EchoUnitMetre);
}

// A page is taken only in its place: the map must hold exactly the samples of the pages before it, so a
// page that comes twice, out of order or after a lost page cannot put samples at wrong distances.
bool THART_VtlGenWithRWTableCmds::ProcessEchoMapPage(const QByteArray& Data, int aMapIndex)
{
    TEchoMapItems* map = FEchoInfoStorageHolder->GetEchoMapByIndex(aMapIndex);
    if (!map || Data.size() < EchoMapPageReplySize)
        return false;
    // The page number is the one last requested, and it decides below where the samples belong.
    const uint8_t page = FLastTableRWPageIndex;
    const int total = Swap(Data, 6);
    // Page 0 starts the map afresh: 200 samples give (200 + 79) / 80 = 3 pages. A later page must
    // find the exact fill before it, so page 2 is taken only when the map holds 160 samples.
    if (page == 0) {
        map->DelAllItems();
        FPossibleTablePageCount = (total + EchoMapPageSamples - 1) / EchoMapPageSamples;
        UpdateOneSampleDistance(*map);
    } else if (map->Count() != EchoMapPageSamples * page) {
        return false;
    }
    const TEchoListItems& list = *FEchoInfoStorageHolder->GetEchoList();
    const uint8_t listUnit = list.GetDistUnitCode();
    const TEchoMapInfoParamItems& infos = *FEchoInfoStorageHolder->GetEchoInfoParameters();
    const TEchoMapInfoParamItem* lowItem = infos.FindItemByParamNumberID(67);
    const TEchoMapInfoParamItem* highItem = infos.FindItemByParamNumberID(68);
    // The two references count only as a pair: if either parameter is absent, both are passed on
    // as 0.
    const bool reference = lowItem && highItem;
    // The reference values are 16-bit; one that no integer holds counts as none.
    const auto referenceValue = [reference](const TEchoMapInfoParamItem* Item) {
        return reference ? static_cast<uint16_t>(CheckedTrunc<int64_t>(Item->GetValueInFloat()).value_or(0))
                         : uint16_t(0);
    };
    const uint16_t low = referenceValue(lowItem);
    const uint16_t high = referenceValue(highItem);
    map->BeginUpdate();
    // Added points take the curve's units, so the walk over every point the unit setter makes is needed
    // only when the units change: a long map downloads in linear time.
    const QString distUnit = GetDim(listUnit);
    if (page == 0 || map->GetDistUnitCode() != listUnit || map->GetDistUnitStr() != distUnit
        || map->GetAmplUnitCode() != EchoAmplitudeUnitCode || map->GetAmplUnitStr() != echoDBText())
        map->SetDistAndAmplUnit(distUnit, listUnit, echoDBText(), EchoAmplitudeUnitCode);
    int added = 0;
    for (int group = 0; group < EchoMapPageGroups; ++group) {
        const int at = 8 + 3 * group;
        // Three bytes carry two 12-bit samples, so the 40 groups of a page give its 80 samples.
        const TEchoSamplePair pair = Unpack12BitPair(ByteAt(Data, at), ByteAt(Data, at + 1), ByteAt(Data, at + 2));
        for (const uint16_t sample : { pair.First, pair.Second }) {
            // Cuts the filler off the last page. With 165 samples, page 2 adds five: two full
            // groups and the first sample of the third. The break leaves only the inner loop, but
            // added no longer grows, so the remaining groups add nothing either.
            if (EchoMapPageSamples * page + added >= total)
                break;
            // Count() is the index of the sample about to be added, counted over the whole map, so
            // the first sample of page 1 has index 80. That holds only because pages are accepted
            // strictly in order.
            const double distance = SampleIndexToDistance(
                map->Count(), map->GetOneSampleDistanceValueUnitCode(), listUnit, map->GetOneSampleDistanceValue());
            map->AddNewItem(sample, distance, SampleToAmplitudeDB(sample, low, high, 2));
            ++added;
        }
    }
    map->EndUpdate();
    return true;
}

// ---- Geometry and amplitudes ----

double THART_VtlGenWithRWTableCmds::SampleIndexToDistance(
    int32_t aSampleIndex, uint8_t aFromUnit, uint8_t aToUnit, double aOneSampleDist) const
{
    // The offset chosen by the code in parameter 98 is added before the conversion, so it counts
    // in aFromUnit like the sample distance. It shifts every sample, index 0 included. A code that
    // fits no float is looked up as NaN.
    double distance = aSampleIndex * aOneSampleDist;
    if (const TEchoMapInfoParamItem* code
        = FEchoInfoStorageHolder->GetEchoInfoParameters()->FindItemByParamNumberID(98))
        distance += LookupCodeConstant(
            CheckedSingle(code->GetValueInFloat()).value_or(std::numeric_limits<float>::quiet_NaN()));
    double converted = distance;
    FValueUnitConverter->ConvertValueByUnitCode(distance, aFromUnit, aToUnit, converted, -1);
    return converted;
}

// Gives the nearest sample for a distance, or -1 for none. With 0.0017 per sample, a distance of
// 0.5 gives 294.1 and so index 294. Callers must test for -1 before they use the result as an
// index.
int32_t THART_VtlGenWithRWTableCmds::DistanceToSampleIndex(
    uint8_t aFromUnit, uint8_t aToUnit, double aOneSampleDist, double aDistance) const
{
    double converted = 0;
    // Written as a negated comparison so that NaN is refused along with zero and negative sample
    // distances, before the division below.
    if (!(aOneSampleDist > 0)
        || !FValueUnitConverter->ConvertValueByUnitCode(aDistance, aFromUnit, aToUnit, converted, -1))
        return -1;
    const double index = std::nearbyint(converted / aOneSampleDist);
    // The range is tested before the cast, since casting a double outside the int32_t range is
    // undefined. NaN fails both comparisons and gives -1.
    return index >= 0 && index <= 2147483647.0 ? static_cast<int32_t>(index) : -1;
}

int32_t THART_VtlGenWithRWTableCmds::DistanceToSampleWidth(uint8_t, double) const
{
    return 0;
}

// Turns decibels into a linear value relative to the reference row: with a reference of 1000, 0 dB
// gives 1000 and -20 dB gives 100. It reads the parameter table and not the info items, so the
// result is only as fresh as the last reply for that row.
uint16_t THART_VtlGenWithRWTableCmds::AmplitudeDBToADValue(double aAmplitudeDB) const
{
    const double value = std::nearbyint(std::pow(10.0, aAmplitudeDB / 20.0) * GetParam(EchoADReferenceParam).Value);
    // Values above 65535 are capped before the cast, and zero, negative or NaN results become 0.
    return value > 0 ? static_cast<uint16_t>(std::min(value, 65535.0)) : uint16_t(0);
}

// Recomputes the AD value of each echo from its amplitude. With aSnapToLFMap, an echo whose
// distance falls on a sample of the LF map takes the curve's own AD value instead, from that
// sample or from a direct neighbour that stands higher, so that the echo sits on the drawn peak.
bool THART_VtlGenWithRWTableCmds::UpdateEchoListADValues(bool aSnapToLFMap)
{
    if (!FEchoInfoStorageHolder)
        return false;
    TEchoListItems& list = *FEchoInfoStorageHolder->GetEchoList();
    const TEchoMapItems& lf = *FEchoInfoStorageHolder->GetLFEchoMap();
    list.BeginUpdate();
    for (int n = 0; n < list.Count(); ++n) {
        TEchoListItem* item = list.GetItem(n);
        // Set first as the fallback: an echo without a matching map sample keeps this value.
        item->SetAmplADValue(AmplitudeDBToADValue(item->GetAmplValue()));
        if (!aSnapToLFMap)
            continue;
        const int32_t i = DistanceToSampleIndex(item->GetDistUnitCode(), lf.GetOneSampleDistanceValueUnitCode(),
            lf.GetOneSampleDistanceValue(), item->GetDistValue());
        const auto* sample = i >= 0 ? lf.GetItem(i) : nullptr;
        if (!sample)
            continue;
        int c = i;
        if (const auto* next = lf.GetItem(i + 1); next && next->GetADValue() > sample->GetADValue())
            c = i + 1;
        if (const auto* previous = lf.GetItem(i - 1); previous && previous->GetADValue() > sample->GetADValue())
            c = i - 1;
        item->SetAmplADValue(lf.GetItem(c)->GetADValue());
    }
    list.EndUpdate();
    return true;
}

// Needs no AD update of its own: in the batch that ends with it, the LF map walk has already
// matched the list to the curve.
uint8_t THART_VtlGenWithRWTableCmds::EchoListReadEnd()
{
    FEchoInfoStorageHolder->ClearRefreshFlag();
    return bcr_Next;
}

// The list is matched to the LF map as the store holds it, whether or not this batch read that
// map. The refresh flag falls last, when the values are final.
uint8_t THART_VtlGenWithRWTableCmds::EchoListAndMapsReadEnd()
{
    UpdateEchoListADValues(true);
    FEchoInfoStorageHolder->ClearRefreshFlag();
    return bcr_Next;
}

// ---- Info parameters ----

void THART_VtlGenWithRWTableCmds::MarkInfoParametersChecked()
{
    // The marks are rebuilt from nothing, because they serve twice: they choose the rows to read,
    // and later they decide which rows CopyReadRowsToInfoParameters may take over.
    ClearParamTableChecked();
    const TEchoMapInfoParamItems& infos = *FEchoInfoStorageHolder->GetEchoInfoParameters();
    for (int i = 0; i < infos.Count(); ++i) {
        const TEchoMapInfoParamItem* item = infos.GetItem(i);
        const int n = item->GetItemNumberID();
        // The item number is used as a table row, so numbers outside 0 to EchoInfoParamCount - 1
        // are left out.
        if (item->GetUsedOn() && item->GetUplDwnChecked() && n >= 0 && n < EchoInfoParamCount)
            SetParamChecked(n, true);
    }
    // The read of these rows starts: what it gives is counted afresh.
    FInfoRowsGiven.clear();
}

void THART_VtlGenWithRWTableCmds::CopyParametersToInfoParameters()
{
    // Only a row marked for this batch was accepted by the device. The others keep what they were: such a
    // row may hold a value a failed write sent and the device did not keep.
    CopyRowsToInfoParameters([this](int Number) { return GetParam(Number).Checked; });
}

void THART_VtlGenWithRWTableCmds::CopyReadRowsToInfoParameters()
{
    // A row marked for the read that no reply of it gave (its page cut short before it, refused, never asked)
    // is not taken from its table row, which still holds what an earlier reply left.
    CopyRowsToInfoParameters(
        [this](int Number) { return GetParam(Number).Checked && FInfoRowsGiven.contains(Number); });
}

void THART_VtlGenWithRWTableCmds::CopyRowsToInfoParameters(const std::function<bool(int)>& Given)
{
    // What the device kept from an ended write goes in first, whichever rows the filter lets
    // through afterwards.
    TakeKeptWritesIntoInfoParameters();
    TEchoMapInfoParameters& parameters = *FEchoInfoStorageHolder->GetEchoMapParamInfos();
    parameters.BeginUpdate();
    for (int n = 0; n < EchoInfoParamCount; ++n)
        if (Given(n))
            ShowDeviceRowInInfo(n);
    parameters.EndUpdate();
}

// Copies one table row into the info item in use for that number, with its unit, and marks it
// valid and unchanged. A number without such an item is passed over.
void THART_VtlGenWithRWTableCmds::ShowDeviceRowInInfo(int Number)
{
    TEchoMapInfoParamItem* item = Number < EchoInfoParamCount ? UsedEchoInfo(Number) : nullptr;
    if (!item)
        return;
    const THART_VtlGenericParamItem row = GetParam(Number);
    // No number is no value: shown nowhere, marked nowhere, never 0.
    if (row.NoNumber) {
        ShowInfoNotRead(*item, TParameterTransfer::NoNumberText());
        return;
    }
    item->BeginUpdate();
    item->SetValue(row.Value);
    item->SetValueUnit(row.Dim);
    item->SetValueUnitCode(row.DimCode);
    item->SetStatus(QString());
    item->SetValueValid(true);
    item->EndUpdate();
    // After the bracket: its end announces the value's change again, which marks the item changed.
    item->SetValueChanged(false);
}

void THART_VtlGenWithRWTableCmds::ParameterRowsNotRead(const QList<int>& Rows, const QString& Reason)
{
    if (!FEchoInfoStorageHolder)
        return;
    TEchoMapInfoParameters& parameters = *FEchoInfoStorageHolder->GetEchoMapParamInfos();
    parameters.BeginUpdate();
    // An empty reason falls back to the standard text, so the item does not end up invalid without
    // a word of why.
    for (const int n : Rows)
        if (TEchoMapInfoParamItem* item = n < EchoInfoParamCount ? UsedEchoInfo(n) : nullptr)
            ShowInfoNotRead(*item, Reason.isEmpty() ? TParameterTransfer::NotReadText() : Reason);
    parameters.EndUpdate();
}

void THART_VtlGenWithRWTableCmds::ShowInfoNotRead(TEchoMapInfoParamItem& Item, const QString& Reason)
{
    // A value the user typed waits to be written: it stays, with its mark.
    if (Item.GetSelectedToDownload())
        return;
    Item.BeginUpdate();
    Item.SetStatus(Reason);
    // Only the validity and the status change; the old number stays in the item.
    Item.SetValueValid(false);
    Item.EndUpdate();
}

// Runs on a reply to a parameter read: it shows the rows that came and records them in
// FInfoRowsGiven, which CopyReadRowsToInfoParameters consults at the end of the batch.
void THART_VtlGenWithRWTableCmds::TakeReadRowsIntoInfoParameters()
{
    // Only a read the device answered: a refused one gave no value.
    if (!FEchoInfoStorageHolder || FHART_ErrorStatus.Com_Error != 0 || FHART_ErrorStatus.ResponsesCMD != 0)
        return;
    TEchoMapInfoParameters& parameters = *FEchoInfoStorageHolder->GetEchoMapParamInfos();
    parameters.BeginUpdate();
    const QList<int> given = ReplyParameterRows();
    for (const int n : given) {
        ShowDeviceRowInInfo(n);
        // A row without a number has been shown as such by the call above, but it does not count
        // as given.
        if (!GetParam(n).NoNumber)
            FInfoRowsGiven.insert(n);
    }
    // A page the device cut short gave nothing of the rows the read asked for after the cut: none of them
    // shows a value, whatever an earlier reply gave.
    const int first = GetLastTableRWPageIndex() * ParamsPerPage;
    // The page test stands in the loop condition, so a reply that is no table page skips the loop.
    // Only rows marked for this read are touched.
    for (int n = first; ParamTablePageReply() && n < first + ParamsPerPage && n < EchoInfoParamCount; ++n)
        if (TEchoMapInfoParamItem* item = UsedEchoInfo(n); item && GetParam(n).Checked && !given.contains(n))
            ShowInfoNotRead(*item, TParameterTransfer::NotReadText());
    parameters.EndUpdate();
}

void THART_VtlGenWithRWTableCmds::TakeKeptWritesIntoInfoParameters()
{
    const TWriteSessionRecord& session = WriteSession();
    // The exchange stands last on purpose: the flag is set only once there is a store and the
    // session has ended. An earlier call leaves it down, and after the first full pass further
    // calls do nothing.
    if (!FEchoInfoStorageHolder || !session.Ended() || std::exchange(FWriteSessionTaken, true))
        return;
    TEchoMapInfoParameters& parameters = *FEchoInfoStorageHolder->GetEchoMapParamInfos();
    parameters.BeginUpdate();
    // What the device kept is final: a cancel answered later drops only what was not kept.
    for (const int n : session.SentParameters())
        if (session.Outcome(n) == TWriteOutcome::Kept)
            ShowDeviceRowInInfo(n);
    parameters.EndUpdate();
}

// TakeEchoInfoWriteOutcome leaves a value that was not kept in exactly this state, changed and
// with a status text, while ShowDeviceRowInInfo clears both.
bool THART_VtlGenWithRWTableCmds::EchoInfoShowsOutcome(const TEchoMapInfoParamItem& Info)
{
    return Info.GetValueChanged() && !Info.GetStatus().isEmpty();
}

void THART_VtlGenWithRWTableCmds::TakeEchoInfoCancelAnswered()
{
    const TWriteSessionRecord& session = WriteSession();
    if (!FEchoInfoStorageHolder || session.Cancel() != TCancelSeen::Answered)
        return;
    // Only rows still showing a write outcome get the new text. Rows in FEchoInfoRowsNotSentSince
    // belong to a later write that never went out, so this session's record says nothing about
    // them.
    for (const auto& [row, parameter] : session.HandedBack())
        if (TEchoMapInfoParamItem* info = UsedEchoInfo(row);
            info && EchoInfoShowsOutcome(*info) && !FEchoInfoRowsNotSentSince.contains(row))
            info->SetStatus(session.OutcomeText(parameter));
}

void THART_VtlGenWithRWTableCmds::SetAutoTimerRepeatRefreshMode(bool aOn)
{
    if (aOn == FEchoListMapOnlyInfoParamAutoTimerRepeatRefreshModeOn)
        return;
    FEchoListMapOnlyInfoParamAutoTimerRepeatRefreshModeOn = aOn;
    // Refreshing by itself narrows the marks to one group, so leaving the mode sets them for all
    // groups again. A call that changes nothing returns above and leaves the marks alone.
    if (!aOn)
        FEchoInfoStorageHolder->GetEchoInfoParameters()->DwnlUplCheckedAll(-1);
}

// ---- Recording header ----

bool THART_VtlGenWithRWTableCmds::AddExtendedDataToXMLHeader(TXmlNode aNode) const
{
    const TDeviceIdentData* identity = DeviceIdentData();
    // Tested before a child is added, so a false result leaves the header untouched.
    if (aNode.IsNull() || !identity)
        return false;
    TXmlNode info = aNode.AddChild(QStringLiteral("DeviceIdentifyInfo"));
    info.SetChildText(QStringLiteral("DevTypeID"), QString::number(identity->GetTypeID()));
    info.SetChildText(QStringLiteral("DevSubTypeID"), QString::number(identity->GetSubTypeID()));
    info.SetChildText(QStringLiteral("DevID"), QString::number(identity->GetDevID()));
    const TDevInfoDevStaticControllersFwVersionsType& fw = identity->GetDevFwInfo();
    const auto version = [](const TDevInfoFwVersionType& V) {
        return QStringLiteral("%1:%2.%3").arg(V.SpecVer).arg(V.MajorVer).arg(V.MinorVer);
    };
    // An all-zero main version counts as unknown, and then the whole firmware node is left out,
    // sub-controllers included.
    if (fw.MainCFwVer.MajorVer != 0 || fw.MainCFwVer.MinorVer != 0 || fw.MainCFwVer.SpecVer != 0) {
        TXmlNode data = aNode.AddChild(QStringLiteral("FwInfoData"));
        data.SetAttribute(QStringLiteral("MainC"), version(fw.MainCFwVer));
        const std::pair<bool, const TDevInfoFwVersionType*> subs[]
            = { { fw.SubC01Used, &fw.SubC01FwVer }, { fw.SubC02Used, &fw.SubC02FwVer },
                  { fw.SubC03Used, &fw.SubC03FwVer }, { fw.SubC04Used, &fw.SubC04FwVer } };
        // The attribute names count from 1 with two digits, Sub01C to Sub04C, and controllers not
        // in use get none.
        for (int i = 0; i < 4; ++i)
            if (subs[i].first)
                data.SetAttribute(
                    QStringLiteral("Sub%1C").arg(i + 1, 2, 10, QLatin1Char('0')), version(*subs[i].second));
    }
    return true;
}
