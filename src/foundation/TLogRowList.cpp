/*
 * Wraps each change of the row deque in a signal before and one after it.
 */
#include "foundation/TLogRowList.h"

void TLogRowList::Append(TLogRow Row)
{
    // The count before the push is the new row's index.
    const int index = Count();
    emit RowAboutToBeAppended(index);
    FRows.push_back(std::move(Row));
    emit RowAppended(index);
}

void TLogRowList::RemoveFirst()
{
    if (FRows.empty())
        return;
    emit FirstRowAboutToBeRemoved();
    FRows.pop_front();
    emit FirstRowRemoved();
}

void TLogRowList::Clear()
{
    emit AboutToBeCleared();
    FRows.clear();
    emit Cleared();
}
