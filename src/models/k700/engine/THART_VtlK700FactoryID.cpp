// The K700's factory ID tables: command 170 reads the basic table, the four identity texts, the program
// version table or the flash ID; command 171 writes one identity text. What arrives lands in the factory ID
// holder and, while the holder is valid, in the device identity.

#include "models/k700/engine/THART_VtlK700.h"

#include "models/k700/engine/K700Commands.h"
#include "platform/ByteStream.h"

namespace {

// Two exchanges share one pattern here: the request stores its mask in FLastRDWRIndex, and the
// reply handler uses that mask to decide how long the reply must be and where its bytes go.
// Accepted content passes from the reply into the factory ID holder, and from there into the
// device identity, so the holder has to be filled before the identity is refreshed. Writing runs
// the other way, with the text taken from the holder at the moment the frame is built. The batch
// methods at the end only queue these requests as steps that run later.
constexpr int K700IDReplyMinSize = 5;
constexpr int K700IDContentStart = 5;
constexpr int K700IDTextSize = TDeviceFactoryIDTablesDataHolder::TextFieldSize;

// The data bytes a reply to each mask needs to carry its whole content.
int k700IDReplySize(uint8_t aMask)
{
    switch (aMask) {
    case K700IDMaskBasic:
        // The last basic field is the 16-bit sub code at offset 18, so the content ends at 18 + 2
        // = 20.
        return 20;
    case K700IDMaskArticleNumber:
    case K700IDMaskSerialNumber:
    case K700IDMaskElteroSzam:
    case K700IDMaskSensorSerialNumber:
        return K700IDContentStart + K700IDTextSize;
    case K700IDMaskAllTexts:
        return K700IDContentStart + 4 * K700IDTextSize;
    case K700IDMaskProgramVersion:
        return K700IDContentStart + TDeviceFactoryIDTablesDataHolder::ProgramVersionTableSize;
    case K700IDMaskFlashID:
        return K700IDContentStart + TDeviceFactoryIDTablesDataHolder::FlashIDTableSize;
    default:
        // An unknown mask asks only for the bytes ahead of the content, so such a reply passes the
        // size check and is then left unread by the handler.
        return K700IDReplyMinSize;
    }
}

// The holder's setter of a text mask; null for any other mask.
void (TDeviceFactoryIDTablesDataHolder::*k700TextSetter(uint8_t aMask))(const QString&)
{
    // A null result also serves as the test for "not a single text", both when read content is
    // sorted and when a write reply is checked.
    switch (aMask) {
    case K700IDMaskArticleNumber:
        return &TDeviceFactoryIDTablesDataHolder::SetPartNumber;
    case K700IDMaskSerialNumber:
        return &TDeviceFactoryIDTablesDataHolder::SetVantrelSerialNumber;
    case K700IDMaskElteroSzam:
        return &TDeviceFactoryIDTablesDataHolder::SetElteroSzam;
    case K700IDMaskSensorSerialNumber:
        return &TDeviceFactoryIDTablesDataHolder::SetSensorSerialNumber;
    default:
        return nullptr;
    }
}

} // namespace

// ---- Requests ----

bool THART_VtlK700::ReadFactoryIDTables_CMD170(uint8_t aFunkcioIndexBitMask)
{
    if (!BuildLongFrame(K700Cmd::ReadFactoryIDTables, TByteWriter().U8(aFunkcioIndexBitMask).Data()))
        return false;
    // The mask is kept only once the frame is built. Reads and writes share this field, so a
    // failed build must not replace the mask that the reply handlers rely on.
    FLastRDWRIndex = aFunkcioIndexBitMask;
    return true;
}

bool THART_VtlK700::WriteFactoryIDTables_CMD171(uint8_t aFunkcioIndexBitMask, const QString& aIDString)
{
    // The payload is the mask byte followed by the text in its field form, the same order for each
    // of the four texts.
    const QByteArray data = TByteWriter().U8(aFunkcioIndexBitMask).Bytes(FactoryIDTextField(aIDString)).Data();
    if (!BuildLongFrame(K700Cmd::WriteFactoryIDTables, data))
        return false;
    FLastRDWRIndex = aFunkcioIndexBitMask;
    return true;
}

