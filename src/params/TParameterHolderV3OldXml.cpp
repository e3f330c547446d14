// The older value-only document of a holder ("Parameter_Settings_File"): one value per device parameter
// of one device type, numbers with the document's own decimal separator ("," when written).

#include "params/ManufacturerIDs.h"
#include "params/ParamXml.h"
#include "params/StreamContent.h"
#include "params/TParameterHolderV3.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/NumberText.h"
#include "platform/SysUtils.h"
#include "platform/TXmlDocument.h"
#include "platform/UpdateBracket.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

#include <variant>
#include <vector>

namespace {

// Saves and loads the device parameters as a flat list of number, type and value, tied to one
// device type by its ID and name. Saving builds the document in memory, header first, and hands
// the bytes to a stream or, through a buffer, to a file. The two load entry points only fetch the
// bytes and leave the work to LoadOldDocument, which checks the header, collects the values and
// then applies them to the holder's own parameters. Negative results tell why a load was refused;
// other results are counts of values.
const QString kRoot = QStringLiteral("Parameter_Settings_File");
const QString kHeader = QStringLiteral("Header");
const QString kData = QStringLiteral("Parameters_Data");
const QString kItem = QStringLiteral("Item");
constexpr QChar kWriteSeparator = u',';

// The "Type" of a device parameter in the older document.
int OldTypeOf(TRParamType aType)
{
    switch (aType) {
    case TRParamType::ptype_Float:
        return 0;
    case TRParamType::ptype_Byte:
        return 2;
    case TRParamType::ptype_String:
        return 3;
    default:
        // Types without a case of their own are declared as whole numbers, so ReadOldItem parses
        // their text with ParseIntegerText.
        return 1;
    }
}

void WriteHeader(TXmlNode aHeader, const QString& aVersion, int32_t aTypeID, const QString& aTypeName,
    TDateTime aLastChanged, int aRecords)
{
    // The file's own settings, never the screen's: the header is the same bytes under any locale.
    const TFormatSettings program = TFormatSettings::Invariant();
    aHeader.SetChildText(QStringLiteral("Title"), QStringLiteral("parameter list"));
    aHeader.SetChildText(QStringLiteral("Version"), QStringLiteral("DTM Levra2.1.2.42 szerint"));
    aHeader.SetChildText(QStringLiteral("ModuleVersion"), aVersion);
    TXmlNode local = aHeader.AddChild(QStringLiteral("LocalSettings"));
    // The loader takes the separator for its float parsing from this attribute, so it has to be
    // the one that SaveToStreamOld formats the values with.
    local.SetAttribute(QStringLiteral("DecimalSeparator"), QString(kWriteSeparator));
    local.SetAttribute(QStringLiteral("ListItemSeparator"), QString(program.ListSeparator));
    local.SetAttribute(QStringLiteral("DateFormat"), program.ShortDateFormat);
    local.SetAttribute(QStringLiteral("DateSeparator"), QString(program.DateSeparator));
    local.SetAttribute(QStringLiteral("TimeFormat"), QStringLiteral("h:mm:ss"));
    local.SetAttribute(QStringLiteral("TimeSeparator"), QString(program.TimeSeparator));
    TXmlNode creation = aHeader.AddChild(QStringLiteral("Creation"));
    const TDateTime now = Now();
    creation.SetAttribute(QStringLiteral("Date"), DateToStr(now, program));
    creation.SetAttribute(QStringLiteral("Time"), FormatDateTime(QStringLiteral("h:nn:ss"), now, program));
    TXmlNode device = aHeader.AddChild(QStringLiteral("DeviceDatas"));
    TXmlNode factory = device.AddChild(QStringLiteral("FactoryInfo"));
    factory.SetAttribute(QStringLiteral("FactoryID"), QString::number(MakerManufacturerID));
    factory.SetAttribute(QStringLiteral("FactoryName"), QStringLiteral("VANTREL"));
    TXmlNode type = device.AddChild(QStringLiteral("TypeInfo"));
    type.SetAttribute(QStringLiteral("TypeID"), QString::number(aTypeID));
    type.SetAttribute(QStringLiteral("TypeName"), aTypeName);
    for (const char* name : { "SerialNumber", "Tag", "Descriptor", "Messages" })
        device.AddChild(QString::fromLatin1(name));
    device.SetChildText(QStringLiteral("Date"), FormatDateTime(QStringLiteral("yyyy.MM.dd."), aLastChanged, program));
    // Comes from the parameter table, not from the items written. When loading, it serves only as
    // the total of the progress event and is not compared with the items found.
    aHeader.SetChildText(QStringLiteral("Record_Number"), QString::number(aRecords));
    aHeader.AddChild(QStringLiteral("CRC_Checksum"));
}

// One value of the document, checked and waiting to be applied.
struct TOldValue {
    // Points into the holder's table without owning the parameter, so an entry is good only while
    // the parameter stays in that table.
    TRealParamItem* Parameter;
    // Whole numbers and bytes are held as double too; the QString alternative is what later sends
    // a value to SetValueInStr.
    std::variant<double, QString> Value;
};

// Reads one "Item" element: the parameter of number "ID" and its value by "Type". The error code when the
// element cannot be applied.
int ReadOldItem(const TXmlNode& aNode, TRealParamItems* aParameters, QChar aSeparator, TOldValue& aValue)
{
    const std::optional<int32_t> number = ParseIntegerText(aNode.Attribute(QStringLiteral("ID")));
    const std::optional<int32_t> type = ParseIntegerText(aNode.Attribute(QStringLiteral("Type")));
    TRealParamItem* parameter = number ? aParameters->GetItemByParamNumberID(*number) : nullptr;
    // Value is tested for presence, not for content: an empty text is legal for type 3, while an
    // absent attribute refuses the element.
    if (!parameter || !type || !aNode.HasAttribute(QStringLiteral("Value")))
        return -1;
    const QString text = aNode.Attribute(QStringLiteral("Value"));
    aValue.Parameter = parameter;
    switch (*type) {
    case 0: {
        const std::optional<double> value = ParseFloatText(text, aSeparator);
        if (!value)
            return -1;
        aValue.Value = *value;
        return 0;
    }
    case 1:
    case 2: {
        const std::optional<int32_t> value = ParseIntegerText(text);
        if (!value)
            return -1;
        // Type 2 keeps only the low eight bits, so 300 becomes 44 and -1 becomes 255. Type 1 takes
        // the number as it is.
        aValue.Value = double(*type == 2 ? (*value & 0xFF) : *value);
        return 0;
    }
    case 3:
        aValue.Value = text;
        return 0;
    default:
        return -1;
    }
}

} // namespace

