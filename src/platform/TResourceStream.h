#pragma once
// Reading the program's built-in data (Qt resources, ":/..." paths). Resource names are found without
// regard to letter case, as resource names were on Windows: the exact path is tried first, then each part
// of the path is looked up in its resource folder comparing case-insensitively. A name without the leading
// ":" is taken from the resource root (":/" + name).
//
// Resources compiled into a static library are registered by the program with Q_INIT_RESOURCE before the
// first read.

#include "platform/TObject.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The ":/..." path of the resource called Name, or nullopt when there is no such resource file.
std::optional<QString> FindResourcePath(const QString& Name);

// The bytes of the resource called Name, or nullopt when there is none.
std::optional<QByteArray> TryReadResource(const QString& Name);

// The whole content of one resource, read at construction.
class TResourceStream : public TObject {
public:
    // Raises EResNotFound with NotFoundMessage (by default "Resource <Name> not found") when there is no
    // resource called Name.
    explicit TResourceStream(const QString& Name, const QString& NotFoundMessage = {});

    const QByteArray& GetData() const { return FData; }
    qint64 GetSize() const { return FData.size(); }
    // The resource path the name resolved to.
    const QString& GetPath() const { return FPath; }

private:
    QString FPath;
    QByteArray FData;
};
