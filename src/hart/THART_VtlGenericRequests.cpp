// Request builders of the maker's commands. Each applies the request guard (inside BuildLongFrame) before
// it changes anything, and a refused request leaves the outgoing buffer and the engine's fields as they
// were: the fields a builder records for the reply (mode code, parameter, pair or item number) are stored
// only once the frame was built.

#include "hart/THART_VtlGeneric.h"
#include "params/TVMTHolder.h"
#include "platform/ByteStream.h"
#include "platform/CheckedConvert.h"

#include <initializer_list>
#include <optional>
#include <vector>

namespace {

QByteArray BCDPassword(uint16_t Password)
{
    return TByteWriter().U16(To16bitBCD(Password)).Data();
}

// Appends Values as singles to Data; false, and nothing appended, when one is no number a single holds (NaN,
// an infinity, beyond its range): no request of this engine carries such a value to the device, whatever
// file, table or typed value it came from.
bool AppendSingles(TByteWriter& Data, std::initializer_list<double> Values)
{
    std::vector<float> singles;
    for (const double value : Values) {
        const std::optional<float> single = CheckedSingle(value);
        if (!single)
            return false;
        singles.push_back(*single);
    }
    for (const float single : singles)
        Data.F32(single);
    return true;
}

} // namespace

bool THART_VtlGeneric::RdDevVar_Vol()
{
    return BuildLongFrame(HARTCmd::ReadDeviceVariableVolume);
}

bool THART_VtlGeneric::RdDevVar_Flow()
{
    return BuildLongFrame(HARTCmd::ReadDeviceVariableFlow);
}

bool THART_VtlGeneric::EnterExit(uint16_t Psw, uint8_t Mode)
{
    if (!BuildLongFrame(HARTCmd::EnterExitRemoteMode, BCDPassword(Psw) + QByteArray(1, static_cast<char>(Mode))))
        return false;
    FRemoteModeIndexLast = FRemoteModeIndex;
    FRemoteModeIndex = Mode;
    FRemoteCancelOwed = false;
    return true;
}

bool THART_VtlGeneric::RdParam(uint8_t Item)
{
    if (Item >= VtlParamCount || !BuildLongFrame(HARTCmd::ReadParameter, QByteArray(1, static_cast<char>(Item))))
        return false;
    FLastRDWRIndex = Item;
    FSpecP00ParamItem.Checked = false;
    return true;
}

bool THART_VtlGeneric::RdSpecP00Param()
{
    if (FP00NumberID < 0 || FP00NumberID >= VtlParamCount
        || !BuildLongFrame(HARTCmd::ReadParameter, QByteArray(1, static_cast<char>(FP00NumberID))))
        return false;
    FLastRDWRIndex = static_cast<uint8_t>(FP00NumberID);
    FSpecP00ParamItem.Checked = true;
    FSpecP00ParamRead = false;
    return true;
}

bool THART_VtlGeneric::WrParam(uint8_t Item)
{
    if (Item >= VtlParamCount)
        return false;
    TByteWriter data;
    data.U8(Item);
    if (!AppendSingles(data, { FParamTable[Item].Value }) || !BuildLongFrame(HARTCmd::WriteParameter, data.Data()))
        return false;
    FLastRDWRIndex = Item;
    return true;
}

bool THART_VtlGeneric::BuildIndexRequest(uint16_t Cmd, uint8_t Index)
{
    if (!BuildLongFrame(Cmd, QByteArray(1, static_cast<char>(Index))))
        return false;
    FLastRDWRIndex = Index;
    return true;
}

bool THART_VtlGeneric::RdVMTPair(uint8_t Item)
{
    return BuildIndexRequest(HARTCmd::ReadLevelToVolumePair, Item);
}