bool THART_VtlK700::WriteFactoryID_DevFactoryArticleNumber()
{
    return WriteFactoryIDTables_CMD171(K700IDMaskArticleNumber, FDevFactoryIDTablesDataHolder->GetPartNumber());
}

bool THART_VtlK700::WriteFactoryID_DevSerialNumber()
{
    return WriteFactoryIDTables_CMD171(K700IDMaskSerialNumber, FDevFactoryIDTablesDataHolder->GetVantrelSerialNumber());
}

bool THART_VtlK700::WriteFactoryID_DevElteroSzam()
{
    return WriteFactoryIDTables_CMD171(K700IDMaskElteroSzam, FDevFactoryIDTablesDataHolder->GetElteroSzam());
}

bool THART_VtlK700::WriteFactoryID_DevSensorSerialNumber()
{
    return WriteFactoryIDTables_CMD171(
        K700IDMaskSensorSerialNumber, FDevFactoryIDTablesDataHolder->GetSensorSerialNumber());
}

// ---- Replies ----

// A reply shorter than its mask's content is refused as a whole: nothing would be read past its end, and
// half a table is no table.
bool THART_VtlK700::Process_ReadFactoryIDTables()
{
    // The mask comes from the last request, not from the reply bytes, so the reply has to be
    // handled before another table request is built.
    const uint8_t mask = FLastRDWRIndex;
    // The check stands ahead of every change, so a refused reply leaves the holder, the error
    // status and the identity as they were.
    if (FInboundData.size() < k700IDReplySize(mask))
        return false;
    TDeviceFactoryIDTablesDataHolder& holder = *FDevFactoryIDTablesDataHolder;
    holder.BeginUpdate();
    TakeFactoryIDReadContent(FInboundData, mask);
    // This must follow the parsing, because the identity is filled from the holder and not from
    // the reply. Both happen before EndUpdate.
    FactoryIDTablesReadToIdentData();
    holder.EndUpdate();
    DoChange();
    return true;
}

void THART_VtlK700::TakeFactoryIDReadContent(const QByteArray& d, uint8_t aMask)
{
    TDeviceFactoryIDTablesDataHolder& holder = *FDevFactoryIDTablesDataHolder;
    // The setter lookup covers the four single texts, and the other masks are named one by one. A
    // mask outside this set returns before even the error status is taken.
    const bool known = aMask == K700IDMaskBasic || aMask == K700IDMaskAllTexts || aMask == K700IDMaskProgramVersion
        || aMask == K700IDMaskFlashID || k700TextSetter(aMask);
    if (!known)
        return;
    FErrStat = SwapES(d);
    if (aMask == K700IDMaskBasic) {
        holder.SetP94WValue(Swap(d, 5));
        holder.SetP95WValue(Swap(d, 7));
        holder.SetP96WValue(Swap(d, 9));
        holder.SetP98WValue(Swap(d, 11));
        holder.SetP19Value(ByteAt(d, 13));
        holder.SetP18WValue(Swap(d, 14));
        holder.SetHWFeatureSubCode(Swap(d, 16));
        holder.SetFWFeatureSubCode(Swap(d, 18));
        // Validity opens the way to the identity: both copy methods below return early while the
        // holder is not valid. The version and flash branches leave the flag as it is.
        holder.SetValid(true);
    } else if (auto setter = k700TextSetter(aMask)) {
        (holder.*setter)(ReadFactoryIDText(d, K700IDContentStart));
        holder.SetValid(true);
    } else if (aMask == K700IDMaskAllTexts) {
        holder.SetPartNumber(ReadFactoryIDText(d, K700IDContentStart));
        holder.SetVantrelSerialNumber(ReadFactoryIDText(d, K700IDContentStart + K700IDTextSize));
        holder.SetElteroSzam(ReadFactoryIDText(d, K700IDContentStart + 2 * K700IDTextSize));
        holder.SetSensorSerialNumber(ReadFactoryIDText(d, K700IDContentStart + 3 * K700IDTextSize));
        holder.SetValid(true);
        // Only the read of all four texts at once sets this flag; four single reads do not.
        FDevFactoryIDTablesReadedOk = true;
    } else if (aMask == K700IDMaskProgramVersion) {
        // The cut has a fixed length, so bytes beyond the table are ignored. The caller has
        // already checked that the whole table is there.
        holder.SetProgramVersionTableBytes(
            d.mid(K700IDContentStart, TDeviceFactoryIDTablesDataHolder::ProgramVersionTableSize));
    } else {
        holder.SetFlashIDTableBytes(d.mid(K700IDContentStart, TDeviceFactoryIDTablesDataHolder::FlashIDTableSize));
    }
}

