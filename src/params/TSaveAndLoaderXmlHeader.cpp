// The shared XML header of the settings files: writing and reading.

#include "params/TSaveAndLoader.h"

#include "params/TCRC_Generator.h"

#include "platform/Clock.h"
#include "platform/SysUtils.h"

#include <array>

using namespace SettingsFileError;

namespace {

// Element and attribute names of the header's device data. FileNameCode and Short_Address belong to the
// table but no format writes them.
enum class TDeviceDatasName {
    DeviceDatas,
    FactoryInfo,
    FactoryID,
    FactoryName,
    TypeInfo,
    TypeID,
    TypeName,
    SerialNumber,
    DevID,
    Tag,
    Descriptor,
    Messages,
    Date,
    FwInfoData,
    MainC,
    Sub01C,
    Sub02C,
    Sub03C,
    Sub04C,
    FileNameCode,
    Short_Address,
};

// NameOf indexes this table with the enumerator's value, so both lists must keep the same order
// and length: FactoryID is 2 and picks the third string. One name too many does not compile, but
// one too few leaves a null pointer at the end.
constexpr std::array<const char*, 21> DeviceDatasNames { {
    "DeviceDatas",
    "FactoryInfo",
    "FactoryID",
    "FactoryName",
    "TypeInfo",
    "TypeID",
    "TypeName",
    "SerialNumber",
    "DevID",
    "Tag",
    "Descriptor",
    "Messages",
    "Date",
    "FwInfoData",
    "MainC",
    "Sub01C",
    "Sub02C",
    "Sub03C",
    "Sub04C",
    "FileNameCode",
    "Short_Address",
} };

QString NameOf(TDeviceDatasName Name)
{
    return QString::fromLatin1(DeviceDatasNames[static_cast<size_t>(Name)]);
}

const QString HeaderElement = QStringLiteral("Header");
const QString TitleElement = QStringLiteral("Title");
const QString VersionElement = QStringLiteral("Version");
const QString ModuleVersionElement = QStringLiteral("ModuleVersion");
const QString CreationElement = QStringLiteral("Creation");
const QString CreationDateAttr = QStringLiteral("Date");
const QString CreationTimeAttr = QStringLiteral("Time");
const QString RecordNumberElement = QStringLiteral("Record_Number");
const QString CRCChecksumElement = QStringLiteral("CRC_Checksum");
const QString RootPrefix = QStringLiteral("Levra_");
// Files of this version may lack ModuleVersion and LocalSettings.
const QString OldFileVersion = QStringLiteral("2.0.0.0");

// MinorDigits is a minimum width filled with zeros: versions 1, 2 and 3 (SpecVer, MajorVer,
// MinorVer) give "1:2.03" with two digits and "1:2.3" with one, while a minor version of 12 is
// written in full either way.
QString FirmwareText(const TDevInfoFwVersionType& Version, int MinorDigits)
{
    return QStringLiteral("%1:%2.%3")
        .arg(Version.SpecVer)
        .arg(Version.MajorVer)
        .arg(Version.MinorVer, MinorDigits, 10, QLatin1Char('0'));
}

void WriteFirmware(const TDevInfoDevStaticControllersFwVersionsType& Fw, TXmlNode DeviceDatas)
{
    const TDevInfoFwVersionType& main = Fw.MainCFwVer;
    // An all-zero main version counts as no firmware data, and then the sub controllers are left
    // out too, even those marked as used.
    if (main.MajorVer == 0 && main.MinorVer == 0 && main.SpecVer == 0)
        return;
    TXmlNode element = DeviceDatas.AddChild(NameOf(TDeviceDatasName::FwInfoData));
    element.SetAttribute(NameOf(TDeviceDatasName::MainC), FirmwareText(main, 2));
    const std::array<std::pair<bool, const TDevInfoFwVersionType*>, 4> subs { {
        { Fw.SubC01Used, &Fw.SubC01FwVer },
        { Fw.SubC02Used, &Fw.SubC02FwVer },
        { Fw.SubC03Used, &Fw.SubC03FwVer },
        { Fw.SubC04Used, &Fw.SubC04FwVer },
    } };
    const std::array<TDeviceDatasName, 4> names { TDeviceDatasName::Sub01C, TDeviceDatasName::Sub02C,
        TDeviceDatasName::Sub03C, TDeviceDatasName::Sub04C };
    for (size_t i = 0; i < subs.size(); ++i)
        if (subs[i].first)
            element.SetAttribute(NameOf(names[i]), FirmwareText(*subs[i].second, 1));
}

// A text that is there and not empty.
bool HasText(const QString& Text)
{
    return !Text.isEmpty();
}

// Parses into 32 bits first and checks the range before narrowing, so that 65536 or -1 gives no
// value instead of wrapping to 0 or 65535.
std::optional<uint16_t> WordOf(const QString& Text)
{
    int32_t value = 0;
    if (!TryStrToInt(Text, value) || value < 0 || value > 0xFFFF)
        return std::nullopt;
    return static_cast<uint16_t>(value);
}

} // namespace

