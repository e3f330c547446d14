/*
 * Writes the points of an echo map as XML or CSV into a byte array. WriteFileContent picks the
 * form, and both writers hand a lambda to a base-class helper that walks the points. The XML path
 * also carries a checksum from point to point, which the CSV path does not. FSettings decides
 * which points qualify, and the writers return the count that the helper gives them.
 */
#include "echo/TEchomapSaveAndLoader.h"

#include "echo/EchomapSingleText.h"
#include "echo/TEchoMapHolder.h"
#include "params/TCRC_Generator.h"
#include "platform/SysUtils.h"

#include <QtEndian>

using EchomapContainer::TEchoMapItem;

namespace {

const QString RootName = QStringLiteral("Echomap_Settings_File");
const QString DataName = QStringLiteral("Echomap_Data");
const QString ModuleVersion = QStringLiteral("2.0.0.0");
const QString LineEnd = QStringLiteral("\r\n");
// Echo-map saves report the position of the item just walked, counting from 0.
constexpr int32_t EchomapSaveProgressBase = 0;
// The columns must stay in the same order as the six fields that SaveToCsvStream builds for each
// row.
const QStringList CsvHeader = { QStringLiteral("Echomap Item Identification Number"), QStringLiteral("Distance Value"),
    QStringLiteral("Distance Unit"), QStringLiteral("Amplitude Value"), QStringLiteral("Amplitude Unit"),
    QStringLiteral("Selected Peak") };

void WriteXmlItem(const TEchoMapItem* Item, TXmlNode Parent, QChar DecimalSeparator)
{
    TXmlNode node = Parent.AddChild(QStringLiteral("Item"));
    // The ID is the point's own number, whereas the checksum and the first CSV column use the
    // position passed in by the walk.
    node.SetAttributeInt(QStringLiteral("ID"), Item->GetNoIndex());
    node.SetAttribute(QStringLiteral("Distance_Value"), EchomapSingleText(Item->GetDistValue(), DecimalSeparator));
    node.SetAttribute(QStringLiteral("Distance_Unit"), Item->GetDistUnitStr());
    // The unit is stored both as readable text and as a code, so the two attributes have to come
    // from the same point.
    node.SetAttributeInt(QStringLiteral("Distance_UnitCode"), Item->GetDistUnitCode());
    node.SetAttribute(QStringLiteral("Amplitude_Value"), EchomapSingleText(Item->GetAmplValue(), DecimalSeparator));
    node.SetAttribute(QStringLiteral("Amplitude_Unit"), Item->GetAmplUnitStr());
    node.SetAttributeInt(QStringLiteral("Amplitude_UnitCode"), Item->GetAmplUnitCode());
    node.SetAttributeInt(QStringLiteral("Selected_Peak"), Item->GetIndexSPeak());
}

} // namespace

TEchomapSaveAndLoader::TEchomapSaveAndLoader(TComponent* AOwner)
    : TTableSaveAndLoader(AOwner, EchomapSaveProgressBase)
{
}

bool TEchomapSaveAndLoader::ItemQualifiesForSave(const TEchoMapItem* Item) const
{
    // With sEchoMap_All the point's valid flag is not consulted at all.
    return FSettings->GetSaveModeSettings() == TSaved_EchoMap_ITEM_TYPE::sEchoMap_All || Item->GetValueValidOk();
}

int32_t TEchomapSaveAndLoader::WriteFileContent(TSavedFajlTypes Form, int32_t Counted, QByteArray& Data)
{
    switch (Form) {
    // An undefined form shares the branch of the system form, so a save without a chosen form
    // still produces XML.
    case TSavedFajlTypes::sft_SysDefFile:
    case TSavedFajlTypes::sft_NotDefined:
        return SaveToXmlStream(true, Counted, Data);
    case TSavedFajlTypes::sft_XMLFile:
        return SaveToXmlStream(false, Counted, Data);
    case TSavedFajlTypes::sft_CSVFile:
        return SaveToCsvStream(Data);
    case TSavedFajlTypes::sft_TEXTFile:
        break;
    }
    // The echo map has no text form.
    return 0;
}

// Extends the checksum Running by one point, so the order of the points affects the result. The 12
// bytes hold the position at 0, the distance at 4 and the amplitude at 8. Little-endian order
// makes the result independent of the machine; position 1 becomes 01 00 00 00. Units and the peak
// index are not covered, and changing this layout changes the checksum of the same data.
uint32_t TEchomapSaveAndLoader::FeedItemCRC(int32_t Position, const TEchoMapItem* Item, uint32_t Running) const
{
    char bytes[12];
    qToLittleEndian<int32_t>(Position, bytes);
    qToLittleEndian<float>(Item->GetDistValue(), bytes + 4);
    qToLittleEndian<float>(Item->GetAmplValue(), bytes + 8);
    return FCrcGenerator->ReCountCRC(bytes, sizeof bytes, Running);
}

int32_t TEchomapSaveAndLoader::SaveToXmlStream(bool SysDefForm, int32_t Counted, QByteArray& Data)
{
    // The lambda writes the point first and then returns the checksum extended by it.
    return WriteXmlTable(SysDefForm, Counted, RootName, DataName, ModuleVersion, Data,
        [this](int Index, const TEchoMapItem* Item, TXmlNode Parent, QChar Separator, uint32_t Crc) {
            WriteXmlItem(Item, Parent, Separator);
            return FeedItemCRC(Index, Item, Crc);
        });
}

int32_t TEchomapSaveAndLoader::SaveToCsvStream(QByteArray& Data)
{
    // One set of format settings supplies both the list separator and the number format. Fields
    // are joined without quoting, so the separator must not occur inside a number or unit text.
    const TFormatSettings format = WriteFormatSettings();
    const QString separator(format.ListSeparator);
    QString text = CsvHeader.join(separator) + LineEnd;
    // The first column is padded to at least two digits: position 7 gives 07 and 123 stays 123.
    const int32_t written = WriteQualifyingRows([&](int Index, const TEchoMapItem* Item) {
        const QStringList fields = { Format(QStringLiteral("%0.2d"), { Index }, format),
            Format(QStringLiteral("%f"), { static_cast<double>(Item->GetDistValue()) }, format), Item->GetDistUnitStr(),
            Format(QStringLiteral("%f"), { static_cast<double>(Item->GetAmplValue()) }, format), Item->GetAmplUnitStr(),
            Format(QStringLiteral("%d"), { Item->GetIndexSPeak() }, format) };
        text += fields.join(separator) + LineEnd;
    });
    // Replaces whatever Data held; the text is encoded in one go, without a byte order mark.
    Data = text.toUtf8();
    return written;
}

TLoadedFajlTypes TEchomapSaveAndLoader::DetectLoadFileKind(const QString&, const QString&) const
{
    // Both arguments are ignored, so every file is reported as unknown.
    return TLoadedFajlTypes::lft_Unknown;
}
