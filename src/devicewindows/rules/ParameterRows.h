#pragma once
// What a row of the parameter list frames shows for an item of the older parameter model at a user level,
// worked out without widgets; and the status table of the offline list.

#include <QString>

#include <cstdint>

class TParameterItem;
enum class TParamItemBesorolasType : uint8_t;

struct TParameterRow {
    QString Caption; // number text, and " " + name when there is a name
    QString Value; // single: the value text in the user's number format, with its thousands separators;
                   // integer: the whole part "%0.4d"; empty while the device gave no value
    QString Unit;
    QString Status;
    QString ReadOnly; // "RDO" or empty
    QString Changed; // "*" or empty
    QString Key; // the parameter number as decimal text
    QString Group; // the group caption of the item's class
};

// The caption of the group a parameter class is listed under.
QString ParameterGroupCaption(TParamItemBesorolasType Class);
// The row of Item at UserLevel (the status cell from the item's status text).
TParameterRow ParameterRowOf(const TParameterItem& Item, uint8_t UserLevel);
// "RDO": the item has a non-zero security byte and is read-only or not editable at UserLevel.
bool ParameterRowIsReadOnly(const TParameterItem& Item, uint8_t UserLevel);
// Whether the offline list shows a row for Item: a used item visible at UserLevel outside the hidden group,
// and any used item whose check found a fault (not found, out of range, read-only, not permitted at the
// user's level...), so that nothing refused is out of sight.
bool ParameterRowListed(const TParameterItem& Item, uint8_t UserLevel);
// Whether the user may tick Item's row: not when no correction of the value can get it applied (the device
// lacks it, it is read-only, the user's level does not allow writing it).
bool ParameterRowCheckable(const TParameterItem& Item);
// The parameter number a row's key cell names; -1 when it is not a number.
int ParameterRowNumber(const QString& Key);

// The offline list's status text and row image for a status index (the item's own text where the table
// has none).
struct TParameterListStatus {
    QString Text;
    int ImageIndex = 0;
};
TParameterListStatus ParameterListStatusOf(int StatusIndex, const QString& ItemStatusText);

// The warning for an item the user may not edit: read-only, or not at this level.
QString ParameterNotEditableText(const TParameterItem& Item);
