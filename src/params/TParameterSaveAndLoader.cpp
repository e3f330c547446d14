/*
 * Writes the parameters of a source holder as XML, CSV or plain text, and tells from a file's
 * extension or opening text which kind of reader it needs. WriteFileContent picks the writer for
 * the form; each writer walks the source items, takes those that ItemQualifiesForSave accepts,
 * gives up the save at the first value that cannot be written faithfully, and returns the number
 * written. The writers use the source holder without testing it, so it must be set before they
 * run. Loading has a separate temporary holder, which the object replaces with one of its own
 * whenever a borrowed one goes away.
 */
#include "params/TParameterSaveAndLoader.h"

#include "params/ParameterItemXml.h"
#include "params/TCRC_Generator.h"
#include "params/TParameterHolder.h"
#include "platform/NumberText.h"
#include "platform/SysUtils.h"

#include <QCoreApplication>

#include <QtEndian>

#include <cmath>

using parametercontener::TParamValueType;

namespace {

const QString RootName = QStringLiteral("Parameter_Settings_File");
const QString DataName = QStringLiteral("Parameters_Data");
const QString ModuleVersion = QStringLiteral("2.0.0.0");
const QString LineEnd = QStringLiteral("\r\n");

bool IsTextType(TParamValueType Type)
{
    return Type == TParamValueType::t_pvalue_string4 || Type == TParamValueType::t_pvalue_string;
}

QString NotWritableText(const TParameterItem* Item, const QString& Value)
{
    // The number is padded to two digits, so 7 shows as P07. Both texts go in through one arg
    // call, which keeps a "%1" inside the value from being taken for a placeholder.
    return QCoreApplication::translate(
        "TParameterSaveAndLoader", "Parameter P%1: the value \"%2\" cannot be saved so that it loads back as it is.")
        .arg(QString::number(Item->GetParameterNumberID()).rightJustified(2, u'0'), Value);
}

// Why Item's value cannot be written so that it reads back as it is: a number no single reading takes (NaN,
// an infinity) in every form, a line break in the line forms. Empty when it can.
QString SavedValueFault(const TParameterItem* Item, bool LineForm)
{
    // For text kinds only the line forms can fail. The XML writer passes false for LineForm, so a
    // text with line breaks is accepted there and refused for CSV and plain text.
    if (IsTextType(Item->GetValueType())) {
        const QString text = Item->GetValueInStr();
        const bool lineBreak = text.contains(u'\r') || text.contains(u'\n');
        return LineForm && lineBreak ? NotWritableText(Item, text) : QString();
    }
    if (!std::isfinite(Item->GetValue()))
        return NotWritableText(Item, GeneralFloatText(Item->GetValue(), u'.'));
    return QString();
}

// The value of a CSV or text line: single with two decimals (or, where two decimals would change it, in the
// general form), integer as an integer, text kinds their text.
QString LineValueText(const TParameterItem* Item, const TFormatSettings& Settings)
{
    switch (Item->GetValueType()) {
    case TParamValueType::t_pvalue_integer:
        // An integer parameter's value is cut to a whole number first. When TruncValue gives no
        // result, the line falls back on the floating form instead of losing the value.
        if (const std::optional<int64_t> whole = TruncValue(Item->GetValue()))
            return QString::number(*whole);
        return FloatToStr(Item->GetValue(), Settings);
    case TParamValueType::t_pvalue_string4:
    case TParamValueType::t_pvalue_string:
        return Item->GetValueInStr();
    default:
        break;
    }
    // The short form is kept only if it parses back to exactly the same value. 2.5 becomes "2.50"
    // and passes; 0.001 becomes "0.00", which reads back as 0, so the general form is used. The
    // exact comparison is intended, since a tolerance would let changed values through.
    const QString twoDecimals = Format(QStringLiteral("%f"), { static_cast<double>(Item->GetValue()) }, Settings);
    if (ParseParameterSingle(twoDecimals, Settings.DecimalSeparator) == Item->GetValue())
        return twoDecimals;
    return GeneralFloatText(Item->GetValue(), Settings.DecimalSeparator);
}

// A CSV field: quoted (quotes doubled) where it holds the list separator or a quote, or is empty, so that
// it reads back as one field as it is.
QString CsvField(const QString& Text, QChar Separator)
{
    // Line breaks need no test here, because SavedValueFault has already refused them for the line
    // forms.
    if (!Text.isEmpty() && !Text.contains(Separator) && !Text.contains(u'"'))
        return Text;
    QString quoted = Text;
    // The inner quotes are doubled before the outer pair is added, otherwise the outer ones would
    // be doubled too. For example, a"b becomes "a""b".
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace

TParameterSaveAndLoader::TParameterSaveAndLoader(TComponent* AOwner)
    : TSaveAndLoader(AOwner)
    , FCrcGenerator(MakeOwnedObject<TCRC_Generator>(this))
    , FParamSaveLoadSettingsClass(MakeOwnedObject<TParamSaveLoadSettingsClass>(this))
{
    // From here on there is a holder to load into, which TemporaryItems relies on.
    FTempParameterHolder.SetOwn(*this, MakeOwnedObject<TParameterHolder>(this));
}

TParameterSaveAndLoader::~TParameterSaveAndLoader()
{
    // Must come before the holder is cleared: Notification checks IsDestroying and would otherwise
    // make a new holder for an object that is going away.
    Destroying();
    FTempParameterHolder.Clear(this);
}

void TParameterSaveAndLoader::Notification(TComponent* AComponent, TOperation Operation)
{
    TSaveAndLoader::Notification(AComponent, Operation);
    if (Operation != TOperation::opRemove)
        return;
    // The source holder is only borrowed, so it is forgotten and not replaced. HasSaveSource then
    // answers false until another one is set.
    if (AComponent == FMentendoParametersHolder)
        FMentendoParametersHolder = nullptr;
    // Loading always needs a holder to read into: a borrowed one that goes away is replaced.
    if (FTempParameterHolder.Forget(AComponent) && !IsDestroying())
        FTempParameterHolder.SetOwn(*this, MakeOwnedObject<TParameterHolder>(this));
}

// Copies the settings into the object's own instance, so the caller keeps its object and the
// member pointer stays the same. Null and the own instance are ignored.
void TParameterSaveAndLoader::SetSaveAndLoadSettings(TParamSaveLoadSettingsClass* Value)
{
    if (Value && Value != FParamSaveLoadSettingsClass.get())
        FParamSaveLoadSettingsClass->Assign(Value);
}

void TParameterSaveAndLoader::SetSaveLoadParameterHolder(TParameterHolder* Value)
{
    ReplaceWatched(FMentendoParametersHolder, Value);
}

// Null does not leave the loader without a holder; it goes back to one of its own.
void TParameterSaveAndLoader::SetTemporaryParameterHolder(TParameterHolder* Value)
{
    if (Value)
        FTempParameterHolder.SetWatched(*this, Value);
    else
        FTempParameterHolder.SetOwn(*this, MakeOwnedObject<TParameterHolder>(this));
}

TParameterItems* TParameterSaveAndLoader::TemporaryItems()
{
    // The holder is used without a null test. The constructor, Notification and
    // SetTemporaryParameterHolder keep one in place for as long as the object is not being
    // destroyed.
    return FTempParameterHolder.Get()->GetParameters();
}

// --- Saving ---

bool TParameterSaveAndLoader::HasSaveSource() const
{
    return FMentendoParametersHolder != nullptr;
}

int32_t TParameterSaveAndLoader::SourceItemCount() const
{
    return FMentendoParametersHolder ? FMentendoParametersHolder->GetParameters()->Count() : 0;
}

bool TParameterSaveAndLoader::ItemQualifiesForSave(const TParameterItem* Item) const
{
    // An item the device gave no value for (its read refused, failed or never reached) holds no value to
    // write, whatever the mode takes.
    if (!Item->GetUsed() || Item->GetValueNotRead())
        return false;
    // The mode only narrows the choice further: even SL_All_param does not bring back an unused
    // item or one without a read value.
    switch (FParamSaveLoadSettingsClass->GetSavedModeSettings()) {
    case TParamSLSSet::SL_All_param:
        return true;
    case TParamSLSSet::SL_All_NotReadOnly_param:
        return !Item->GetReadOnlyParameter();
    case TParamSLSSet::SL_Checked_param:
        return Item->GetChecked();
    case TParamSLSSet::SL_Changed_param:
        return Item->GetValueChanged();
    case TParamSLSSet::SL_DownloadUploadSelected_param:
        return Item->GetCheckedForDownloadUpload();
    case TParamSLSSet::SL_SortedParamByGroupType_param:
        return FParamSaveLoadSettingsClass->GetSortedParamByGroupSettings().Contains(Item->GetParamGroup());
    }
    return false;
}

// Tells two cases apart: -1 means there is no source holder, 0 that there is one but none of its
// items qualifies. It uses the same test as the writers, so count and output agree as long as
// items and settings do not change in between.
int32_t TParameterSaveAndLoader::CountItemsToSave() const
{
    if (!FMentendoParametersHolder)
        return -1;
    const TParameterItems* items = FMentendoParametersHolder->GetParameters();
    int32_t count = 0;
    for (int i = 0; i < items->Count(); ++i)
        if (ItemQualifiesForSave(items->GetItem(i)))
            ++count;
    return count;
}

// The comparison is case sensitive, so the extension is expected in upper case with its dot.
// Anything else is left to the base class.
TSavedFajlTypes TParameterSaveAndLoader::SaveFormOfExtension(const QString& Extension) const
{
    if (Extension == QLatin1String(".TXT"))
        return TSavedFajlTypes::sft_TEXTFile;
    return TSaveAndLoader::SaveFormOfExtension(Extension);
}

// Counted goes into the header of the XML and text forms before their items are written; CSV has
// no place for it. Forms not named here are written as XML with the SysDefForm flag set.
int32_t TParameterSaveAndLoader::WriteFileContent(TSavedFajlTypes Form, int32_t Counted, QByteArray& Data)
{
    switch (Form) {
    case TSavedFajlTypes::sft_CSVFile:
        return SaveToCsvStream(Data);
    case TSavedFajlTypes::sft_TEXTFile:
        return SaveToTextStream(Counted, Data);
    case TSavedFajlTypes::sft_XMLFile:
        return SaveToXmlStream(false, Counted, Data);
    default:
        return SaveToXmlStream(true, Counted, Data);
    }
}

// Adds eight bytes per item to the running sum: the number, then the bits of the value, each as
// four bytes with the lowest first. Number 7 gives 07 00 00 00. The fixed byte order makes the sum
// the same on every machine. An item numbered -1 leaves the sum as it was.
uint32_t TParameterSaveAndLoader::FeedItemCRC(const TParameterItem* Item, uint32_t Running) const
{
    if (Item->GetParameterNumberID() == -1)
        return Running;
    char bytes[8];
    qToLittleEndian<int32_t>(Item->GetParameterNumberID(), bytes);
    qToLittleEndian<uint32_t>(Item->GetValueBits(), bytes + 4);
    return FCrcGenerator->ReCountCRC(bytes, sizeof bytes, Running);
}

int32_t TParameterSaveAndLoader::SaveToXmlStream(bool SysDefForm, int32_t Counted, QByteArray& Data)
{
    TXmlDocument document;
    // The header is written before the items and kept at hand, since the checksum can be filled in
    // only after the last of them.
    const TXmlNode header = WriteXmlFileHeader(document, RootName, SysDefForm, ModuleVersion, Counted, true);
    TXmlNode data = document.DocumentElement().AddChild(DataName);
    const QChar separator = WriteFormatSettings().DecimalSeparator;
    const TFieldTypes extras = FParamSaveLoadSettingsClass->GetSaveExtraFields();
    const TParameterItems* items = FMentendoParametersHolder->GetParameters();
    uint32_t crc = 0xFFFFFFFF;
    int32_t written = 0;
    for (int i = 0; i < items->Count(); ++i) {
        const TParameterItem* item = items->GetItem(i);
        if (ItemQualifiesForSave(item)) {
            // One unwritable value ends the whole save. Data has not been assigned yet, so the
            // caller's bytes are left as they were and the result is 0.
            if (const QString fault = SavedValueFault(item, false); !fault.isEmpty()) {
                RefuseSavedValue(fault);
                return 0;
            }
            TXmlNode node = data.AddChild(QStringLiteral("Item"));
            node.SetAttributeInt(QStringLiteral("ID"), item->GetParameterNumberID());
            if (extras.Contains(TFieldType::ftParameterNames))
                node.SetAttribute(QStringLiteral("Name"), item->GetName());
            if (extras.Contains(TFieldType::ftParameterDescriptor))
                node.SetAttribute(QStringLiteral("Description"), item->GetDescription());
            node.SetAttributeInt(QStringLiteral("Type"), static_cast<int32_t>(item->GetValueType()));
            node.SetAttribute(QStringLiteral("Value"), ParameterValueText(item, separator));
            if (extras.Contains(TFieldType::ftParameterUnit))
                node.SetAttribute(QStringLiteral("Unit"), item->GetValueUnitDim());
            if (extras.Contains(TFieldType::ftParameterUnitCode))
                node.SetAttributeInt(QStringLiteral("UnitCode"), item->GetValueUnitDimCode());
            crc = FeedItemCRC(item, crc);
            ++written;
        }
        // Reported for skipped items too, so that the progress runs up to the full item count
        // whatever the mode selects.
        DoSaveProgress(items->Count(), i + 1);
    }
    if (FParamSaveLoadSettingsClass->GetCRCCheckSumOn())
        SetXmlHeaderCRC(header, crc);
    Data = document.SaveToBytes();
    return written;
}

// DetectLoadFileKind recognises a CSV file by the first column title, so that text must stay the
// same in both places.
QString TParameterSaveAndLoader::CsvHeaderLine(QChar Separator)
{
    return QStringLiteral("Parameter Identification Number") + Separator + QStringLiteral("Parameter Type") + Separator
        + QStringLiteral("Parameter Value");
}

int32_t TParameterSaveAndLoader::SaveToCsvStream(QByteArray& Data)
{
    const TFormatSettings format = WriteFormatSettings();
    const QChar separator = GetLocalSettings()->GetListItemSeparator();
    const TParameterItems* items = FMentendoParametersHolder->GetParameters();
    QString text = CsvHeaderLine(separator) + LineEnd;
    int32_t written = 0;
    for (int i = 0; i < items->Count(); ++i) {
        const TParameterItem* item = items->GetItem(i);
        if (ItemQualifiesForSave(item)) {
            // Checked in the line form: every record is one line, and a break inside a text value
            // would split it in two.
            if (const QString fault = SavedValueFault(item, true); !fault.isEmpty()) {
                RefuseSavedValue(fault);
                return 0;
            }
            const QString value = LineValueText(item, format);
            // The number has at least two digits: 5 gives P05 and 123 gives P123. Only text values
            // pass through CsvField; numbers go out as LineValueText made them.
            text += Format(QStringLiteral("P%0.2d"), { item->GetParameterNumberID() }) + separator
                + QString::number(static_cast<int>(item->GetValueType())) + separator
                + (IsTextType(item->GetValueType()) ? CsvField(value, separator) : value) + LineEnd;
            ++written;
        }
        DoSaveProgress(items->Count(), i + 1);
    }
    Data = text.toUtf8();
    return written;
}

int32_t TParameterSaveAndLoader::SaveToTextStream(int32_t Counted, QByteArray& Data)
{
    const TFormatSettings format = WriteFormatSettings();
    const TDeviceIdentData* ident = GetDeviceInfo();
    const TParameterItems* items = FMentendoParametersHolder->GetParameters();
    // Without device data the type is 0 and the three texts below are empty, but their lines are
    // still written, so the header has the same layout either way.
    const int32_t typeID = ident ? ident->GetTypeID() : 0;
    QString text
        = QStringLiteral("[") + Format(QStringLiteral("TypeID=%d"), { typeID }) + QStringLiteral("]") + LineEnd;
    text += QStringLiteral("TAG=") + (ident ? ident->GetTag() : QString()) + LineEnd;
    text += QStringLiteral("DESCRIPTOR=") + (ident ? ident->GetDescriptor() : QString()) + LineEnd;
    text += QStringLiteral("MESSAGE=") + (ident ? ident->GetMessages() : QString()) + LineEnd;
    // This is the caller's count, written before the loop. It matches the lines that follow only
    // if the same items still qualify.
    text += QStringLiteral("RECORD_NUMBER=") + QString::number(Counted) + LineEnd;
    int32_t written = 0;
    for (int i = 0; i < items->Count(); ++i) {
        const TParameterItem* item = items->GetItem(i);
        if (ItemQualifiesForSave(item)) {
            if (const QString fault = SavedValueFault(item, true); !fault.isEmpty()) {
                RefuseSavedValue(fault);
                return 0;
            }
            // One line per item, for example P05_VALUE=2.50.
            text += Format(QStringLiteral("P%0.2d"), { item->GetParameterNumberID() }) + QStringLiteral("_VALUE=")
                + LineValueText(item, format) + LineEnd;
            ++written;
        }
        DoSaveProgress(items->Count(), i + 1);
    }
    Data = text.toUtf8();
    return written;
}

// --- Choosing the reader ---

TLoadedFajlTypes TParameterSaveAndLoader::DetectLoadFileKind(const QString& FileName, const QString& Head) const
{
    // A known extension decides alone and Head is not looked at. The content counts only when the
    // extension is missing or unknown.
    const QString extension = FileExtension(FileName);
    if (!extension.isEmpty()) {
        // Tested before the fixed extensions, so a default extension set to one of them takes
        // precedence over its usual meaning.
        if (extension.compare(FParamSaveLoadSettingsClass->GetDefaultFileExt(), Qt::CaseInsensitive) == 0)
            return TLoadedFajlTypes::lft_SysDefFile;
        const QString upper = extension.toUpper();
        if (upper == QLatin1String(".XML"))
            return TLoadedFajlTypes::lft_XMLFile;
        if (upper == QLatin1String(".CSV"))
            return TLoadedFajlTypes::lft_CSVFile;
        if (upper == QLatin1String(".TXT"))
            return TLoadedFajlTypes::lft_TEXTFile;
    }
    // "Parameter_Settings_File" also covers the root with the "Levra_" prefix.
    if (Head.contains(RootName))
        return Head.contains(QLatin1String("DeviceDatas")) ? TLoadedFajlTypes::lft_SysDefFile
                                                           : TLoadedFajlTypes::lft_XMLFile;
    if (Head.contains(QLatin1String("Parameter Identification Number")))
        return TLoadedFajlTypes::lft_CSVFile;
    // These are the marks SaveToTextStream puts at the top: the type in square brackets, then the
    // TAG line. All of them are required, since a bracket alone could occur in other files.
    if (Head.contains(u'[') && Head.contains(u']') && Head.contains(QLatin1String("TAG=")))
        return TLoadedFajlTypes::lft_TEXTFile;
    return TLoadedFajlTypes::lft_Unknown;
}
