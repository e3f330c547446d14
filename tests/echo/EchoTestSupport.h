#pragma once
// Readable failure output for the Qt types the echo tests compare.

#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& Text, std::ostream* Out)
{
    *Out << '"' << Text.toStdString() << '"';
}

inline void PrintTo(const QStringList& List, std::ostream* Out)
{
    *Out << '[' << List.join(QStringLiteral(", ")).toStdString() << ']';
}
