// Readers of TParameterSaveAndLoader: the XML, CSV and text forms into the temporary holder.

#include "params/DeviceIdentLookups.h"
#include "params/ParameterItemXml.h"
#include "params/SettingsFileLines.h"
#include "params/TParameterHolder.h"
#include "params/TParameterSaveAndLoader.h"
#include "platform/CheckedConvert.h"
#include "platform/NumberText.h"
#include "platform/SysUtils.h"

using parametercontener::TParamValueType;
using namespace SettingsFileError;

namespace {

const QString RootName = QStringLiteral("Parameter_Settings_File");
const QString DataName = QStringLiteral("Parameters_Data");
// Where the value lines of the text form start (the sixth line).
constexpr int FirstTextValueLine = 5;

TParamValueType TypeOfCode(const QString& Text)
{
    const std::optional<int32_t> code = ParseIntegerText(Text);
    if (!code || *code < 0 || *code >= parametercontener::ParamValueTypeCount)
        return TParamValueType::t_pvalue_single;
    return static_cast<TParamValueType>(*code);
}

bool IsTextType(TParamValueType Type)
{
    return Type == TParamValueType::t_pvalue_string4 || Type == TParamValueType::t_pvalue_string;
}

// A header refused only because the SysDef form lacks its DeviceDatas element: the reader then still
// reports its completion.
bool OnlyDeviceDatasMissing(const QByteArray& Data)
{
    TXmlDocument document;
    if (!document.LoadFromBytes(Data))
        return false;
    const TXmlNode header = document.DocumentElement().Child(QStringLiteral("Header"));
    return !header.IsNull() && header.Child(QStringLiteral("DeviceDatas")).IsNull();
}

// The text after Key in the first of Lines[1..5] that holds it.
std::optional<QString> TextHeaderValue(const QStringList& Lines, const QString& Key)
{
    for (int i = 1; i <= 5 && i < Lines.size(); ++i) {
        const qsizetype at = Lines[i].indexOf(Key);
        if (at >= 0)
            return Lines[i].mid(at + Key.size());
    }
    return std::nullopt;
}

struct TCsvField {
    QString Text;
    bool Quoted = false;
};

// The fields of a CSV line: split at Separator, where a field in double quotes may hold the separator and
// doubled quotes ("" for "). Lines of older files, which never quote, split as before.
QList<TCsvField> SplitCsvLine(const QString& Line, QChar Separator)
{
    QList<TCsvField> fields;
    TCsvField field;
    bool inQuotes = false;
    for (qsizetype i = 0; i < Line.size(); ++i) {
        const QChar c = Line[i];
        if (inQuotes) {
            if (c != u'"')
                field.Text += c;
            else if (i + 1 < Line.size() && Line[i + 1] == u'"')
                field.Text += Line[++i];
            else
                inQuotes = false;
        } else if (c == u'"' && field.Text.isEmpty() && !field.Quoted) {
            inQuotes = field.Quoted = true;
        } else if (c == Separator) {
            fields << field;
            field = {};
        } else {
            field.Text += c;
        }
    }
    fields << field;
    return fields;
}

} // namespace

TParameterItem* TParameterSaveAndLoader::AddLoadedItem(
    int32_t Number, TParamValueType Type, float Value, const QString& Text, TParamItemBesorolasType Group)
{
    TParameterItem* item = TemporaryItems()->AddUsed();
    item->BeginUpdate();
    item->SetParameterNumberID(Number);
    item->SetParamGroup(Group);
    item->SetValueType(Type);
    if (IsTextType(Type)) {
        item->SetValueInStr(Text);
    } else if (Type == TParamValueType::t_pvalue_integer) {
        const std::optional<int64_t> whole = TruncValue(Value);
        item->SetValue(whole ? static_cast<float>(*whole) : Value);
    } else {
        item->SetValue(Value);
    }
    item->ValueChangeOK();
    item->EndUpdate();
    return item;
}

int32_t TParameterSaveAndLoader::RefuseLoad(const QString& Reason)
{
    TemporaryItems()->Clear();
    FUnitCarried.clear();
    FWrittenText.clear();
    RefuseLoadedValue(Reason);
    DoLoadCompleted(0);
    return 0;
}

int32_t TParameterSaveAndLoader::FinishLoad(int32_t Added)
{
    const int32_t applied = Added > 0 ? MatchAndApply() : 0;
    DoLoadCompleted(applied);
    return applied;
}