// --- Writing ---

TXmlNode TSaveAndLoader::WriteXmlFileHeader(TXmlDocument& Doc, const QString& RootName, bool SysDefForm,
    const QString& ModuleVersion, int32_t RecordNumber, bool WithDevIDAndFirmware) const
{
    const TDeviceFajlSaveLoadSettings* settings = GetSaveAndLoadSettings();
    // The creation date is written with the separators the file declares, so that its reader, which uses
    // those, can always parse it.
    const TFormatSettings format = WriteFormatSettings();
    TXmlNode header = Doc.CreateDocumentElement(RootName).AddChild(HeaderElement);
    header.AddChild(TitleElement).SetText(settings->GetTitle());
    // Without this element the reader gets an empty version, which is not OldFileVersion, so
    // ModuleVersion and the local settings are then mandatory.
    if (settings->GetVersionNumberIncludeOn())
        header.AddChild(VersionElement).SetText(settings->GetVersionNumber());
    header.AddChild(ModuleVersionElement).SetText(ModuleVersion);
    TMyLocalSettingsInfo::GetValuesInXmlNode(GetLocalSettings(), header);
    TXmlNode creation = header.AddChild(CreationElement);
    // Read once for both attributes: two readings around midnight could join the old date to the
    // new time.
    const TDateTime now = Now();
    creation.SetAttribute(CreationDateAttr, FormatDateTime(GetLocalSettings()->GetDateFormat(), now, format));
    creation.SetAttribute(CreationTimeAttr, FormatDateTime(GetLocalSettings()->GetTimeFormat(), now, format));
    if (SysDefForm)
        WriteDeviceDatas(header, WithDevIDAndFirmware, format);
    header.AddChild(RecordNumberElement).SetText(QString::number(RecordNumber));
    // Left without text here; SetXmlHeaderCRC sets it in a later call, when the CRC is known.
    header.AddChild(CRCChecksumElement);
    return header;
}

void TSaveAndLoader::WriteDeviceDatas(TXmlNode Header, bool WithDevIDAndFirmware, const TFormatSettings& Settings) const
{
    // The element is added before the test for a device, because ReadXmlFileHeader with SysDefForm
    // refuses a header that lacks it. With no device it stays empty, and reading it back sets no
    // device field.
    TXmlNode datas = Header.AddChild(NameOf(TDeviceDatasName::DeviceDatas));
    const TDeviceIdentData* ident = GetDeviceInfo();
    if (!ident)
        return;
    TXmlNode factory = datas.AddChild(NameOf(TDeviceDatasName::FactoryInfo));
    factory.SetAttribute(NameOf(TDeviceDatasName::FactoryID), QString::number(ident->GetFactoryID()));
    factory.SetAttribute(NameOf(TDeviceDatasName::FactoryName), ident->GetFactoryName());
    TXmlNode type = datas.AddChild(NameOf(TDeviceDatasName::TypeInfo));
    type.SetAttribute(NameOf(TDeviceDatasName::TypeID), QString::number(ident->GetTypeID()));
    type.SetAttribute(NameOf(TDeviceDatasName::TypeName), ident->GetTypeName());
    datas.AddChild(NameOf(TDeviceDatasName::SerialNumber)).SetText(ident->GetSerialNumber());
    if (WithDevIDAndFirmware)
        datas.AddChild(NameOf(TDeviceDatasName::DevID)).SetText(QString::number(ident->GetDevID()));
    datas.AddChild(NameOf(TDeviceDatasName::Tag)).SetText(ident->GetTag());
    datas.AddChild(NameOf(TDeviceDatasName::Descriptor)).SetText(ident->GetDescriptor());
    datas.AddChild(NameOf(TDeviceDatasName::Messages)).SetText(ident->GetMessages());
    datas.AddChild(NameOf(TDeviceDatasName::Date))
        .SetText(FormatDateTime(GetLocalSettings()->GetDateFormat(), ident->GetDate(), Settings));
    if (WithDevIDAndFirmware)
        WriteFirmware(ident->GetDevFwInfo(), datas);
}

