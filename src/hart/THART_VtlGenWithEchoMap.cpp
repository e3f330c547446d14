/*
 * Reads an echo map pair by pair into a holder, then the parameters that describe it. Each
 * accepted pair reply also carries the map's size, and the batch's index walk asks the holder for
 * that size to learn how far to go. FLastRDWRIndex holds the record during the walk and the
 * parameter number afterwards, so the two phases cannot be interleaved. The last batch step copies
 * the parameter values into the holder's infos.
 */
#include "hart/THART_VtlGenWithEchoMap.h"

#include "echo/TEchoMapHolder.h"
#include "echo/TEchoMapParametersInfos.h"
#include "platform/SysUtils.h"

#include <QCoreApplication>

namespace {

constexpr int EchoMapPairReplySize = 16;

} // namespace

THART_VtlGenWithEchoMap::THART_VtlGenWithEchoMap(TComponent* AOwner)
    : THART_VtlGeneric(AOwner)
    , FEchoMapHolder(new TEchoMapHolder(nullptr))
{
}

THART_VtlGenWithEchoMap::~THART_VtlGenWithEchoMap() = default;

void THART_VtlGenWithEchoMap::Init()
{
    THART_VtlGeneric::Init();
    if (FEchoMapHolder)
        FEchoMapHolder->DelAllItems();
}

THART_Generic::TOwnReply THART_VtlGenWithEchoMap::ProcessOwnReply()
{
    // The inherited engine goes first; the echo pair is looked at only when its answer is not
    // final.
    if (const TOwnReply inherited = THART_VtlGeneric::ProcessOwnReply(); IsFinal(inherited))
        return inherited;
    if (FCmdReceived != HARTCmd::ReadEchoPair)
        return TOwnReply::NotHandled;
    return Took(Process_RDECHOMAPPAIR());
}

QString THART_VtlGenWithEchoMap::GetCommandNameStr(uint16_t Cmd) const
{
    if (Cmd != HARTCmd::ReadEchoPair)
        return THART_VtlGeneric::GetCommandNameStr(Cmd);
    return Format(
        QCoreApplication::translate("THART_VtlGenWithEchoMap", "Read single data pair from Echo map (%0.2d/%0.2d)"),
        { FEchoMapHolder->GetTableSize(), static_cast<int>(FLastRDWRIndex) });
}

bool THART_VtlGenWithEchoMap::RdEchoMapPair(uint8_t record_num)
{
    return BuildIndexRequest(HARTCmd::ReadEchoPair, record_num);
}

bool THART_VtlGenWithEchoMap::Process_RDECHOMAPPAIR()
{
    return TakeErrStatReply(EchoMapPairReplySize, [this](const QByteArray& d) {
        TEchoMapHolder& holder = *FEchoMapHolder;
        const int k = FLastRDWRIndex;
        // Record 0 starts a new read: the old values go before the first pair arrives, and the
        // refresh flag stays set until the last record.
        if (k == 0) {
            holder.SetRefreshFlag();
            holder.ClearAllItemsValue();
        }
        holder.BeginUpdate();
        holder.SetTableSize(ByteAt(d, 4));
        // Only an item the reported size holds is filled; a record beyond it has no place.
        if (auto* item = holder.GetTableSize() != 0 && k != 0 ? holder.GetItem(k - 1) : nullptr) {
            item->BeginUpdate();
            StoreEchoPairFields(*item, d);
            item->SetValueValidOk(true);
            item->EndUpdate();
        }
        holder.EndUpdate();
        // With a size of 3, records 1 to 3 fill items 0 to 2 and the flag drops at record 3; an
        // empty map drops it at record 0 already.
        if (holder.GetTableSize() == k)
            holder.ClearRefreshFlag();
    });
}

void THART_VtlGenWithEchoMap::MarkEchoMapParamsChecked()
{
    for (int number : { 4, 5, 6, 10, 11, 70, 71, 72, 73, 74, 75 })
        SetParamChecked(number, true);
}

uint8_t THART_VtlGenWithEchoMap::CopyParamsToEchoMapInfos()
{
    TEchoMapParametersInfos& infos = *FEchoMapHolder->GetEchoMapParamInfos();
    infos.BeginUpdate();
    for (int number = 0; number < VtlParamCount; ++number) {
        const THART_VtlGenericParamItem row = GetParam(number);
        // Unchecked rows were not part of this read, so their values are not passed on.
        if (!row.Checked)
            continue;
        infos.SetValueByParamID(number, row.Value);
        if (number == 4)
            infos.SetDistanceUnit(row.DimCode, row.Dim);
        if (number == 10 || number == 11)
            infos.SetAssigned4And20mAValueUnit(row.DimCode, row.Dim);
    }
    infos.EndUpdate();
    return bcr_Next;
}

void THART_VtlGenWithEchoMap::PrepareEchomapReadBatch()
{
    ClearBatchList();
    AddIndexWalkSteps(
        [this](uint8_t Record) { return RdEchoMapPair(Record); }, [this] { return FEchoMapHolder->GetTableSize(); });
    // This has to follow the walk, since the map's size is known only then. For an empty map
    // nothing is marked, and without a checked parameter the batch ends before the read and the
    // copy.
    AddControlStep([this]() -> uint8_t {
        ClearParamTableChecked();
        if (!FEchoMapHolder->TableIsEmpty())
            MarkEchoMapParamsChecked();
        FLastRDWRIndex = GetFirstCheckedParam();
        return FLastRDWRIndex == VtlNoIndex ? bcr_EndBatch : bcr_Next;
    });
    AddBatchItem([this] { return RdParamForBatch(); }, [this] { return NextParamIndexForBatch(); });
    AddControlStep([this] { return CopyParamsToEchoMapInfos(); });
}
