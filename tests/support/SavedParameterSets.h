#pragma once
// What a saved parameter set holds, read from the file as written.

#include "platform/AtomicFile.h"

#include <QList>
#include <QRegularExpression>
#include <QString>

// The parameter numbers of a saved parameter set, in file order (none when the file cannot be read).
inline QList<int> SavedParameterIDs(const QString& File)
{
    QList<int> ids;
    const QString text = QString::fromUtf8(ReadWholeFile(File).value_or(QByteArray()));
    static const QRegularExpression item(QStringLiteral("<Item ID=\"(\\d+)\""));
    for (QRegularExpressionMatchIterator it = item.globalMatch(text); it.hasNext();)
        ids << it.next().captured(1).toInt();
    return ids;
}