void TSaveAndLoader::SetXmlHeaderCRC(TXmlNode Header, uint32_t RunningCRC)
{
    Header.SetChildText(CRCChecksumElement, TCRC_Generator::LongwordToHex(RunningCRC, true));
}

// --- Reading ---

bool TSaveAndLoader::FailLoad(int32_t Code)
{
    SetLastErrorCodeATLoad(Code);
    return false;
}

// Works from the outside in: bytes, root name, version and formats, device data, record count,
// CRC, device acceptance, data element. The first failing stage stores its error code and ends the
// load with false. Later stages need earlier ones, since the version decides whether the formats
// may be missing and the formats are needed to parse the dates. The stored CRC is only handed out
// in Out, not compared here.
bool TSaveAndLoader::ReadXmlFileHeader(TXmlDocument& Doc, const QByteArray& Data, const QString& RootName,
    const QString& DataElementName, bool SysDefForm, bool AnnounceLoadedDeviceInfo, TSettingsFileHeader& Out)
{
    Out = TSettingsFileHeader();
    // The info object is made on the first load and reused afterwards, so InitValues has to clear
    // what the previous file left in it.
    if (!FLoadedFileInfo.Get())
        FLoadedFileInfo.SetOwn(*this, MakeOwnedObject<TLoadedFileInfo>(this));
    FLoadedFileInfo.Get()->InitValues();
    if (!Doc.LoadFromBytes(Data))
        return FailLoad(Unreadable);
    const TXmlNode root = Doc.DocumentElement();
    // With RootName "Params" both "Params" and "Levra_Params" are accepted.
    if (root.Name() != RootName && root.Name() != RootPrefix + RootName) {
        Doc.Clear();
        return FailLoad(RootElementMissing);
    }
    // Collects the faults of the next steps so that they share one exit, which clears the document
    // and reports BadHeader.
    bool ok = true;
    QString version;
    const TXmlNode header = root.Child(HeaderElement);
    if (header.IsNull() || !ReadHeaderTexts(header, version))
        ok = false;
    if (ok)
        ReadHeaderFormats(header, version, ok, Out);
    if (ok) {
        ReadCreation(header, Out.FileSettings);
        // Has to precede ReadDeviceDatas, which writes only the fields it finds and leaves the
        // others as they stand.
        ResetLoadedDeviceInfo();
        const TXmlNode datas = header.Child(NameOf(TDeviceDatasName::DeviceDatas));
        if (!datas.IsNull())
            ReadDeviceDatas(datas, Out.FileSettings);
        else if (SysDefForm)
            ok = false;
    }
    if (!ok) {
        Doc.Clear();
        return FailLoad(BadHeader);
    }
    // A count that is there but does not read is a fault of the header, not a file without a count: taken
    // for none, a file cut short of items would load as whole.
    if (const TXmlNode records = header.Child(RecordNumberElement); !records.IsNull()) {
        const std::optional<int32_t> count = ReadRecordCount(records.Text());
        if (!count) {
            Doc.Clear();
            return FailLoad(BadHeader);
        }
        Out.RecordNumber = *count;
    }
    const TXmlNode crc = header.Child(CRCChecksumElement);
    Out.StoredCRC = crc.IsNull() ? 0xFFFFFFFF : TCRC_Generator::HexToLongword(crc.Text());
    // Runs before the acceptance test, so the announcement is made even for a device that is then
    // refused with DeviceMismatch.
    if (AnnounceLoadedDeviceInfo)
        DoLoadedDeviceInfo();
    if (!LoadedDeviceAccepted()) {
        Doc.Clear();
        return FailLoad(DeviceMismatch);
    }
    // Set only after the device is accepted. If the data element is then missing, the load fails
    // but the document is not cleared and Out keeps the header.
    Out.Header = header;
    Out.Data = root.Child(DataElementName);
    if (Out.Data.IsNull())
        return FailLoad(DataElementMissing);
    return true;
}