// The text echo of the reply is taken only when the reply carries the whole field.
bool THART_VtlK700::Process_WriteFactoryIDTables()
{
    const uint8_t mask = FLastRDWRIndex;
    const auto setter = k700TextSetter(mask);
    // With a text mask the reply must hold the 5 leading bytes plus one whole text field; with any
    // other mask 5 bytes are enough and no content is taken.
    if (FInboundData.size() < (setter ? k700IDReplySize(mask) : K700IDReplyMinSize))
        return false;
    TDeviceFactoryIDTablesDataHolder& holder = *FDevFactoryIDTablesDataHolder;
    holder.BeginUpdate();
    if (setter) {
        FErrStat = SwapES(FInboundData);
        (holder.*setter)(ReadFactoryIDText(FInboundData, K700IDContentStart));
        holder.SetValid(true);
    }
    // Only the texts are carried over after a write, since a write reply brings no sub code from
    // which the sub type could change.
    FactoryIDTablesWrittenToIdentData();
    holder.EndUpdate();
    DoChange();
    return true;
}

// ---- Identity ----

void THART_VtlK700::FactoryIDTablesReadToIdentData()
{
    const TDeviceFactoryIDTablesDataHolder* holder = FDevFactoryIDTablesDataHolder.get();
    if (!holder || !holder->GetValid())
        return;
    TDeviceIdentData& identity = *DeviceIdentData();
    // Only bit 0 of the firmware sub code counts: 6 gives sub type 0 and "KRx700", 7 gives sub
    // type 1 and "KJx700".
    const uint16_t subType = holder->GetFWFeatureSubCode() & 1;
    identity.SetSubTypeID(subType);
    identity.SetSubTypeName(subType == 0 ? QStringLiteral("KRx700") : QStringLiteral("KJx700"));
    FactoryIDTablesWrittenToIdentData();
}

void THART_VtlK700::FactoryIDTablesWrittenToIdentData()
{
    const TDeviceFactoryIDTablesDataHolder* holder = FDevFactoryIDTablesDataHolder.get();
    // Without a valid holder the identity keeps its present texts instead of being overwritten
    // with unread ones.
    if (!holder || !holder->GetValid())
        return;
    TDeviceIdentData& identity = *DeviceIdentData();
    identity.SetDevicePartNumber(holder->GetPartNumber());
    identity.SetSerialNumber(holder->GetVantrelSerialNumber());
    identity.SetDeviceElteroSzam(holder->GetElteroSzam());
    identity.SetDeviceSensorSerialNumber(holder->GetSensorSerialNumber());
}

// ---- Batches ----

