#pragma once
// Type-ahead in the model-bound lists: the user types the start of a row's number and the list jumps to
// the first row whose number begins with it, searching on from the focused row.

#include <QString>

#include <functional>

enum class TListSearchKind { PartialString, ExactString, Other };

// The first row from Start to the last (then, when Wrap, from 0 to Start - 1) whose upper-cased key text
// begins with the upper-cased Typed text; -1 when none matches or the request is of another kind.
int ListTypeAheadFindRow(TListSearchKind Kind, int RowCount, const std::function<QString(int Row)>& KeyText,
    const QString& Typed, int Start, bool Wrap);
