#pragma once
// Right trims used when device texts (tags, descriptors, messages) are stored.

#include <QString>

// Text without its trailing characters equal to Char.
QString TrimRightChar(const QString& Text, QChar Char);
// Text without its trailing blanks (32); other white space stays.
QString TrimRightSpaces(const QString& Text);
