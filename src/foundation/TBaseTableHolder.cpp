/*
 * Fills the holder's own table by copying, without adopting the pointer.
 */
#include "foundation/TBaseTableHolder.h"

void TBaseTableHolder::SetBaseTableItems(TBaseTableItems* Value)
{
    if (TableItems() && Value != TableItems())
        TableItems()->Assign(Value);
}