int32_t TParameterSaveAndLoader::LoadFromXmlStream(bool SysDefForm, const QByteArray& Data)
{
    FUnitCarried.clear();
    FWrittenText.clear();
    FLoadCheckCode = None;
    TXmlDocument document;
    TSettingsFileHeader header;
    if (!ReadXmlFileHeader(document, Data, RootName, DataName, SysDefForm, true, header)) {
        if (LastErrorCodeATLoad() != BadHeader || (SysDefForm && OnlyDeviceDatasMissing(Data)))
            DoLoadCompleted(0);
        return 0;
    }
    TemporaryItems()->Clear();
    DoLoadProgress(header.RecordNumber, 0);
    const QChar separator = header.FileSettings.DecimalSeparator;
    const bool crcOn = FParamSaveLoadSettingsClass->GetCRCCheckSumOn();
    uint32_t crc = 0xFFFFFFFF;
    int32_t parsed = 0;
    for (const TXmlNode& node : header.Data.Children()) {
        TParamItemValueXml value;
        const bool read = ReadItemValueXml(node, separator, value);
        // A value no single holds would reach the device as NaN, an infinity or 0: the file is refused.
        if (!value.ValueFault.isEmpty())
            return RefuseLoad(value.ValueFault);
        if (read) {
            TParameterItem* item = AddLoadedItem(value.ID, value.Type, value.Value, value.Text, value.Group);
            item->SetSecurityLevel(value.SecurityLevel);
            // A unit the file carries (the optional Unit and UnitCode attributes) is applied with the value.
            if (node.HasAttribute(QStringLiteral("Unit")) || node.HasAttribute(QStringLiteral("UnitCode"))) {
                item->SetValueUnitDim(node.Attribute(QStringLiteral("Unit")));
                const int32_t code = node.AttributeInt(QStringLiteral("UnitCode"), 0);
                item->SetValueUnitDimCode(code >= 0 && code <= 255 ? static_cast<uint8_t>(code) : 0);
                FUnitCarried.insert(value.ID);
            }
            if (crcOn)
                crc = FeedItemCRC(item, crc);
            ++parsed;
        }
        DoLoadProgress(header.RecordNumber, parsed);
    }
    CheckLoadedItemCounts(parsed, parsed, header.RecordNumber, crcOn, ~crc, header.StoredCRC);
    return FinishLoad(parsed);
}

int32_t TParameterSaveAndLoader::LoadFromCsvStream(const QByteArray& Data)
{
    FUnitCarried.clear();
    FWrittenText.clear();
    FLoadCheckCode = None;
    TSettingsFileLines lines(Data);
    QString first;
    if (!lines.Next(first) || first != CsvHeaderLine()) {
        SetLastErrorCodeATLoad(lines.IsEmpty() ? FileMissing : BadFirstLine);
        DoLoadCompleted(0);
        return 0;
    }
    const TFormatSettings format = WriteFormatSettings();
    const QChar listSeparator = GetLocalSettings()->GetListItemSeparator();
    TemporaryItems()->Clear();
    const int32_t lineCount = lines.Count();
    DoLoadProgress(lineCount, 0);
    int32_t parsed = 0;
    QString line;
    for (int32_t i = 1; lines.Next(line); ++i) {
        const QList<TCsvField> fields = SplitCsvLine(line, listSeparator);
        const QString& first = fields.first().Text;
        const qsizetype p = first.indexOf(u'P');
        const std::optional<int32_t> number = p >= 0 ? ParseIntegerText(first.mid(p + 1)) : std::optional<int32_t>();
        // A line without a value is no item; a quoted empty value is an empty text.
        if (number && fields.size() >= 3 && (!fields[2].Text.isEmpty() || fields[2].Quoted)) {
            const TParamValueType type = TypeOfCode(fields[1].Text);
            const QString& text = fields[2].Text;
            // A text parameter keeps its text as written, even when it reads as a number; a numeric one takes
            // only the number (its text is made from the value), which must be one a single holds.
            const std::optional<float> value = ParseParameterSingle(text, format.DecimalSeparator);
            if (!value && !IsTextType(type))
                return RefuseLoad(UnusableParameterValueText(*number, text));
            AddLoadedItem(*number, type, value.value_or(0.0f), text, TParamItemBesorolasType::pt_NotDefined);
            ++parsed;
        }
        DoLoadProgress(lineCount, i);
    }
    CheckLoadedItemCountsWithoutRecordCount(parsed, parsed);
    return FinishLoad(parsed);
}

