#include "platform/TIniFile.h"

#include "platform/AtomicFile.h"
#include "platform/NumberText.h"

#include <QAnyStringView>
#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

// The packaged header keeps its template bodies behind SI_IMPLEMENTATION; the names are compared by our own
// rule, so the templates are instantiated here. Text stays UTF-8 bytes (no conversion library needed).
#define SI_IMPLEMENTATION
#define SI_NO_CONVERSION
#include <SimpleIni.h>

namespace {

// Case-insensitive order of UTF-8 names, for every letter and not only A to Z.
struct TNameLess {
    bool operator()(const char* Left, const char* Right) const
    {
        return QAnyStringView::compare(QUtf8StringView(Left), QUtf8StringView(Right), Qt::CaseInsensitive) < 0;
    }
};

using TSimpleIni = CSimpleIniTempl<char, TNameLess, SI_ConvertA<char>>;

// What identifies one version of the file: a save replaces the file by a new one (a new inode), and an edit
// in place changes its time or size.
struct TFileStamp {
    bool Exists = false;
    dev_t Device = 0;
    ino_t Inode = 0;
    off_t Size = 0;
    int64_t ModifiedNs = 0;

    static TFileStamp Of(const QString& FileName)
    {
        TFileStamp stamp;
        struct stat info { };
        if (::stat(QFile::encodeName(FileName).constData(), &info) == 0) {
            stamp.Exists = true;
            stamp.Device = info.st_dev;
            stamp.Inode = info.st_ino;
            stamp.Size = info.st_size;
            stamp.ModifiedNs = int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
        }
        return stamp;
    }
    bool operator==(const TFileStamp& Other) const
    {
        return std::tie(Exists, Device, Inode, Size, ModifiedNs)
            == std::tie(Other.Exists, Other.Device, Other.Inode, Other.Size, Other.ModifiedNs);
    }
};

struct TEntryLine {
    int Order;
    QString Name;
    QString Value;
};

// A section or key name as the file holds it: blanks around it are not part of it.
QByteArray NameBytes(const QString& Name)
{
    return Name.trimmed().toUtf8();
}

QString Text(const char* Utf8)
{
    return QString::fromUtf8(Utf8);
}

bool HasLineBreak(const QString& Text)
{
    return Text.contains(u'\n') || Text.contains(u'\r');
}

[[noreturn]] void RaiseBadName(const QString& What, const QString& Name)
{
    throw EIniFileException(QStringLiteral("The ini file cannot hold the %1 \"%2\"").arg(What, Name));
}

void CheckSection(const QString& Section)
{
    if (HasLineBreak(Section) || Section.contains(u']'))
        RaiseBadName(QStringLiteral("section name"), Section);
}

void CheckKey(const QString& Ident)
{
    const QString key = Ident.trimmed();
    if (key.isEmpty() || HasLineBreak(key) || key.contains(u'=') || key.startsWith(u';') || key.startsWith(u'#')
        || key.startsWith(u'['))
        RaiseBadName(QStringLiteral("key"), Ident);
}

// A line that opens a section name but never closes it ("[Name" without "]") is no section: it and the
// keys after it stay with the section above, and the line itself is written back byte for byte. SimpleIni
// would read such a line as the start of a section name running into the next line, and every save would
// add a line; it gets the line as a comment behind this mark instead, which a save takes off again.
constexpr char MalformedLineMark[] = ";\x01";
constexpr char Utf8Bom[] = "\xEF\xBB\xBF";

QByteArray ProtectMalformedLines(QByteArray Content)
{
    // A file may start with more than one byte-order mark; none of them is content.
    while (Content.startsWith(Utf8Bom))
        Content.remove(0, 3);
    // SimpleIni ends a line at a carriage return too; a lone one becomes a line end here, so the check
    // below sees the lines SimpleIni will see.
    Content.replace("\r\n", "\n");
    Content.replace('\r', '\n');
    QList<QByteArray> lines = Content.split('\n');
    for (QByteArray& line : lines) {
        const QByteArray text = line.trimmed();
        if (text.startsWith('[') && !text.contains(']'))
            line.prepend(MalformedLineMark);
    }
    return lines.join('\n');
}

QByteArray RestoreMalformedLines(const QByteArray& Saved)
{
    QList<QByteArray> lines = Saved.split('\n');
    for (QByteArray& line : lines)
        if (line.startsWith(MalformedLineMark))
            line.remove(0, qsizetype(sizeof(MalformedLineMark) - 1));
    return lines.join('\n');
}

// The reader drops the blanks around a value, as Windows does; it also takes off one pair of double quotes
// around a value, again as Windows does. A value with blanks at either end is therefore written in quotes,
// and so is one that itself begins and ends with a quote, so that every value reads back as written.
QString QuotedValue(const QString& Value)
{
    const bool blankEnds = !Value.isEmpty() && (Value.front().isSpace() || Value.back().isSpace());
    const bool quoted = Value.size() >= 2 && Value.startsWith(u'"') && Value.endsWith(u'"');
    return blankEnds || quoted ? u'"' + Value + u'"' : Value;
}

QString UnquotedValue(const QString& Value)
{
    if (Value.size() >= 2 && Value.startsWith(u'"') && Value.endsWith(u'"'))
        return Value.mid(1, Value.size() - 2);
    return Value;
}

// SimpleIni's text of a file is settled only after one more round: a comment block that a first save moves
// to the top of the file is read back as the file's comment and written with a blank line after it. The
// file gets the settled text, so saving the same settings twice writes the same bytes.
std::string CanonicalText(const TSimpleIni& Ini)
{
    std::string first;
    Ini.Save(first, false);
    TSimpleIni again;
    again.SetUnicode(Ini.IsUnicode());
    again.SetMultiKey(Ini.IsMultiKey());
    again.SetMultiLine(Ini.IsMultiLine());
    again.SetSpaces(Ini.UsingSpaces());
    again.SetQuotes(Ini.UsingQuotes());
    again.SetAllowKeyOnly(Ini.GetAllowKeyOnly());
    if (again.LoadData(first) < 0)
        return first;
    std::string settled;
    again.Save(settled, false);
    return settled;
}

} // namespace

