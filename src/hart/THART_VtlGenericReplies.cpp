// Reply parsers of the maker's commands. Each reads ReplyData() (the data bytes after response code and
// device status), refuses a reply shorter than the command's minimum, never reads a byte that did not
// arrive, takes the error and status words from the first four data bytes (command 139 excepted) and raises
// DoChange once after storing. The parameter, pair or item a reply belongs to is the one the last request
// asked for (FLastRDWRIndex).

#include "hart/THART_VtlGeneric.h"
#include "hart/THART_VtlGenericMeasBlock.h"
#include "params/TVMTHolder.h"

#include <algorithm>

namespace {

constexpr int ErrStatSize = 4;
constexpr int ParamReplySize = 11;
constexpr int VMTReplySize = 16;
constexpr int SensorReadReplySize = 20;
constexpr int SensorWriteReplySize = 6;
constexpr int SensorDeleteReplySize = 5;
constexpr int DevIDReplySize = 7;
constexpr int FactoryResetReplySize = 5;
// Command 139 answers with two bytes in front of the error and status words.
constexpr int PasswordErrStatAt = 2;

} // namespace

void THART_VtlGeneric::StorePVAndLevel(THART_VtlGenericMeasBlock& Block, const QByteArray& Data)
{
    Block.SetValidState(true);
    Block.SetES(FErrStat.AsLongWord());
    Block.SetPV(SwapFloat(Data, 5));
    Block.SetPVValidStateNonNAN(!IsNaNSwapFloat(Data, 5));
    Block.SetPVUnitANDUnitCode(GetDim(ByteAt(Data, 4)), ByteAt(Data, 4));
    Block.SetLEV(SwapFloat(Data, 10));
    Block.SetLEVUnitANDUnitCode(GetDim(ByteAt(Data, 9)), ByteAt(Data, 9));
}

bool THART_VtlGeneric::Process_RDDEVVAR_VOL()
{
    return TakeErrStatReply(22, [this](const QByteArray& d) {
        THART_VtlGenericMeasBlock& block = *GetMeasBlock();
        block.BeginUpdate();
        StorePVAndLevel(block, d);
        block.SetLEVPercent(SwapFloat(d, 14));
        block.SetCurrent(SwapFloat(d, 18));
        block.EndUpdate();
    });
}

bool THART_VtlGeneric::Process_RDDEVVAR_FLOW()
{
    return TakeErrStatReply(23, [this](const QByteArray& d) {
        THART_VtlGenericMeasBlock& block = *GetMeasBlock();
        block.BeginUpdate();
        StorePVAndLevel(block, d);
        block.SetTOTUnitANDUnitCode(GetDim(ByteAt(d, 14)), ByteAt(d, 14));
        block.SetTOT1(SwapFloat(d, 15));
        block.SetTOT2(SwapFloat(d, 19));
        block.EndUpdate();
    });
}

bool THART_VtlGeneric::Process_ENTEREXIT()
{
    return TakeErrStatReply(
        ErrStatSize, [this](const QByteArray&) { CallEvent(OnEnterSuccess, this, !DeviceIsLocked()); });
}

void THART_VtlGeneric::StoreParamReplyStatus()
{
    if (FSpecP00ParamItem.Checked && FLastRDWRIndex == FP00NumberID)
        FSpecP00ParamItem.Status = FHARTErrorStr;
    else if (THART_VtlGenericParamItem* row = ParamRow(FLastRDWRIndex))
        row->Status = FHARTErrorStr;
}

bool THART_VtlGeneric::Process_RDWRPARAM()
{
    StoreParamReplyStatus();
    return TakeErrStatReply(ParamReplySize, [this](const QByteArray& d) {
        const uint8_t number = ByteAt(d, 4);
        const uint8_t attribute = ByteAt(d, 5);
        const uint8_t unitCode = ByteAt(d, 6);
        const std::optional<double> value = SwapParamValue(d, 7, attribute);
        THART_VtlGenericParamItem* row = ParamRow(FLastRDWRIndex);
        if (number >= VtlParamCount || !row)
            return;
        row->Attrib = attribute;
        THART_VtlGenericParamItem* target = row;
        if (FSpecP00ParamItem.Checked && FLastRDWRIndex == FP00NumberID) {
            target = &FSpecP00ParamItem;
            target->Attrib = attribute;
            // A key parameter that came as no number is not known: it is written.
            FSpecP00ParamRead = value.has_value();
        }
        target->Value = value.value_or(0);
        target->NoNumber = !value;
        target->Dim = GetDim(unitCode);
        target->DimCode = unitCode;
    });
}

