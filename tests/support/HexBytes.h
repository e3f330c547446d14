#pragma once
// Frames in tests are written as hex text ("82 A6 06 ..."); spaces are only for the reader.

#include <QByteArray>

inline QByteArray Hex(const char* Text)
{
    return QByteArray::fromHex(QByteArray(Text).replace(' ', ""));
}
