// Readers of TParameterSaveAndLoader: the XML, CSV and text forms into the temporary holder.

#include "params/DeviceIdentLookups.h"
#include "params/ParamXml.h"
#include "params/ParameterItemXml.h"
#include "params/SettingsFileErrorTexts.h"
#include "params/SettingsFileLines.h"
#include "params/TParameterHolder.h"
#include "params/TParameterSaveAndLoader.h"
#include "platform/CheckedConvert.h"
#include "platform/NumberText.h"
#include "platform/SysUtils.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>

using parametercontener::TParamValueType;
using namespace SettingsFileError;

namespace {

const QString RootName = QStringLiteral("Parameter_Settings_File");
const QString DataName = QStringLiteral("Parameters_Data");
// Where the value lines of the text form start (the sixth line).
constexpr int FirstTextValueLine = 5;

// The value type a type code names; an empty code is the single, any other text that is no type code
// (a letter, a number beyond the four types) none: such an item would be read as a type the file never gave.
std::optional<TParamValueType> TypeOfCode(const QString& Text)
{
    if (Text.trimmed().isEmpty())
        return TParamValueType::t_pvalue_single;
    const std::optional<int32_t> code = ParseIntegerText(Text);
    if (!code || *code < 0 || *code >= parametercontener::ParamValueTypeCount)
        return std::nullopt;
    return static_cast<TParamValueType>(*code);
}

// Why an item's number cannot stand: none, a negative one (no parameter has it, and -1 is the number of
// an item without one), or one an earlier item of the file already gave (which value was meant is not
// for the reader to guess). Null when it can; Seen then holds it.
const char* ItemNumberFault(const std::optional<int32_t>& Number, QSet<int32_t>& Seen)
{
    if (!Number || *Number < 0)
        return QT_TRANSLATE_NOOP("TParameterSaveAndLoader", "names no parameter");
    if (Seen.contains(*Number))
        return QT_TRANSLATE_NOOP("TParameterSaveAndLoader", "lists a parameter a second time");
    Seen.insert(*Number);
    return nullptr;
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

const QString TextHeaderKeys[] = { QStringLiteral("TAG="), QStringLiteral("DESCRIPTOR="), QStringLiteral("MESSAGE="),
    QStringLiteral("RECORD_NUMBER=") };

// Where the value lines of the text form start: after the type line and the key lines that follow it, at
// the latest at the sixth line. A file without one of the keys (no RECORD_NUMBER, say) has its first value
// in the fifth line or before; that line is an item, not a part of the header.
int FirstTextValueLineOf(const QStringList& Head)
{
    int first = 1;
    const auto isKeyLine = [](const QString& Line) {
        return std::any_of(std::begin(TextHeaderKeys), std::end(TextHeaderKeys),
            [&](const QString& Key) { return Line.trimmed().startsWith(Key); });
    };
    while (first < FirstTextValueLine && first < Head.size() && isKeyLine(Head[first]))
        ++first;
    // A line among the header's that is neither a key nor a value line stays a header line, as ever.
    if (first < FirstTextValueLine && first < Head.size() && !Head[first].contains(QLatin1String("_VALUE")))
        return FirstTextValueLine;
    return first;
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
// doubled quotes ("" for "). Lines of older files, which never quote, split as before. nullopt for a line
// no writer makes: a quote left open (a line break inside quotes splits its item over two lines) or text
// after a field's closing quote.
std::optional<QList<TCsvField>> SplitCsvLine(const QString& Line, QChar Separator)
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
        } else if (field.Quoted) {
            return std::nullopt;
        } else {
            field.Text += c;
        }
    }
    if (inQuotes)
        return std::nullopt;
    fields << field;
    return fields;
}

QString ReaderTr(const char* Text)
{
    return QCoreApplication::translate("TParameterSaveAndLoader", Text);
}

// Why a line of a line form is refused: its number in the file and the line as written (its start, when long).
QString LineFault(int32_t LineNumber, const QString& Line, const char* Why)
{
    return ReaderTr("Line %1 (\"%2\"): %3.").arg(QString::number(LineNumber), SettingsFileQuote(Line), ReaderTr(Why));
}

// The separator a CSV form's first line joins the three field names with, when it is that line; nullopt for
// any other line.
std::optional<QChar> CsvHeaderSeparator(const QString& First)
{
    const qsizetype at = QStringLiteral("Parameter Identification Number").size();
    if (First.size() <= at)
        return std::nullopt;
    const QChar separator = First[at];
    if (First != TParameterSaveAndLoader::CsvHeaderLine(separator))
        return std::nullopt;
    return separator;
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
    // An integer parameter's fraction is kept as read: the check refuses it rather than the reader cutting
    // it off to a value the file did not hold.
    if (IsTextType(Type))
        item->SetValueInStr(Text);
    else
        item->SetValue(Value);
    item->ValueChangeOK();
    item->EndUpdate();
    return item;
}

