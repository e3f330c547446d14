/*
 * Renders bytes as upper-case hex pairs, each followed by a space, so the bytes 10 and 255 give
 * "0A FF " with the trailing space kept.
 */
#include "platform/LogSink.h"

#include <QByteArray>

QString HexDump(const uint8_t* Buffer, int Count)
{
    static const char digits[] = "0123456789ABCDEF";
    QString text;
    // A null buffer or a count of zero or less gives empty text.
    if (!Buffer || Count <= 0)
        return text;
    text.reserve(Count * 3);
    for (int i = 0; i < Count; ++i) {
        text += QLatin1Char(digits[Buffer[i] >> 4]);
        text += QLatin1Char(digits[Buffer[i] & 0x0F]);
        text += QLatin1Char(' ');
    }
    return text;
}

QString HexDump(const QByteArray& Buffer)
{
    return HexDump(reinterpret_cast<const uint8_t*>(Buffer.constData()), static_cast<int>(Buffer.size()));
}