// Returns the number of parameters written, or 0 when the stream is null or does not take the
// bytes. A null stream returns before OnSaveStart, so listeners hear nothing; otherwise
// OnSaveComplete closes the save with the same number that is returned.
int TParameterHolderV3::SaveToStreamOld(QIODevice* aStream, int32_t aTypeID, const QString& aTypeName)
{
    if (!aStream)
        return 0;
    CallEvent(OnSaveStart, this);
    TRealParamItems* parameters = FParameters->GetRealParameterItems();
    TXmlDocument document;
    TXmlNode root = document.CreateDocumentElement(kRoot);
    WriteHeader(root.AddChild(kHeader), GetPHModuleVersionStr(), aTypeID, aTypeName, FParameters->GetLastChanged(),
        parameters->Count());
    TXmlNode data = root.AddChild(kData);
    int written = 0;
    for (int i = 0; i < parameters->Count(); ++i) {
        const TRealParamItem* parameter = parameters->GetItem(i);
        const int type = OldTypeOf(parameter->GetParameterType());
        TXmlNode item = data.AddChild(kItem);
        ParamXml::SetInt(item, QStringLiteral("ID"), parameter->GetParameterNumberID());
        ParamXml::SetInt(item, QStringLiteral("Type"), type);
        item.SetAttribute(QStringLiteral("Value"),
            type == 3 ? parameter->GetValueInStr() : GeneralFloatText(parameter->GetValue(), kWriteSeparator));
        ++written;
        CallEvent(OnSaveProgress, this, parameters->Count(), written);
    }
    // The stream is touched only here, once the whole document exists in memory. A failure drops
    // the count to 0 for both the event and the caller.
    if (!ReplaceStreamContent(aStream, document.SaveToBytes()))
        written = 0;
    CallEvent(OnSaveComplete, this, written);
    return written;
}

int TParameterHolderV3::LoadFromStreamOld(QIODevice* aStream, int32_t aTypeID, const QString& aTypeName)
{
    if (!aStream)
        return 0;
    const std::optional<QByteArray> data = ReadStreamContent(aStream);
    int applied = 0;
    // A stream that cannot be read still raises the start and complete events, so listeners see
    // the same pair as for a refused document.
    if (!data) {
        CallEvent(OnLoadStart, this);
        CallEvent(OnLoadComplete, this, 0);
        return 0;
    }
    const int result = LoadOldDocument(*data, aTypeID, aTypeName, applied);
    return result;
}