bool TSaveAndLoader::ReadHeaderTexts(TXmlNode Header, QString& Version)
{
    FLoadedFileInfo.Get()->SetTitle(Header.ChildText(TitleElement));
    const TXmlNode versionNode = Header.Child(VersionElement);
    // With the version setting off, Version stays empty even if the file has the element, so the
    // file is not treated as an old one. With it on, a missing element passes this test but an
    // empty one fails.
    if (GetSaveAndLoadSettings()->GetVersionNumberIncludeOn() && !versionNode.IsNull()) {
        Version = versionNode.Text();
        if (Version.isEmpty())
            return false;
    }
    FLoadedFileInfo.Get()->SetVersionNumber(versionNode.Text());
    const QString moduleVersion = Header.ChildText(ModuleVersionElement);
    if (moduleVersion.isEmpty() && Version != OldFileVersion)
        return false;
    FLoadedFileInfo.Get()->SetModuleVersionNumber(moduleVersion);
    return true;
}

void TSaveAndLoader::ReadHeaderFormats(TXmlNode Header, const QString& Version, bool& Ok, TSettingsFileHeader& Out)
{
    QChar decimal;
    QChar list;
    QString timeFormat;
    QString dateFormat;
    // The reader delivers the time format before the date format, while FileFormatSettings takes
    // the date format first. Both are strings, so a mix-up would compile.
    if (TMyLocalSettingsInfo::ReadLocalSettingsFromXmlNode(Header, decimal, list, timeFormat, dateFormat)) {
        Out.FileSettings = TMyLocalSettingsInfo::FileFormatSettings(decimal, list, dateFormat, timeFormat);
        return;
    }
    if (Version != OldFileVersion) {
        Ok = false;
        return;
    }
    // Old files may lack the element: their numbers are read with the loader's own formats.
    Out.FileSettings = WriteFormatSettings();
}

// The creation date is optional, so nothing here fails the load: an absent, empty or unreadable
// date leaves the value that InitValues gave.
void TSaveAndLoader::ReadCreation(TXmlNode Header, const TFormatSettings& Settings)
{
    const TXmlNode creation = Header.Child(CreationElement);
    const QString dateText = creation.Attribute(CreationDateAttr);
    const QString timeText = creation.Attribute(CreationTimeAttr);
    if (dateText.isEmpty() && timeText.isEmpty())
        return;
    TDateTime date = 0;
    TDateTime time = 0;
    // A missing part counts as 0, but one that is there and does not parse discards both.
    if (!dateText.isEmpty() && !TryStrToDate(dateText, date, Settings))
        return;
    if (!timeText.isEmpty() && !TryStrToTime(timeText, time, Settings))
        return;
    // The date is whole days and the time a fraction of a day, so 45000 and 0.5 add up to 45000.5,
    // noon of that day.
    FLoadedFileInfo.Get()->SetCreateDate(date + time);
}

// No fault here fails the load. Each field is set only if its text is there and usable, otherwise
// it keeps the value it had after ResetLoadedDeviceInfo: a FactoryID of "70000" does not fit 16
// bits and is passed over.
void TSaveAndLoader::ReadDeviceDatas(TXmlNode DeviceDatas, const TFormatSettings& Settings)
{
    TDeviceIdentData* ident = FLoadedDeviceInfo.Get();
    const TXmlNode factory = DeviceDatas.Child(NameOf(TDeviceDatasName::FactoryInfo));
    if (const auto id = WordOf(factory.Attribute(NameOf(TDeviceDatasName::FactoryID))))
        ident->SetFactoryID(*id);
    if (const QString name = factory.Attribute(NameOf(TDeviceDatasName::FactoryName)); HasText(name))
        ident->SetFactoryName(name);
    const TXmlNode type = DeviceDatas.Child(NameOf(TDeviceDatasName::TypeInfo));
    if (const auto id = WordOf(type.Attribute(NameOf(TDeviceDatasName::TypeID))))
        ident->SetTypeID(*id);
    if (const QString name = type.Attribute(NameOf(TDeviceDatasName::TypeName)); HasText(name))
        ident->SetTypeName(name);
    if (const QString text = DeviceDatas.ChildText(NameOf(TDeviceDatasName::SerialNumber)); HasText(text))
        ident->SetSerialNumber(text);
    if (const QString text = DeviceDatas.ChildText(NameOf(TDeviceDatasName::Tag)); HasText(text))
        ident->SetTag(text);
    if (const QString text = DeviceDatas.ChildText(NameOf(TDeviceDatasName::Descriptor)); HasText(text))
        ident->SetDescriptor(text);
    if (const QString text = DeviceDatas.ChildText(NameOf(TDeviceDatasName::Messages)); HasText(text))
        ident->SetMessages(text);
    TDateTime date = 0;
    if (const QString text = DeviceDatas.ChildText(NameOf(TDeviceDatasName::Date));
        HasText(text) && TryStrToDate(text, date, Settings))
        ident->SetDate(date);
}
