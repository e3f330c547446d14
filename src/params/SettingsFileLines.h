#pragma once
// The lines of a CSV or text settings file: UTF-8 with or without a byte-order mark, lines ended by CR LF or
// LF. A line end after the last line does not make an empty line of its own.
//
// The lines are handed out one at a time, each decoded when it is taken: a reader checks the first line
// before it looks at the rest, so a file of millions of empty lines is refused at once instead of being
// split whole first.

#include <QByteArray>
#include <QString>

class TSettingsFileLines {
public:
    explicit TSettingsFileLines(const QByteArray& Data);
    // The number of lines of the whole file (counted without decoding them).
    int Count() const { return FCount; }
    bool IsEmpty() const { return FCount == 0; }
    // Takes the next line; false after the last one.
    bool Next(QString& Line);

private:
    QByteArray FData;
    qsizetype FPos = 0;
    int FCount = 0;
    int FTaken = 0;
};
