#include "params/SettingsFileLines.h"

#include <QString>

QStringList SettingsFileLines(const QByteArray& Data)
{
    QString text = QString::fromUtf8(Data);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(u'\n');
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    if (text.endsWith(u'\n'))
        lines.removeLast();
    return lines;
}