void THART_VtlGeneric::StoreVMTPair(const QByteArray& Data)
{
    if (FLastRDWRIndex == 0)
        return;
    const uint8_t inputCode = ByteAt(Data, 6);
    const uint8_t outputCode = ByteAt(Data, 11);
    FVMTTable->UpdateItem(FLastRDWRIndex - 1, SwapFloat(Data, 7), GetDim(inputCode), inputCode, SwapFloat(Data, 12),
        GetDim(outputCode), outputCode, FHARTErrorStr);
}

bool THART_VtlGeneric::Process_RDVMTPAIR()
{
    return TakeErrStatReply(VMTReplySize, [this](const QByteArray& d) {
        FVMTTable->BeginUpdate();
        // A device that reports more pairs than the table holds gets its first pairs read; the table keeps its
        // maximum rather than its previous size.
        int size = ByteAt(d, 4);
        if (FVMTTable->GetTableMaxSize() >= 0)
            size = std::min(size, FVMTTable->GetTableMaxSize());
        FVMTTable->SetTableSize(size);
        StoreVMTPair(d);
        FVMTTable->SetValidState(true);
        FVMTTable->EndUpdate();
    });
}

bool THART_VtlGeneric::Process_WRVMTPAIR()
{
    return TakeErrStatReply(VMTReplySize, [this](const QByteArray& d) {
        FVMTTable->BeginUpdate();
        if (FVMTTable->GetTableSize() >= ByteAt(d, 4))
            StoreVMTPair(d);
        FVMTTable->SetValidState(true);
        FVMTTable->EndUpdate();
    });
}

bool THART_VtlGeneric::Process_ERRSTATONLY()
{
    return TakeErrStatReply(ErrStatSize, [](const QByteArray&) {});
}

bool THART_VtlGeneric::Process_WRITEPASSWORD()
{
    return TakeReply(ErrStatSize, [this](const QByteArray& d) {
        // The words sit behind two leading bytes; a reply too short to hold them says nothing about whether
        // the device took the password, so neither the words nor the password change then.
        if (d.size() < PasswordErrStatAt + ErrStatSize)
            return;
        FErrStat = SwapES(d, PasswordErrStatAt);
        if (FErrStat.error == 0)
            FPassword = FNewPassword;
    });
}

bool THART_VtlGeneric::Process_WRDEVIDCMD140()
{
    return TakeErrStatReply(DevIDReplySize, [this](const QByteArray& d) {
        const uint32_t deviceID = U24At(d, 4);
        if (deviceID == FNewDeviceDevID || (FNewDeviceDevID == 0 && deviceID != 0)) {
            FDeviceIdentificationData->SetDevID(deviceID);
            FLaddress.SetDeviceID(deviceID);
        }
    });
}

bool THART_VtlGeneric::Process_RDSENSCALTABLE()
{
    return TakeErrStatReply(SensorReadReplySize, [this](const QByteArray& d) {
        FSensorTable.Total = ByteAt(d, 4);
        // Only the table's slots are kept, whatever number the device reports.
        if (FLastRDWRIndex >= VtlSensorTableSlots)
            return;
        THART_VtlGenSENSItem& item = FSensorTable.Items[FLastRDWRIndex];
        item.Index = ByteAt(d, 5);
        item.Dim = GetDim(ByteAt(d, 6));
        item.UnCal = SwapFloat(d, 7);
        item.Output = SwapFloat(d, 11);
        item.ExtraDim = GetDim(ByteAt(d, 15));
        item.Extra = SwapFloat(d, 16);
        item.Status = FHARTErrorStr;
    });
}

bool THART_VtlGeneric::Process_WRSENSCALTABLE()
{
    return TakeErrStatReply(SensorWriteReplySize, [this](const QByteArray& d) {
        FSensorTable.Total = ByteAt(d, 4);
        THART_VtlGenSENSItem& item = FSensorTable.Items[FLastRDWRIndex & VtlSensorWritableItemMask];
        item.Index = ByteAt(d, 5);
        item.Status = FHARTErrorStr;
        FLastRDWRNewIndex = ByteAt(d, 5);
    });
}

bool THART_VtlGeneric::Process_DELSENSCALTABLE()
{
    return TakeErrStatReply(SensorDeleteReplySize, [this](const QByteArray& d) { FSensorTable.Total = ByteAt(d, 4); });
}

bool THART_VtlGeneric::Process_FACTORYRESET191()
{
    return TakeErrStatReply(
        FactoryResetReplySize, [this](const QByteArray& d) { FFactoryReset_SecurityLevel = ByteAt(d, 4); });
}
