#pragma once
// The unit-code table interface that parameter items, device tables and echo points hold: unit text and
// unit class of a HART unit code, and pick lists of the known units.

#include "platform/TComponent.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <cstdint>

class TCustomUnitCodeTableComp : public TComponent {
public:
    explicit TCustomUnitCodeTableComp(TComponent* AOwner)
        : TComponent(AOwner)
    {
    }

    // The unit text of aUnitCode in aUnitStr; true when the code is known. A text may be set even when
    // the result is false (a known code whose meaning belongs to a manufacturer).
    virtual bool GetUnitStrByUnitCode(uint16_t aUnitCode, QString& aUnitStr) = 0;
    // The text alone, empty when nothing set it.
    virtual QString GetUnitStrByUnitCode(uint16_t aUnitCode)
    {
        QString text;
        GetUnitStrByUnitCode(aUnitCode, text);
        return text;
    }
    // As above for a device of that manufacturer and type; the base ignores the device.
    virtual bool GetUnitStrByUnitCode(
        uint16_t aUnitCode, uint16_t aDevManufactoryID, uint16_t aDevTypeID, QString& aUnitStr)
    {
        return GetUnitStrByUnitCode(aUnitCode, aUnitStr);
    }
    virtual QString GetUnitStrByUnitCode(uint16_t aUnitCode, uint16_t aDevManufactoryID, uint16_t aDevTypeID)
    {
        QString text;
        GetUnitStrByUnitCode(aUnitCode, aDevManufactoryID, aDevTypeID, text);
        return text;
    }
    // The unit class of the code as its integer form.
    virtual int32_t GetUnitClassTypeByUnitCode(uint16_t aUnitCode) = 0;
    // Adds one line per known unit to aStrings: "text<separator>code" in caption-value mode, otherwise
    // "text(Code: code)". False without a list; otherwise whether the list holds any line.
    virtual bool GetAndFillUnitCodeListTo(QStringList* aStrings, bool aCaptionValueModeOn, QChar aCaptionValueSeparator,
        bool aIncludeMFSUnits, bool aClearItemsBeforeFill)
        = 0;
    // Caption-value lines with "=", manufacturer units included, the list kept.
    bool GetAndFillUnitCodeListTo(QStringList* aStrings)
    {
        return GetAndFillUnitCodeListTo(aStrings, true, QLatin1Char('='), true, false);
    }
};
