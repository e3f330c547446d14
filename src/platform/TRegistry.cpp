/*
 * Maps registry keys and values onto a QSettings store. OpenKey turns a path into the stored
 * spelling of its parts through ResolvePath and remembers it in FCurrentKey; the value methods
 * then work below that key and find names through ValueKey. Lookups list the store's groups or
 * keys afresh, so no names are cached here. A key must be open before values can be found or
 * written, and a write syncs the store at once.
 */
#include "platform/TRegistry.h"

#include <QSettings>
#include <QVariant>

#include <optional>

namespace {

QString& StorageFile()
{
    static QString fileName;
    return fileName;
}

std::unique_ptr<QSettings> OpenStore()
{
    if (!StorageFile().isEmpty())
        return std::make_unique<QSettings>(StorageFile(), QSettings::NativeFormat);
    return std::make_unique<QSettings>(
        QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Levra"), QStringLiteral("Registry"));
}

QString GroupOf(const QStringList& Parts)
{
    return Parts.join(u'/');
}

// The subkey names (Groups) or value names directly under Group.
QStringList NamesUnder(QSettings& Settings, const QStringList& Group, bool Groups)
{
    Settings.beginGroup(GroupOf(Group));
    const QStringList names = Groups ? Settings.childGroups() : Settings.childKeys();
    Settings.endGroup();
    return names;
}

// An exact spelling wins; otherwise the first name that differs only in case is taken, so with
// "Abc" and "ABC" stored, a search for "ABC" finds the second.
std::optional<QString> FindName(const QStringList& Names, const QString& Name)
{
    if (Names.contains(Name))
        return Name;
    for (const QString& candidate : Names)
        if (candidate.compare(Name, Qt::CaseInsensitive) == 0)
            return candidate;
    return std::nullopt;
}

[[noreturn]] void RaiseData(const char* Format, const QString& Name)
{
    throw ERegistryException(QString::fromLatin1(Format).arg(Name));
}

} // namespace

TRegistry::TRegistry()
    : FSettings(OpenStore())
{
}

TRegistry::~TRegistry()
{
    CloseKey();
}

void TRegistry::SetStorageFile(const QString& FileName)
{
    StorageFile() = FileName;
}

QString TRegistry::GetStorageFile()
{
    return StorageFile().isEmpty() ? OpenStore()->fileName() : StorageFile();
}

// A part that is found takes its stored spelling. With Software open and Software/Pelkor stored,
// "pelkor\New" gives Software, Pelkor, New and *Exists false; with MustExist the walk stops at New
// and returns only Software, Pelkor.
QStringList TRegistry::ResolvePath(const QString& Key, bool MustExist, bool* Exists) const
{
    const bool relative = !Key.startsWith(u'\\') && FKeyOpen;
    QStringList resolved = relative ? FCurrentKey : QStringList();
    *Exists = true;
    for (const QString& part : QString(Key).replace(u'/', u'\\').split(u'\\', Qt::SkipEmptyParts)) {
        // After the first missing part nothing below it can exist, so the remaining parts skip the
        // lookup and keep the caller's spelling.
        const std::optional<QString> found
            = *Exists ? FindName(NamesUnder(*FSettings, resolved, true), part) : std::nullopt;
        if (!found) {
            *Exists = false;
            if (MustExist)
                break;
        }
        resolved.append(found.value_or(part));
    }
    return resolved;
}

bool TRegistry::OpenKey(const QString& Key, bool CanCreate)
{
    bool exists = false;
    // Resolved before CloseKey, which clears the FCurrentKey a relative path starts from; a failed
    // open also returns before the old key is touched.
    const QStringList path = ResolvePath(Key, !CanCreate, &exists);
    if (!exists && !CanCreate)
        return false;
    CloseKey();
    FKeyOpen = true;
    FCurrentKey = path;
    FCurrentPath = path.join(u'\\');
    return true;
}

void TRegistry::CloseKey()
{
    if (FKeyOpen)
        FSettings->sync();
    FKeyOpen = false;
    FCurrentKey.clear();
    FCurrentPath.clear();
}

bool TRegistry::KeyExists(const QString& Key) const
{
    bool exists = false;
    ResolvePath(Key, true, &exists);
    return exists;
}

QString TRegistry::ValueKey(const QString& Name) const
{
    const QString name = FindName(NamesUnder(*FSettings, FCurrentKey, false), Name).value_or(Name);
    // At the root there is no group, and the name stands alone without a leading slash.
    return FCurrentKey.isEmpty() ? name : GroupOf(FCurrentKey) + u'/' + name;
}

bool TRegistry::ValueExists(const QString& Name) const
{
    return FKeyOpen && FindName(NamesUnder(*FSettings, FCurrentKey, false), Name).has_value();
}

QString TRegistry::ReadString(const QString& Name) const
{
    if (!ValueExists(Name))
        return QString();
    return FSettings->value(ValueKey(Name)).toString();
}

int32_t TRegistry::ReadInteger(const QString& Name) const
{
    if (!ValueExists(Name))
        RaiseData("Failed to get data for '%1'", Name);
    bool ok = false;
    // Decimal only, surrounding blanks allowed: " 42 " gives 42, while "0x10", "1.5", an empty
    // text or a number beyond 32 bits fails the conversion and raises.
    const int32_t value = FSettings->value(ValueKey(Name)).toString().trimmed().toInt(&ok);
    if (!ok)
        RaiseData("Invalid data type for '%1'", Name);
    return value;
}

bool TRegistry::ReadBool(const QString& Name) const
{
    return ReadInteger(Name) != 0;
}

void TRegistry::Write(const QString& Name, const QVariant& Value)
{
    if (!FKeyOpen)
        RaiseData("Failed to set data for '%1'", Name);
    FSettings->setValue(ValueKey(Name), Value);
    // Written through at once, as a registry value is visible to every reader as soon as it is set.
    FSettings->sync();
    if (FSettings->status() != QSettings::NoError)
        RaiseData("Failed to set data for '%1'", Name);
}

void TRegistry::WriteString(const QString& Name, const QString& Value)
{
    Write(Name, Value);
}

void TRegistry::WriteInteger(const QString& Name, int32_t Value)
{
    Write(Name, QString::number(Value));
}

void TRegistry::WriteBool(const QString& Name, bool Value)
{
    WriteInteger(Name, Value ? 1 : 0);
}

bool TRegistry::DeleteValue(const QString& Name)
{
    // ValueExists is also false with no key open, so nothing is removed then.
    if (!ValueExists(Name))
        return false;
    FSettings->remove(ValueKey(Name));
    FSettings->sync();
    return true;
}

QStringList TRegistry::GetKeyNames() const
{
    return FKeyOpen ? NamesUnder(*FSettings, FCurrentKey, true) : QStringList();
}

QStringList TRegistry::GetValueNames() const
{
    return FKeyOpen ? NamesUnder(*FSettings, FCurrentKey, false) : QStringList();
}
