/*
 * Packs charted status bits into byte records and writes such records as XML with a running
 * CRC-32. BuildMarkerRecord makes the bytes of one sample from the series' tags; WriteMarkersFile
 * asks its Record callback for every sample in turn, so the caller decides where records come
 * from. The record count and checksum stand in the header but are known only after the last
 * sample, so their elements are made first and filled at the end.
 */
#include "devicewindows/MarkersFile.h"

#include "hart/HARTTypes.h"
#include "params/TCRC_Generator.h"
#include "params/TDeviceIdentData.h"
#include "params/TMyLocalSettingsInfo.h"
#include "platform/TXmlDocument.h"

namespace {

void MarkersFileWriteDevice(TXmlNode Header, const TDeviceIdentData& Device, const TMyLocalSettingsInfo& Local)
{
    TXmlNode datas = Header.AddChild(QStringLiteral("DeviceDatas"));
    TXmlNode factory = datas.AddChild(QStringLiteral("FactoryInfo"));
    factory.SetAttribute(QStringLiteral("FactoryID"), QString::number(Device.GetFactoryID()));
    factory.SetAttribute(QStringLiteral("FactoryName"), GetManufacturerName(Device.GetFactoryID(), Device.GetTypeID()));
    TXmlNode type = datas.AddChild(QStringLiteral("TypeInfo"));
    type.SetAttribute(QStringLiteral("TypeID"), QString::number(Device.GetTypeID()));
    // The two lookups take the same ids in opposite order: factory then type for the manufacturer,
    // type then factory here.
    type.SetAttribute(QStringLiteral("TypeName"), GetDeviceTypeName(Device.GetTypeID(), Device.GetFactoryID()));
    datas.AddChild(QStringLiteral("SerialNumber")).SetText(Device.GetSerialNumber());
    datas.AddChild(QStringLiteral("Tag")).SetText(Device.GetTag());
    datas.AddChild(QStringLiteral("Descriptor")).SetText(Device.GetDescriptor());
    datas.AddChild(QStringLiteral("Messages")).SetText(Device.GetMessages());
    datas.AddChild(QStringLiteral("Date"))
        .SetText(FormatDateTime(Local.GetDateFormat(), Device.GetDate(), Local.FileFormatSettings()));
}

} // namespace

std::optional<TMarkerRecord> BuildMarkerRecord(
    const TChartModel& Chart, int Index, int RecordSize, const TChartSeries* Selection)
{
    // The first series sets the time and the valid index range for the whole record.
    if (Chart.SeriesCount() == 0 || Index < 0 || Index >= Chart.Series(0)->Count())
        return std::nullopt;
    TMarkerRecord record;
    record.Bytes = QByteArray(std::max(0, RecordSize), '\0');
    record.Time = Chart.Series(0)->X(Index);
    for (int i = 0; i < Chart.SeriesCount(); ++i) {
        const TChartSeries* series = Chart.Series(i);
        if (series == Selection || series->Tag < 0)
            continue;
        // Tag 10 lands in byte 10 / 8 = 1 under mask 1 << 2 = 0x04. A record of 2 bytes holds tags
        // 0 to 15, and higher tags are dropped by the next test.
        const int byte = series->Tag / 8;
        if (byte >= record.Bytes.size())
            continue;
        const auto mask = static_cast<char>(1 << (series->Tag % 8));
        // A series shorter than the first one counts as 0 at the indexes it lacks.
        const bool set = Index < series->Count() && series->Y(Index) == 1.0;
        // The bit is cleared as well as set, so when two series share a tag the later one decides.
        record.Bytes[byte] = static_cast<char>(set ? (record.Bytes[byte] | mask) : (record.Bytes[byte] & ~mask));
    }
    return record;
}

namespace {
// Appends sample Index's record as an "Item" of Parent and feeds its bytes into the running CRC.
void WriteMarkerItem(int Index, const TMarkerRecord& Record, TXmlNode& Parent, const TMyLocalSettingsInfo& Local,
    const TCRC_Generator& Generator, uint32_t& CRC)
{
    // The cast yields 0 to 255 even where char is signed. The CRC depends on the order of the
    // bytes, so items must be written in sample order.
    for (char byte : Record.Bytes)
        CRC = Generator.ReCountCRC(static_cast<uint8_t>(byte), CRC);
    const TFormatSettings format = Local.FileFormatSettings();
    TXmlNode item = Parent.AddChild(QStringLiteral("Item"));
    item.SetAttribute(QStringLiteral("ID"), QString::number(Index));
    item.SetAttribute(QStringLiteral("Date"), FormatDateTime(Local.GetDateFormat(), Record.Time, format));
    item.SetAttribute(QStringLiteral("Time"), FormatDateTime(Local.GetTimeFormat(), Record.Time, format));
    item.SetAttribute(QStringLiteral("Values"), QString::fromLatin1(Record.Bytes.toHex().toUpper()));
}
} // namespace

TMarkersDocument WriteMarkersFile(const TMarkersFileHeader& Header, int SampleCount,
    const std::function<std::optional<TMarkerRecord>(int)>& Record, const std::function<void(int)>& Progress)
{
    // LocalSettings defaults to null in the header struct but is required here.
    const TMyLocalSettingsInfo& local = *Header.LocalSettings;
    const TFormatSettings format = local.FileFormatSettings();
    TXmlDocument doc;
    TXmlNode root = doc.CreateDocumentElement(QStringLiteral("Levra_Markers_Data_File"));
    TXmlNode header = root.AddChild(QStringLiteral("Header"));
    header.AddChild(QStringLiteral("Title")).SetText(Header.Title);
    if (Header.Version)
        header.AddChild(QStringLiteral("Version")).SetText(*Header.Version);
    TMyLocalSettingsInfo::GetValuesInXmlNode(&local, header);
    TXmlNode creation = header.AddChild(QStringLiteral("Creation"));
    creation.SetAttribute(QStringLiteral("Date"), FormatDateTime(local.GetDateFormat(), Header.Creation, format));
    creation.SetAttribute(QStringLiteral("Time"), FormatDateTime(local.GetTimeFormat(), Header.Creation, format));
    if (Header.Device)
        MarkersFileWriteDevice(header, *Header.Device, local);
    // Made before the samples are read to fix their place in the header; their texts follow after
    // the loop.
    TXmlNode recordNumber = header.AddChild(QStringLiteral("Record_Number"));
    TXmlNode checksum = header.AddChild(QStringLiteral("CRC_Checksum"));
    TXmlNode data = root.AddChild(QStringLiteral("Markers_Data"));

    TMarkersDocument result;
    const TCRC_Generator generator;
    uint32_t crc = 0xFFFFFFFF;
    for (int i = 0; i < SampleCount; ++i) {
        if (const std::optional<TMarkerRecord> record = Record(i)) {
            // The item's ID is the sample index, not a running number: with no record for sample
            // 1, samples 0 and 2 get IDs 0 and 2 and the count is 2.
            WriteMarkerItem(i, *record, data, local, generator, crc);
            ++result.RecordCount;
        }
        if (Progress)
            Progress(i);
    }
    // CRC-32 starts from all ones and ends with a complement; without any record byte, crc is
    // still 0xFFFFFFFF and the result is 0.
    result.CRC = ~crc;
    recordNumber.SetText(QString::number(result.RecordCount));
    // With CRCOn false the CRC_Checksum element stays without text, while result.CRC is still
    // filled in.
    if (Header.CRCOn)
        checksum.SetText(TCRC_Generator::LongwordToHex(crc, true));
    result.Bytes = doc.SaveToBytes();
    return result;
}