// Returns the number of values applied; 0 also when the root, the header or the data element is
// not there; -1 for an item that cannot be read, -2 for another type ID, -3 for another type name
// and -4 for an unreadable record number. aApplied carries the count alone and stays 0 on a
// refusal.
int TParameterHolderV3::LoadOldDocument(
    const QByteArray& aData, int32_t aTypeID, const QString& aTypeName, int& aApplied)
{
    CallEvent(OnLoadStart, this);
    aApplied = 0;
    // The returns below go through this, so that OnLoadStart is matched by OnLoadComplete.
    // aApplied is captured by reference and therefore reported as it stands at the moment of the
    // call.
    auto finish = [&](int aResult) {
        CallEvent(OnLoadComplete, this, aApplied);
        return aResult;
    };
    TXmlDocument document;
    const TXmlNode root = document.LoadFromBytes(aData) ? document.DocumentElement() : TXmlNode();
    const TXmlNode header = root.IsNull() || root.Name() != kRoot ? TXmlNode() : root.Child(kHeader);
    if (header.IsNull())
        return finish(0);
    // Set before the type checks, so it changes even when the document is refused afterwards. A
    // version text that cannot be parsed gives the default value.
    FLastLoadedPHModuleVersion
        = ParsePHVersionText(header.ChildText(QStringLiteral("ModuleVersion"))).value_or(TPHVersionType {});
    QChar separator = kWriteSeparator;
    const QString fileSeparator
        = header.Child(QStringLiteral("LocalSettings")).Attribute(QStringLiteral("DecimalSeparator"));
    // Only the first character counts, and an empty attribute leaves the comma in force.
    if (!fileSeparator.isEmpty())
        separator = fileSeparator.front();
    const TXmlNode typeInfo = header.Child(QStringLiteral("DeviceDatas")).Child(QStringLiteral("TypeInfo"));
    // The IDs are compared as text, so "012" does not match a type ID of 12.
    if (typeInfo.Attribute(QStringLiteral("TypeID")).compare(QString::number(aTypeID), Qt::CaseInsensitive) != 0)
        return finish(-2);
    if (typeInfo.Attribute(QStringLiteral("TypeName")).compare(aTypeName, Qt::CaseInsensitive) != 0)
        return finish(-3);
    const TXmlNode records = header.Child(QStringLiteral("Record_Number"));
    // An absent element counts as 0, but one that is present and not a whole number refuses the
    // document.
    const std::optional<int32_t> total
        = records.IsNull() ? std::optional<int32_t>(0) : ParseIntegerText(records.Text());
    if (!total)
        return finish(-4);
    const TXmlNode values = root.Child(kData);
    if (values.IsNull())
        return finish(0);
    // Every value is checked before the first is applied, so a refused document changes nothing.
    std::vector<TOldValue> pending;
    for (const TXmlNode& node : values.Children(kItem)) {
        TOldValue value { nullptr, 0.0 };
        if (ReadOldItem(node, FParameters->GetRealParameterItems(), separator, value) != 0)
            return finish(-1);
        pending.push_back(std::move(value));
    }
    // Stays open until the function returns, so the progress events and the OnLoadComplete sent by
    // finish are still raised inside the bracket.
    TUpdateBracket update(FParameters.get());
    // Values are applied in document order. When two items carry the same ID, the later one is set
    // last and both are counted.
    for (const TOldValue& value : pending) {
        if (const double* number = std::get_if<double>(&value.Value))
            value.Parameter->SetValue(*number);
        else
            value.Parameter->SetValueInStr(std::get<QString>(value.Value));
        ++aApplied;
        CallEvent(OnLoadProgress, this, *total, aApplied);
    }
    return finish(aApplied);
}

int TParameterHolderV3::SaveToFileOld(const QString& aFileName, const QString& aFilePath, int32_t aTypeID,
    const QString& aTypeName, bool aIfFileExitOwerWrite)
{
    // The two texts are simply joined, so aFilePath has to end with its separator: "data" and
    // "a.xml" would give "dataa.xml".
    const QString fileName = aFilePath + aFileName;
    if (aFileName.isEmpty() || (!aIfFileExitOwerWrite && QFileInfo::exists(fileName)))
        return 0;
    if (!aFilePath.isEmpty() && !QDir().mkpath(aFilePath))
        return 0;
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    const int written = SaveToStreamOld(&buffer, aTypeID, aTypeName);
    // The result is 0 as well when the table has no parameters, even though the file is then
    // written.
    return WriteFileAtomic(fileName, buffer.data()) ? written : 0;
}

// Returns 0 for an empty name or a missing file, -24 for a file that exists but cannot be read,
// and otherwise the result of LoadOldDocument. The early returns raise no load events, unlike an
// unreadable stream in LoadFromStreamOld.
int TParameterHolderV3::LoadFromFileOld(
    const QString& aFileName, const QString& aFilePath, int32_t aTypeID, const QString& aTypeName)
{
    const QString fileName = aFilePath + aFileName;
    if (aFileName.isEmpty() || !QFileInfo::exists(fileName))
        return 0;
    const std::optional<QByteArray> data = ReadWholeFile(fileName);
    if (!data)
        return -24;
    int applied = 0;
    return LoadOldDocument(*data, aTypeID, aTypeName, applied);
}
