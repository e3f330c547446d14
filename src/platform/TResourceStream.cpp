/*
 * Finds Qt resources by name and reads them whole. FindResourcePath first tries the path as given,
 * then walks it folder by folder from ":/" through FindEntry. TryReadResource and TResourceStream
 * both read what it finds, the first answering nullopt on failure and the second raising.
 */
#include "platform/TResourceStream.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString ResourcePathOf(const QString& Name)
{
    if (Name.startsWith(u':'))
        return Name;
    return QStringLiteral(":/") + Name;
}

// The entry of Folder called Part in any letter case; an exact match wins over the others.
std::optional<QString> FindEntry(const QString& Folder, const QString& Part)
{
    const QDir folder(Folder);
    if (folder.exists(Part))
        return folder.filePath(Part);
    const QStringList entries = folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries)
        if (entry.compare(Part, Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    return std::nullopt;
}

// An empty file gives an empty array, not nullopt, so callers can tell it from a missing or
// unopenable one.
std::optional<QByteArray> ReadResourceFile(const std::optional<QString>& Path)
{
    if (!Path)
        return std::nullopt;
    QFile file(*Path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

} // namespace

std::optional<QString> FindResourcePath(const QString& Name)
{
    const QString path = ResourcePathOf(Name);
    if (QFileInfo(path).isFile())
        return path;
    // ":/a/b/c" -> "a", "b", "c", walked from ":/".
    const QStringList parts = path.mid(1).split(u'/', Qt::SkipEmptyParts);
    QString current = QStringLiteral(":/");
    for (const QString& part : parts) {
        const std::optional<QString> next = FindEntry(current, part);
        if (!next)
            return std::nullopt;
        current = *next;
    }
    // A name such as "" or ":/" has no parts, and a path that ends at a folder is no resource
    // file; both give nullopt.
    if (parts.isEmpty() || !QFileInfo(current).isFile())
        return std::nullopt;
    return current;
}

std::optional<QByteArray> TryReadResource(const QString& Name)
{
    return ReadResourceFile(FindResourcePath(Name));
}

TResourceStream::TResourceStream(const QString& Name, const QString& NotFoundMessage)
{
    const std::optional<QString> path = FindResourcePath(Name);
    std::optional<QByteArray> data = ReadResourceFile(path);
    if (!data)
        throw EResNotFound(
            NotFoundMessage.isEmpty() ? QStringLiteral("Resource %1 not found").arg(Name) : NotFoundMessage);
    // Data is present only when path was, so path can be dereferenced here.
    FPath = *path;
    FData = std::move(*data);
}
