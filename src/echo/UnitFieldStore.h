#pragma once
// The unit text and unit code of one value of an item that can take its unit texts from a unit-code table
// through its automatic-unit switch: a text typed in is ignored while the switch is on, and a new code brings
// its table text along then. A store that changes a field reports one change of the item.
//
// Item offers GetAutoUnitStrByUnitCodeOn() and Changed(bool).

#include <QString>

#include <cstdint>

template <class Item> void StoreItemUnitText(Item& Owner, QString& Text, const QString& Value)
{
    if (Value == Text || Owner.GetAutoUnitStrByUnitCodeOn())
        return;
    Text = Value;
    Owner.Changed(false);
}

// TextOfCode(Code, Text) puts the table's text of Code into Text; without a table it leaves Text as it is.
template <class Item, class TextOfCode>
void StoreItemUnitCode(Item& Owner, uint8_t& Code, QString& Text, uint8_t Value, TextOfCode&& TextOf)
{
    if (Value == Code)
        return;
    Code = Value;
    if (Owner.GetAutoUnitStrByUnitCodeOn())
        TextOf(Value, Text);
    Owner.Changed(false);
}