bool THART_VtlK700::PrepareRdFactoryIDTables(TFactoryIDTableTypes aWhichTables)
{
    using T = TFactoryIDTableType;
    ClearBatchList();
    const TFactoryIDTableTypes texts { T::tFactIDTable_ArticleNumber, T::tFactIDTable_SerialNumber,
        T::tFactIDTable_ElteroSzam, T::tFactIDTable_SensorSerialNumber };
    // -1 stands for "nothing chosen" and lies outside the range of the byte masks.
    int mask = -1;
    // The difference is empty exactly when all four texts were asked for; one combined read then
    // replaces four single ones.
    if ((texts - aWhichTables).Empty()) {
        mask = K700IDMaskAllTexts;
    } else {
        // The batch holds one read at most, so the order of this list decides: with the basic
        // table and the serial number both asked for, the basic table is read.
        for (T table : { T::tFactIDTable_Basic, T::tFactIDTable_ArticleNumber, T::tFactIDTable_SerialNumber,
                 T::tFactIDTable_ElteroSzam, T::tFactIDTable_SensorSerialNumber, T::tFactIDTable_ProgramVersion,
                 T::tFactIDTable_FlashID })
            if (aWhichTables.Contains(table)) {
                mask = FactoryIDTableMask(table);
                break;
            }
    }
    if (mask >= 0)
        AddQueryStep([this, mask] { return ReadFactoryIDTables_CMD170(static_cast<uint8_t>(mask)); });
    return !IsBatchListEmpty();
}

bool THART_VtlK700::PrepareWrFactoryIDTables(TFactoryIDTableTypes aWhichTables, bool aForcedExitCalMode)
{
    ClearBatchList();
    return AddBatchTo_WrFactoryIDTables(aWhichTables, aForcedExitCalMode);
}

bool THART_VtlK700::AddBatchTo_WrFactoryIDTables(TFactoryIDTableTypes aWhichTables, bool aForcedExitCalMode)
{
    using T = TFactoryIDTableType;
    if (aWhichTables.Empty())
        return false;
    // The status is queried first because the next step decides by the calibration mode, and it
    // does so when the batch runs, not while it is being built.
    AddBatchTo_GetDeviceStatusBatch();
    // The skip covers just the one step that follows, so the entry into calibration mode has to
    // stay directly behind this line.
    AddControlStep([this]() -> uint8_t { return DeviceIsCalMode() ? bcr_SkipNext : bcr_Next; });
    AddQueryStep([this] { return EnterFactCalMode(); });
    bool written = false;
    for (T table : { T::tFactIDTable_ArticleNumber, T::tFactIDTable_SerialNumber, T::tFactIDTable_ElteroSzam,
             T::tFactIDTable_SensorSerialNumber }) {
        if (!aWhichTables.Contains(table))
            continue;
        const auto mask = static_cast<uint8_t>(FactoryIDTableMask(table));
        // The text is taken from the holder when the step runs.
        switch (mask) {
        case K700IDMaskArticleNumber:
            AddQueryStep([this] { return WriteFactoryID_DevFactoryArticleNumber(); });
            break;
        case K700IDMaskSerialNumber:
            AddQueryStep([this] { return WriteFactoryID_DevSerialNumber(); });
            break;
        case K700IDMaskElteroSzam:
            AddQueryStep([this] { return WriteFactoryID_DevElteroSzam(); });
            break;
        // The loop offers four tables and three have their own case, so only the sensor serial
        // number arrives here.
        default:
            AddQueryStep([this] { return WriteFactoryID_DevSensorSerialNumber(); });
            break;
        }
        written = true;
    }
    // Unlike the mode check above, this is decided while the batch is built. A calibration mode
    // already switched on is left running unless the exit is forced.
    if (!FDeviceCalUzemModOn || aForcedExitCalMode)
        AddQueryStep([this] { return ExitRemote(); });
    return written;
}

bool THART_VtlK700::PrepareWriteOnlyVantrelSerialNumber()
{
    ClearBatchList();
    if (!FDevFactoryIDTablesDataHolder)
        return false;
    // The write step reads the holder, so the serial number must be moved there from the identity
    // before the batch runs.
    FDevFactoryIDTablesDataHolder->SetVantrelSerialNumber(DeviceIdentData()->GetSerialNumber());
    return AddBatchTo_WrFactoryIDTables({ TFactoryIDTableType::tFactIDTable_SerialNumber }, true);
}