int32_t TParameterSaveAndLoader::RefuseItem(const QString& Reason)
{
    // As the item counts would have it had the element or line been passed over: not every item was read.
    SetLastErrorCodeATLoad(ItemCountMismatch);
    return RefuseRead(Reason);
}

int32_t TParameterSaveAndLoader::RefuseRead(const QString& Reason)
{
    TemporaryItems()->Clear();
    FUnitCarried.clear();
    FWrittenText.clear();
    SetLastLoadErrorText(Reason);
    DoLoadCompleted(0);
    return 0;
}

TParameterItem* TParameterSaveAndLoader::AddUnreadableItem(
    int32_t Number, TParamValueType Type, TParamItemBesorolasType Group, const QString& Written)
{
    // No number stands for a value that does not read: the item holds NaN, which no check accepts, so it
    // waits in the editor for the user's value instead of reaching the device as 0 or being left out.
    TParameterItem* item = AddLoadedItem(Number, IsTextType(Type) ? TParamValueType::t_pvalue_single : Type,
        std::numeric_limits<float>::quiet_NaN(), QString(), Group);
    item->SetUnusableValueText(Written);
    return item;
}

int32_t TParameterSaveAndLoader::FinishLoad(int32_t Added, bool CountsHeld)
{
    // A load that reports its own failure (a count that does not hold, named by the count check) applies
    // nothing: the items it did read may be any part of the set.
    if (!CountsHeld)
        return RefuseRead(Added > 0 ? LastLoadErrorText() : QString());
    const int32_t applied = MatchAndApply();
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
    QSet<int32_t> seen;
    for (const TXmlNode& node : header.Data.Children()) {
        TParamItemValueXml value;
        const bool read = ReadItemValueXml(node, separator, value);
        // An element that is no item (another name, an ID or Type that does not read, no Value) refuses the
        // file, named; a value that is no number a single holds only fails its item's check.
        if (!read && value.ValueFault.isEmpty())
            return RefuseItem(ReaderTr("Item %1 cannot be read: %2").arg(parsed + 1).arg(ParamXml::ElementText(node)));
        // Without an ID the item's number is -1: it names no parameter either.
        const char* fault = ItemNumberFault(value.ID, seen);
        if (!fault && !TypeOfCode(node.Attribute(QStringLiteral("Type"))))
            fault = QT_TRANSLATE_NOOP("TParameterSaveAndLoader", "no value type");
        if (fault)
            return RefuseItem(ReaderTr("Item %1 (%2): %3.")
                                  .arg(QString::number(parsed + 1), ParamXml::ElementText(node), ReaderTr(fault)));
        TParameterItem* item = read
            ? AddLoadedItem(value.ID, value.Type, value.Value, value.Text, value.Group)
            : AddUnreadableItem(value.ID, value.Type, value.Group, node.Attribute(QStringLiteral("Value")));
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
        DoLoadProgress(header.RecordNumber, parsed);
    }
    const bool held = CheckLoadedItemCounts(parsed, parsed, header.RecordNumber, crcOn, ~crc, header.StoredCRC);
    return FinishLoad(parsed, held);
}

