#pragma once
// Caption-value lines of the selection lists: "Off=0" shows "Off" and carries the value "0"; a value part
// may hold alternative values, "On=1;2". Pure functions, shared by every combo box that speaks them.

#include <QChar>
#include <QString>
#include <QStringList>

// Text before the first Separator; empty when the line has none.
QString CaptionValueLineCaption(const QString& Line, QChar Separator);
// Text after the first Separator (all alternatives); empty when the line has none.
QString CaptionValueLineValuePart(const QString& Line, QChar Separator);
// What a list shows for Line: its caption, or the whole line when the caption is empty.
QString CaptionValueLineShown(const QString& Line, QChar Separator);
// The value part up to the first MultiSeparator.
QString CaptionValueFirstValue(const QString& ValuePart, const QString& MultiSeparator);
// Whether Value is the value part, or one of its alternatives when it holds MultiSeparator (empty pieces
// are no alternatives).
bool CaptionValueMatches(const QString& ValuePart, const QString& Value, const QString& MultiSeparator);
// Index of the first line whose value matches Value, or -1.
int CaptionValueFindByValue(
    const QStringList& Lines, const QString& Value, QChar Separator, const QString& MultiSeparator);
// Index of the first line whose caption equals Caption, or -1.
int CaptionValueFindByCaption(const QStringList& Lines, const QString& Caption, QChar Separator);