struct TCustomIniFile::TData {
    TSimpleIni Ini;
    TFileStamp Stamp;
    // The file was beyond the read cap and not read: a save would replace what was never seen.
    bool TooLarge = false;

    TData()
    {
        Ini.SetUnicode(true);
        // Duplicate keys are kept as the file has them; a read sees the first, as Windows does.
        Ini.SetMultiKey(true);
        Ini.SetMultiLine(false);
        Ini.SetSpaces(false);
        Ini.SetQuotes(false);
        Ini.SetAllowKeyOnly(false);
    }

    // The name as the file spells it, when it is there already; otherwise Name itself.
    QByteArray SectionSpelling(const QByteArray& Name) const
    {
        TSimpleIni::TNamesDepend sections;
        Ini.GetAllSections(sections);
        for (const TSimpleIni::Entry& entry : sections)
            if (!TNameLess()(entry.pItem, Name.constData()) && !TNameLess()(Name.constData(), entry.pItem))
                return QByteArray(entry.pItem);
        return Name;
    }

    QByteArray KeySpelling(const QByteArray& Section, const QByteArray& Key) const
    {
        if (const TSimpleIni::TKeyVal* keys = Ini.GetSection(Section.constData())) {
            const auto found = keys->find(TSimpleIni::Entry(Key.constData()));
            if (found != keys->end())
                return QByteArray(found->first.pItem);
        }
        return Key;
    }

    // Every entry of Section (duplicates included) in file order.
    std::vector<TEntryLine> Lines(const QString& Section) const
    {
        std::vector<TEntryLine> lines;
        if (const TSimpleIni::TKeyVal* keys = Ini.GetSection(NameBytes(Section).constData()))
            for (const auto& [key, value] : *keys)
                lines.push_back({ key.nOrder, Text(key.pItem), Text(value) });
        std::sort(
            lines.begin(), lines.end(), [](const TEntryLine& A, const TEntryLine& B) { return A.Order < B.Order; });
        return lines;
    }
};

TCustomIniFile::TCustomIniFile(const QString& FileName)
    : FFileName(FileName)
    , FData(std::make_unique<TData>())
{
    LoadFromFile();
}

TCustomIniFile::~TCustomIniFile() = default;

void TCustomIniFile::LoadFromFile() const
{
    // The stamp is taken before reading, so a change made while reading shows up as a change next time.
    FData->Stamp = TFileStamp::Of(FFileName);
    FData->Ini.Reset();
    FData->TooLarge = FileTooLargeToRead(FFileName);
    const std::optional<QByteArray> content = ReadWholeFile(FFileName);
    if (content) {
        const QByteArray data = ProtectMalformedLines(*content);
        FData->Ini.LoadData(data.constData(), size_t(data.size()));
    }
}

bool TCustomIniFile::FileChangedSinceLoad() const
{
    return !(TFileStamp::Of(FFileName) == FData->Stamp);
}