bool TParameterSaveAndLoader::ReadTextHeader(const QStringList& Lines, int32_t& RecordNumber)
{
    const QString& first = Lines.first();
    const qsizetype open = first.indexOf(u'[');
    const qsizetype close = first.indexOf(u']');
    const bool brackets = open >= 0 && close > open;
    const QString typeInfo = brackets ? first.mid(open + 1, close - open - 1) : QString();
    const std::optional<QString> tag = TextHeaderValue(Lines, QStringLiteral("TAG="));
    const std::optional<QString> descriptor = TextHeaderValue(Lines, QStringLiteral("DESCRIPTOR="));
    const std::optional<QString> message = TextHeaderValue(Lines, QStringLiteral("MESSAGE="));
    const std::optional<QString> records = TextHeaderValue(Lines, QStringLiteral("RECORD_NUMBER="));
    if (!brackets && !tag && !descriptor && !message && !records)
        return false;
    RecordNumber = records ? ParseIntegerText(*records).value_or(-1) : -1;
    ResetLoadedDeviceInfo();
    TDeviceIdentData* ident = GetLoadedDeviceInfo();
    uint16_t typeID = 0;
    const qsizetype typeAt = typeInfo.indexOf(QLatin1String("TypeID="));
    if (typeAt >= 0) {
        const std::optional<int32_t> parsed = ParseIntegerText(typeInfo.mid(typeAt + 7));
        if (parsed && *parsed >= 0 && *parsed <= 0xFFFF)
            typeID = static_cast<uint16_t>(*parsed);
    }
    ident->SetFactoryID(MakerManufacturerID);
    ident->SetFactoryName(GetHARTManufacturerName(MakerManufacturerID, typeID));
    ident->SetTypeID(typeID);
    ident->SetTypeName(typeInfo);
    ident->SetTag(tag.value_or(QString()));
    ident->SetDescriptor(descriptor.value_or(QString()));
    ident->SetMessages(message.value_or(QString()));
    return true;
}

int32_t TParameterSaveAndLoader::LoadFromTextStream(const QByteArray& Data)
{
    FUnitCarried.clear();
    FWrittenText.clear();
    FLoadCheckCode = None;
    TSettingsFileLines lines(Data);
    // The header lines (the last of which may already hold a value); the rest is taken one at a time.
    QStringList head;
    QString line;
    while (head.size() <= FirstTextValueLine && lines.Next(line))
        head << line;
    int32_t recordNumber = -1;
    if (lines.Count() < 5 || !ReadTextHeader(head, recordNumber)) {
        SetLastErrorCodeATLoad(BadFirstLine);
        DoLoadCompleted(0);
        return 0;
    }
    DoLoadedDeviceInfo();
    if (GetMonitoringDeviceInfoIsMatchOn() && !CheckLoadedDeviceInfoMatch(GetLoadedDeviceInfo())
        && !DoLoadedDeviceInfoMismatch()) {
        SetLastErrorCodeATLoad(DeviceMismatch);
        DoLoadCompleted(0);
        return 0;
    }
    const TFormatSettings format = WriteFormatSettings();
    TemporaryItems()->Clear();
    DoLoadProgress(recordNumber, 0);
    int32_t parsed = 0;
    QStringList values = head.mid(FirstTextValueLine);
    while (!values.isEmpty() || lines.Next(line)) {
        if (!values.isEmpty())
            line = values.takeFirst();
        const qsizetype valueKey = line.indexOf(QLatin1String("_VALUE"));
        const qsizetype p = line.indexOf(u'P');
        const qsizetype equals = valueKey >= 0 ? line.indexOf(u'=', valueKey) : -1;
        // A line must name its own parameter: without "P" before "_VALUE" it is skipped.
        if (valueKey < 0 || p < 0 || p > valueKey || equals < 0)
            continue;
        const std::optional<int32_t> number = ParseIntegerText(line.mid(p + 1, valueKey - p - 1));
        if (!number)
            continue;
        const QString text = line.mid(equals + 1);
        const std::optional<double> value = ParseFloatText(text, format.DecimalSeparator);
        // A number no single holds would reach the device as NaN, an infinity or 0: the file is refused.
        if (value && !CheckedSingle(*value))
            return RefuseLoad(UnusableParameterValueText(*number, text));
        // The form does not say an item's type: a text item whose text reads as a number keeps its text
        // as written for a text parameter of the device.
        FWrittenText.insert(*number, text);
        if (value)
            AddLoadedItem(*number, TParamValueType::t_pvalue_single, static_cast<float>(*value), QString(),
                TParamItemBesorolasType::pt_Normal);
        else
            AddLoadedItem(*number,
                text.size() < 5 ? TParamValueType::t_pvalue_string4 : TParamValueType::t_pvalue_string, 0.0f, text,
                TParamItemBesorolasType::pt_Normal);
        ++parsed;
        DoLoadProgress(recordNumber, parsed);
    }
    CheckLoadedItemCounts(parsed, parsed, recordNumber, false, 0, 0);
    return FinishLoad(parsed);
}
