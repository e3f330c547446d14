#pragma once
// The unit-code table as the parameter, table and echo models see it: HART unit codes to unit texts and
// unit classes, and pick lists of units. The HART unit-code table component implements it.
//
// The models hold it without owning it, through a weak reference (it derives from TWeakReferable last,
// so references read null as soon as its destruction begins).
//
// A subclass that overrides some of the GetUnitStrByUnitCode or GetAndFillUnitCodeListTo forms adds
// "using TCustomUnitCodeTableComp::GetUnitStrByUnitCode;" (and the same for the list fill) so the other
// forms stay visible.

#include "foundation/TMyBaseComponent.h"
#include "foundation/WeakRef.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class TCustomUnitCodeTableComp : public TMyComponent, public TWeakReferable {
public:
    explicit TCustomUnitCodeTableComp(TComponent* AOwner)
        : TMyComponent(AOwner)
    {
    }

    // The unit text of aUnitCode in aUnitStr; true when the code is known.
    virtual bool GetUnitStrByUnitCode(uint16_t aUnitCode, QString& aUnitStr) const = 0;
    // The unit text of aUnitCode, empty when unknown.
    virtual QString GetUnitStrByUnitCode(uint16_t aUnitCode) const;
    // As the first form, for a device of the given manufacturer and type; the base ignores the device.
    virtual bool GetUnitStrByUnitCode(
        uint16_t aUnitCode, uint16_t aDevManufactoryID, uint16_t aDevTypeID, QString& aUnitStr) const;
    virtual QString GetUnitStrByUnitCode(uint16_t aUnitCode, uint16_t aDevManufactoryID, uint16_t aDevTypeID) const;
    // The unit class of aUnitCode as an integer (its position in the unit-class enumeration).
    virtual int32_t GetUnitClassTypeByUnitCode(uint16_t aUnitCode) const = 0;
    // Fills aStrings with the table's units: "text<separator>code" in caption-value mode, otherwise
    // "text(Code: code)"; manufacturer units when asked. False without a list; otherwise whether the list
    // holds any line.
    virtual bool GetAndFillUnitCodeListTo(QStringList* aStrings, bool aCaptionValueModeOn, QChar aCaptionValueSeparator,
        bool aIncludeMFSUnits, bool aClearItemsBeforeFill) const = 0;
    // Caption-value mode with "=", manufacturer units included, the list not cleared.
    bool GetAndFillUnitCodeListTo(QStringList* aStrings) const;
};