void TCustomIniFile::UpdateFile()
{
    if (FData->TooLarge)
        throw EIniFileException(
            QStringLiteral("The ini file \"%1\" is too large to read and is left as it is").arg(FFileName));
    std::string content = CanonicalText(FData->Ini);
    QString error;
    if (!WriteFileAtomic(
            FFileName, RestoreMalformedLines(QByteArray::fromStdString(content)), &error, TFileAccess::NewOwnerOnly))
        throw EIniFileException(error);
    FData->Stamp = TFileStamp::Of(FFileName);
}

QString TCustomIniFile::ReadString(const QString& Section, const QString& Ident, const QString& Default) const
{
    Refresh();
    const char* value = FData->Ini.GetValue(NameBytes(Section).constData(), NameBytes(Ident).constData());
    return value ? UnquotedValue(Text(value)) : Default;
}

int32_t TCustomIniFile::ReadInteger(const QString& Section, const QString& Ident, int32_t Default) const
{
    return ParseIntegerText(ReadString(Section, Ident, QString())).value_or(Default);
}

bool TCustomIniFile::ReadBool(const QString& Section, const QString& Ident, bool Default) const
{
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

double TCustomIniFile::ReadFloat(const QString& Section, const QString& Ident, double Default) const
{
    return ParseFloatText(ReadString(Section, Ident, QString()), FDecimalSeparator).value_or(Default);
}

void TCustomIniFile::WriteString(const QString& Section, const QString& Ident, const QString& Value)
{
    CheckSection(Section);
    CheckKey(Ident);
    if (HasLineBreak(Value))
        throw EIniFileException(
            QStringLiteral("The ini file cannot hold a line break in the value of [%1] %2").arg(Section, Ident));
    Refresh();
    // Copies of the existing spellings: SimpleIni frees its own key text while replacing the entry.
    const QByteArray section = FData->SectionSpelling(NameBytes(Section));
    const QByteArray key = FData->KeySpelling(section, NameBytes(Ident));
    FData->Ini.SetValue(section.constData(), key.constData(), QuotedValue(Value).toUtf8().constData(), nullptr, true);
    Changed();
}

void TCustomIniFile::WriteInteger(const QString& Section, const QString& Ident, int32_t Value)
{
    WriteString(Section, Ident, QString::number(Value));
}

void TCustomIniFile::WriteBool(const QString& Section, const QString& Ident, bool Value)
{
    WriteString(Section, Ident, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TCustomIniFile::WriteFloat(const QString& Section, const QString& Ident, double Value)
{
    WriteString(Section, Ident, GeneralFloatText(Value, FDecimalSeparator));
}

QStringList TCustomIniFile::ReadSection(const QString& Section) const
{
    Refresh();
    QStringList keys;
    for (const TEntryLine& line : FData->Lines(Section))
        if (!keys.contains(line.Name, Qt::CaseInsensitive))
            keys.append(line.Name);
    return keys;
}

QStringList TCustomIniFile::ReadSections() const
{
    Refresh();
    TSimpleIni::TNamesDepend sections;
    FData->Ini.GetAllSections(sections);
    sections.sort(TSimpleIni::Entry::LoadOrder());
    QStringList names;
    for (const TSimpleIni::Entry& entry : sections)
        if (*entry.pItem)
            names.append(Text(entry.pItem));
    return names;
}

QStringList TCustomIniFile::ReadSectionValues(const QString& Section) const
{
    Refresh();
    QStringList lines;
    for (const TEntryLine& line : FData->Lines(Section))
        lines.append(line.Name + u'=' + line.Value);
    return lines;
}

bool TCustomIniFile::SectionExists(const QString& Section) const
{
    Refresh();
    return FData->Ini.GetSection(NameBytes(Section).constData()) != nullptr;
}

bool TCustomIniFile::ValueExists(const QString& Section, const QString& Ident) const
{
    Refresh();
    return FData->Ini.GetValue(NameBytes(Section).constData(), NameBytes(Ident).constData()) != nullptr;
}

void TCustomIniFile::EraseSection(const QString& Section)
{
    Refresh();
    if (FData->Ini.Delete(NameBytes(Section).constData(), nullptr))
        Changed();
}

void TCustomIniFile::DeleteKey(const QString& Section, const QString& Ident)
{
    Refresh();
    if (FData->Ini.Delete(NameBytes(Section).constData(), NameBytes(Ident).constData()))
        Changed();
}

void TIniFile::Refresh() const
{
    if (FileChangedSinceLoad())
        LoadFromFile();
}

void TIniFile::Changed()
{
    try {
        TCustomIniFile::UpdateFile();
    } catch (const EIniFileException&) {
        LoadFromFile();
        throw;
    }
}
