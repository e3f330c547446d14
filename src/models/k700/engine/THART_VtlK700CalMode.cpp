// The calibration operating mode of the K700 engine: its options, the echo pairs its measurement batch
// reads, and the K700's own layout of the command-136 echo pair, which carries the pair's index and the
// selected peak.

#include "models/k700/engine/THART_VtlK700.h"

#include "echo/TEchoInfoStorageHolder.h"

namespace {

constexpr int K700CalEchoPairReplySize = 17;
constexpr int32_t K700EchoReadAll = -1;
constexpr int32_t K700EchoReadUpToSelectedPeak = -2;

} // namespace

void THART_VtlK700::SetDeviceCalUzemMod(bool aValue)
{
    FDeviceCalUzemModOn = aValue;
    if (!aValue)
        FFixCurrentValueAtCalMode = 0;
}

void THART_VtlK700::SetEnabledReadEchomapAtPolling(bool aEnabled, int32_t aReadIndexEndValue)
{
    FReadEnabledEchoMapAtDevMeasPolling = aEnabled;
    FEchomapReadEndIndex = aEnabled ? aReadIndexEndValue : K700EchoReadAll;
}

// Pair 0 first (it brings the number of echoes), then the next pairs while the end rule allows them.
void THART_VtlK700::AddBatchTo_EchoListPairsAtCalPolling()
{
    AddControlStep([this]() -> uint8_t {
        FLastRDWRIndex = 0;
        FEchomapAktSPIndex = -1;
        return bcr_Next;
    });
    AddBatchItem([this] { return FLastRDWRIndex == VtlNoIndex || RdEchoListPairCmd136(FLastRDWRIndex); },
        [this] { return NextEchoPairAtCalPolling(); });
}

// The index after the one just asked for, while the end rule allows it; 255 ends the loop. The walk asks
// for it after each reply, so an end value of -2 (up to the selected peak) reads pair 0, whose reply names
// the selected peak, then the pair after that peak's number, and ends.
uint8_t THART_VtlK700::NextEchoPairAtCalPolling()
{
    const int size = FEchoInfoStorageHolder->GetEchoList()->GetTableSize();
    int next = -1;
    if (FEchomapReadEndIndex == K700EchoReadAll) {
        if (FLastRDWRIndex < size)
            next = FLastRDWRIndex + 1;
    } else if (FEchomapReadEndIndex > 0) {
        if (FLastRDWRIndex < FEchomapReadEndIndex && FLastRDWRIndex < size)
            next = FLastRDWRIndex + 1;
    } else if (FEchomapReadEndIndex == K700EchoReadUpToSelectedPeak && FLastRDWRIndex == 0 && FEchomapAktSPIndex >= 0) {
        next = FEchomapAktSPIndex + 1;
    }
    if (next < 0 || next >= VtlNoIndex) {
        FLastRDWRIndex = VtlNoIndex;
        FEchoInfoStorageHolder->ClearRefreshFlag();
        return VtlNoIndex;
    }
    FLastRDWRIndex = static_cast<uint8_t>(next);
    return FLastRDWRIndex;
}

bool THART_VtlK700::Process_RDECHOLISTPAIR()
{
    return FDeviceCalUzemModOn ? Process_RDECHOLISTPAIRCalLayout()
                               : THART_VtlGenWithRWTableCmds::Process_RDECHOLISTPAIR();
}

// The pair's own index (byte 5) names the item: an index of 0 or beyond the number of echoes fills nothing.
bool THART_VtlK700::Process_RDECHOLISTPAIRCalLayout()
{
    const QByteArray& d = FInboundData;
    if (d.size() < K700CalEchoPairReplySize)
        return false;
    FErrStat = SwapES(d);
    TEchoListItems& list = *FEchoInfoStorageHolder->GetEchoList();
    if (FLastRDWRIndex == 0) {
        FEchoInfoStorageHolder->SetRefreshFlag();
        list.SetAllItemValueOkValidState(false);
    }
    const uint8_t count = ByteAt(d, 4);
    const uint8_t index = ByteAt(d, 5);
    FEchomapAktSPIndex = count != 0 ? ByteAt(d, 6) : -1;
    list.BeginUpdate();
    list.SetTableSize(count);
    TEchoListItem* item = count != 0 && index != 0 && index <= count ? list.GetItem(index - 1) : nullptr;
    if (item) {
        item->BeginUpdate();
        StoreEchoPairFields(*item, d);
        item->SetAmplADValue(AmplitudeDBToADValue(SwapFloat(d, 12)));
        item->SetValueOkValid(true);
        item->EndUpdate();
    }
    list.EndUpdate();
    if (list.GetTableSize() == index && !FReadParamtersAtEchoReadingProcess)
        FEchoInfoStorageHolder->ClearRefreshFlag();
    DoChange();
    return true;
}
