#pragma once
// The user's registry branch, kept by QSettings in its native format (on Linux an ini file under
// ~/.config). Keys keep the program's registry paths ("Software\Pelkor"); each part of a path is a settings
// group. Key and value names are found without regard to letter case, as in the registry; an existing name
// keeps its spelling.
//
// Like the registry, a path starting with "\" is taken from the root and any other path from the open key
// (or from the root when no key is open). A key exists while it holds values or subkeys: opening a new
// key with CanCreate succeeds at once and the key appears with its first value.
//
// Every instance shares one store; tests point it at a file of their own with SetStorageFile.

#include "platform/TObject.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class QSettings;
class QVariant;

LEVRA_EXCEPTION(ERegistryException, Exception)

class TRegistry : public TObject {
public:
    TRegistry();
    ~TRegistry() override;
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    // The ini file that holds the keys of every TRegistry made afterwards; an empty name restores the
    // default, the user's "Levra/Registry" native settings.
    static void SetStorageFile(const QString& FileName);
    static QString GetStorageFile();

    // Opens Key; false when it does not exist and CanCreate is false (the open key is then unchanged).
    bool OpenKey(const QString& Key, bool CanCreate);
    void CloseKey();
    // The open key's path without the leading "\" (empty when none is open).
    const QString& GetCurrentPath() const { return FCurrentPath; }
    bool KeyExists(const QString& Key) const;

    bool ValueExists(const QString& Name) const;
    // An empty text when the value does not exist.
    QString ReadString(const QString& Name) const;
    // ReadInteger and ReadBool raise ERegistryException when the value does not exist or holds no integer;
    // callers ask ValueExists first.
    int32_t ReadInteger(const QString& Name) const;
    bool ReadBool(const QString& Name) const;
    // Writers raise ERegistryException when no key is open or the store cannot be written.
    void WriteString(const QString& Name, const QString& Value);
    void WriteInteger(const QString& Name, int32_t Value);
    void WriteBool(const QString& Name, bool Value);
    bool DeleteValue(const QString& Name);

    // Subkey and value names of the open key.
    QStringList GetKeyNames() const;
    QStringList GetValueNames() const;

private:
    QStringList ResolvePath(const QString& Key, bool MustExist, bool* Exists) const;
    QString ValueKey(const QString& Name) const;
    void Write(const QString& Name, const QVariant& Value);
    std::unique_ptr<QSettings> FSettings;
    bool FKeyOpen = false;
    QStringList FCurrentKey;
    QString FCurrentPath;
};
