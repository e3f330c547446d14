#pragma once
// The two XML forms of an older-model parameter item.
//
// The full form carries the whole definition (the holder file and the per-model parameter lists):
//   <Item ID Used Name Description DigitSegmentedType Group Type DefaultValue MaxValue MaxValueCheck MinValue
//         MinValueCheck Value [MaxStrLength] Decimal Unit UnitCode UnitVisible SLCode [ExceptTimeStampON]/>
// The short form carries a value (value exchange, the value element, parameter-set files):
//   <Item ID Type Value/> (readers also take Group and SLCode).
//
// Numbers are written in the general form with the given decimal separator.

#include "params/ParameterContainerTypes.h"
#include "platform/TXmlNode.h"

#include <QChar>
#include <QString>

class TParameterItem;
class TParameterItems;

// The value text of an item: single the general number form, integer the truncated value, the text kinds
// their text.
QString ParameterValueText(const TParameterItem* Item, QChar DecimalSeparator);

// Appends a full Item element for Item under Parent.
void WriteParameterItemXml(TXmlNode Parent, const TParameterItem* Item, QChar DecimalSeparator);

// Reads one full Item element into Items: the item with that ID is re-initialised, or a used item is added
// with it, and every attribute present and convertible is applied inside one item update; the value is
// confirmed at the end. Numbers are read with DecimalSeparator or, failing that, with the other of '.' and
// ',' (the built-in lists carry both). False (and nothing changed) for another element or an ID that is
// not an integer.
bool ReadParameterItemXml(const TXmlNode& Node, TParameterItems* Items, QChar DecimalSeparator);

// Appends a short Item element (ID, Type, Value) for Item under Parent.
TXmlNode WriteItemValueXml(TXmlNode Parent, const TParameterItem* Item, QChar DecimalSeparator);

// What a short Item element says.
struct TParamItemValueXml {
    int32_t ID = -1;
    TParamItemBesorolasType Group = TParamItemBesorolasType::pt_NotDefined;
    uint8_t SecurityLevel = 0;
    parametercontener::TParamValueType Type = parametercontener::TParamValueType::t_pvalue_single;
    QString Text;
    float Value = 0;
    // Set when the element is an item whose numeric value is unreadable, not finite or beyond a single:
    // names the item and the value, so a reader can refuse the file instead of skipping the item.
    QString ValueFault;
};

// Reads a short Item element: ID when present (-1 without), Group by number or name (default 0), SLCode
// (default 0; an Information item without one is read-only, 0x80), Type and Value, which must be present.
// Integer items give their number and its general text, text items value 0 and their text, single items
// (and unknown type numbers, read as single without text) their number. False for another element, an ID
// or Type that is not an integer, a missing Value or a numeric value that does not convert or that a single
// cannot hold (NaN, an infinity, beyond its range; ValueFault then says so).
bool ReadItemValueXml(const TXmlNode& Node, QChar DecimalSeparator, TParamItemValueXml& Result);

// The value of a numeric parameter as Text gives it, when that is a number a single holds (finite, within
// its range, not a number other than 0 that only a 0 could stand for, and not a whole number of up to 15
// digits that the single would carry as another one: 16777217 would reach the device as 16777216);
// nullopt otherwise.
std::optional<float> ParseParameterSingle(const QString& Text, QChar DecimalSeparator);
// Why a loaded item is refused: its parameter number and the value text that is no number it can hold (or
// that the value is empty).
QString UnusableParameterValueText(int32_t Number, const QString& Text);

// A number written with DecimalSeparator, or with the other of '.' and ','.
std::optional<double> ParseParameterNumber(const QString& Text, QChar DecimalSeparator);