int32_t TParameterSaveAndLoader::LoadFromCsvStream(const QByteArray& Data)
{
    FUnitCarried.clear();
    FWrittenText.clear();
    FLoadCheckCode = None;
    TSettingsFileLines lines(Data);
    const QChar listSeparator = GetLocalSettings()->GetListItemSeparator();
    QString first;
    if (!lines.Next(first) || first != CsvHeaderLine(listSeparator)) {
        // The right header with another separator: a file written where the list separator differs.
        if (const std::optional<QChar> used = CsvHeaderSeparator(first); used && *used != listSeparator)
            SetLastLoadErrorText(ReaderTr("The file separates its fields with \"%1\"; this computer's list separator "
                                          "is \"%2\", and the file must use it.")
                                     .arg(*used)
                                     .arg(listSeparator));
        SetLastErrorCodeATLoad(lines.IsEmpty() ? FileMissing : BadFirstLine);
        DoLoadCompleted(0);
        return 0;
    }
    const TFormatSettings format = WriteFormatSettings();
    TemporaryItems()->Clear();
    const int32_t lineCount = lines.Count();
    DoLoadProgress(lineCount, 0);
    int32_t parsed = 0;
    QSet<int32_t> seen;
    QString line;
    for (int32_t i = 1; lines.Next(line); ++i) {
        // Blank lines (a file's last line end) hold no item; any other line must be one, as written.
        if (line.trimmed().isEmpty())
            continue;
        const std::optional<QList<TCsvField>> fields = SplitCsvLine(line, listSeparator);
        if (!fields)
            return RefuseItem(LineFault(i + 1, line, "an open quote or text after a closing quote"));
        if (fields->size() != 3)
            return RefuseItem(LineFault(i + 1, line, "not the three fields of an item"));
        const QString& first = fields->first().Text;
        const qsizetype p = first.indexOf(u'P');
        const std::optional<int32_t> number = p >= 0 ? ParseIntegerText(first.mid(p + 1)) : std::optional<int32_t>();
        if (const char* fault = ItemNumberFault(number, seen))
            return RefuseItem(LineFault(i + 1, line, fault));
        const std::optional<TParamValueType> code = TypeOfCode((*fields)[1].Text);
        if (!code)
            return RefuseItem(LineFault(i + 1, line, "no value type"));
        const TParamValueType type = *code;
        const QString& text = (*fields)[2].Text;
        // A text parameter keeps its text as written, even when it reads as a number; a numeric one takes only
        // the number (its text is made from the value), which must be one a single holds, or its check fails.
        const std::optional<float> value = ParseParameterSingle(text, format.DecimalSeparator);
        if (!value && !IsTextType(type))
            AddUnreadableItem(*number, type, TParamItemBesorolasType::pt_NotDefined, text);
        else
            AddLoadedItem(*number, type, value.value_or(0.0f), text, TParamItemBesorolasType::pt_NotDefined);
        ++parsed;
        DoLoadProgress(lineCount, i);
    }
    const bool held = CheckLoadedItemCountsWithoutRecordCount(parsed, parsed);
    return FinishLoad(parsed, held);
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
    RecordNumber = -1;
    if (records) {
        const std::optional<int32_t> count = ReadRecordCount(*records);
        if (!count)
            return false;
        RecordNumber = *count;
    }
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
        // A file cut short is named so, whatever its first lines hold: they may be a whole header.
        if (lines.Count() < 5)
            SetLastLoadErrorText(
                ReaderTr("Too few lines: the text form of a parameter set has at least five (its header), this "
                         "file %1.")
                    .arg(lines.Count()));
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
    QSet<int32_t> seen;
    const int firstValue = FirstTextValueLineOf(head);
    QStringList values = head.mid(firstValue);
    for (int32_t lineNumber = firstValue + 1; !values.isEmpty() || lines.Next(line); ++lineNumber) {
        if (!values.isEmpty())
            line = values.takeFirst();
        if (line.trimmed().isEmpty())
            continue;
        const qsizetype valueKey = line.indexOf(QLatin1String("_VALUE"));
        const qsizetype p = line.indexOf(u'P');
        const qsizetype equals = valueKey >= 0 ? line.indexOf(u'=', valueKey) : -1;
        // A line must name its own parameter ("P", its number, "_VALUE") and give its value after "="; any
        // other line is refused, named with what it lacks (a line without "=" gives no value, whichever
        // parameter it names).
        const std::optional<int32_t> number = valueKey >= 0 && p >= 0 && p < valueKey
            ? ParseIntegerText(line.mid(p + 1, valueKey - p - 1))
            : std::nullopt;
        if (number && *number >= 0 && equals < 0)
            return RefuseItem(LineFault(lineNumber, line, "gives no value (no \"=\" after \"_VALUE\")"));
        if (const char* fault = ItemNumberFault(number, seen))
            return RefuseItem(LineFault(lineNumber, line, fault));
        const QString text = line.mid(equals + 1);
        const std::optional<double> value = ParseFloatText(text, format.DecimalSeparator);
        const std::optional<float> single = ParseParameterSingle(text, format.DecimalSeparator);
        // The form does not say an item's type: a text item whose text reads as a number keeps its text
        // as written for a text parameter of the device.
        FWrittenText.insert(*number, text);
        // A number no single holds (ParseParameterSingle) fails its item's check; a text that is no number is
        // a text item, which a numeric parameter refuses.
        if (value && !single)
            AddUnreadableItem(*number, TParamValueType::t_pvalue_single, TParamItemBesorolasType::pt_Normal, text);
        else if (single)
            AddLoadedItem(
                *number, TParamValueType::t_pvalue_single, *single, QString(), TParamItemBesorolasType::pt_Normal);
        else
            AddLoadedItem(*number,
                text.size() < 5 ? TParamValueType::t_pvalue_string4 : TParamValueType::t_pvalue_string, 0.0f, text,
                TParamItemBesorolasType::pt_Normal);
        ++parsed;
        DoLoadProgress(recordNumber, parsed);
    }
    const bool held = CheckLoadedItemCounts(parsed, parsed, recordNumber, false, 0, 0);
    return FinishLoad(parsed, held);
}
