#pragma once
// The one rule for every computation that takes a row's value: a move or conversion of units, a layout, a
// version text, a caption, a value derived for a Send. A row gives a value only when the window's own read
// gave it as a number, or its user gave one (typed, chosen, loaded from a file). A row the window has not
// read, one whose read was refused or failed, and one the device sent as no number give none: what depends
// on it is empty, with the row's reason (RowNoValueReason), and nothing derived from it is sent.
//
// The rows a window reads are the device object's, which outlive the window: a window takes no read over from
// an earlier one when it opens (TakeNoReadOver), so "not read" is this window's.

#include <QString>

#include <optional>

class TParameterItem;
class TParameterItems;
struct THART_VtlGenericParamItem;

// What a window opening takes over from the reads of earlier windows: nothing. Every row but the user's edits
// waiting to be sent (typed, loaded, a set declined at its download question) is not read
// (TParameterTransfer::MarkNotRead, "Not read"), until a read of the new window gives it.
void TakeNoReadOver(TParameterItems& Items);

// The value Item holds for the window (the rule above); none without an item.
std::optional<double> RowValue(const TParameterItem* Item);
std::optional<double> RowValue(const TParameterItems& Items, int Number);
// One digit or group of digits of that value (TParameterItem::GetValueATDigit's selectors); none when the row
// gives no value or the selector none of it.
std::optional<int> RowDigit(const TParameterItems& Items, int Number, int Selector);
// Why the row gives no value: the device's refusal, the failure, "Not read" or the no-number text; empty when
// it gives one, and for a parameter the list lacks.
QString RowNoValueReason(const TParameterItems& Items, int Number);
// The value a reply gave for a row of the engine's table; none when it came as no number.
std::optional<double> ReplyRowValue(const THART_VtlGenericParamItem& Row);