bool THART_VtlGeneric::WrVMTPair(uint8_t Item)
{
    const TVMTItem* row = Item == 0 ? nullptr : FVMTTable->GetItem(Item - 1);
    if (!row)
        return false;
    TByteWriter data;
    data.U8(Item);
    if (!AppendSingles(data, { row->GetInputValue(), row->GetOutputValue() })
        || !BuildLongFrame(HARTCmd::WriteLevelToVolumePair, data.Data()))
        return false;
    FLastRDWRIndex = Item;
    return true;
}

bool THART_VtlGeneric::WrVMTZeroItem()
{
    if (FVMTTable->TableIsFull())
        return false;
    const auto pair = static_cast<uint8_t>(FVMTTable->GetTableSize() + 1);
    if (!BuildLongFrame(HARTCmd::WriteLevelToVolumePair, TByteWriter().U8(pair).F32(0.0f).F32(0.0f).Data()))
        return false;
    FLastRDWRIndex = pair;
    return true;
}

bool THART_VtlGeneric::LdDefault(uint8_t Mode)
{
    return BuildLongFrame(HARTCmd::LoadDefault, QByteArray(1, static_cast<char>(Mode)));
}

bool THART_VtlGeneric::WritePassword()
{
    return BuildLongFrame(HARTCmd::WritePassword, BCDPassword(FNewPassword));
}

bool THART_VtlGeneric::WriteVtlDevIDCmd140(uint16_t aAccessCode, uint32_t aNewDevID)
{
    TByteWriter data;
    if (aAccessCode != 0)
        data.U16(aAccessCode);
    data.U24(aNewDevID);
    if (!BuildLongFrame(HARTCmd::WriteDeviceID, data.Data()))
        return false;
    // The frame already carries the old address; from now on the device is addressed by its new ID.
    FNewDeviceDevID = aNewDevID & 0xFFFFFF;
    FDeviceIdentificationData->SetDevID(FNewDeviceDevID);
    FLaddress.SetDeviceID(FNewDeviceDevID);
    return true;
}

bool THART_VtlGeneric::WriteVtlDevIDWithAccessCode()
{
    return WriteVtlDevIDCmd140(FAccessCodes.DevIDAccessCode, FNewDeviceDevID);
}

bool THART_VtlGeneric::RdSensCalTableItem(uint8_t Item)
{
    if (!BuildLongFrame(HARTCmd::ReadSensorCalibrationItem, QByteArray(1, static_cast<char>(Item))))
        return false;
    FLastRDWRIndex = Item;
    return true;
}

bool THART_VtlGeneric::WrSensCalTableItem(uint8_t Item, bool Learn)
{
    // The command reaches items 0 to 7: the number sent and the values sent name the same point, so a
    // larger number can never carry another point's values onto a point of the device.
    const uint8_t slot = Item & VtlSensorWritableItemMask;
    const THART_VtlGenSENSItem& item = FSensorTable.Items[slot];
    const uint8_t number = Learn ? (slot | VtlSensorLearnModeBit) : slot;
    TByteWriter data;
    data.U8(number);
    if (!AppendSingles(data, { item.UnCal, item.Output })
        || !BuildLongFrame(HARTCmd::WriteSensorCalibrationItem, data.Data()))
        return false;
    FLastRDWRIndex = Item;
    return true;
}

bool THART_VtlGeneric::DelSensCalTableItem(uint8_t Index)
{
    if (!BuildLongFrame(HARTCmd::DeleteSensorCalibrationItem, QByteArray(1, static_cast<char>(Index))))
        return false;
    FLastRDWRIndex = Index;
    return true;
}

bool THART_VtlGeneric::ClearSensorInfo(uint8_t Mode)
{
    return BuildLongFrame(HARTCmd::ClearSensorInfo, QByteArray(1, static_cast<char>(Mode)));
}

bool THART_VtlGeneric::FactoryReset(uint16_t FactoryPSW, uint8_t Mode)
{
    if (!BuildLongFrame(HARTCmd::FactoryReset, TByteWriter().U8(Mode).U16(FactoryPSW).Data()))
        return false;
    FFactoryReset_SecurityLevel = -1;
    return true;
}
