#pragma once
// The lines of a CSV or text settings file: UTF-8 with or without a byte-order mark, lines ended by CR LF or
// LF. A line end after the last line does not make an empty line of its own.

#include <QByteArray>
#include <QStringList>

QStringList SettingsFileLines(const QByteArray& Data);
