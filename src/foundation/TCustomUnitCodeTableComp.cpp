/*
 * Reduces the convenience forms of unit lookup and list fill to the pure virtual ones, so a
 * subclass that supplies only those answers all forms alike.
 */
#include "foundation/TCustomUnitCodeTableComp.h"

QString TCustomUnitCodeTableComp::GetUnitStrByUnitCode(uint16_t aUnitCode) const
{
    QString text;
    GetUnitStrByUnitCode(aUnitCode, text);
    return text;
}

bool TCustomUnitCodeTableComp::GetUnitStrByUnitCode(
    uint16_t aUnitCode, uint16_t aDevManufactoryID, uint16_t aDevTypeID, QString& aUnitStr) const
{
    return GetUnitStrByUnitCode(aUnitCode, aUnitStr);
}

QString TCustomUnitCodeTableComp::GetUnitStrByUnitCode(
    uint16_t aUnitCode, uint16_t aDevManufactoryID, uint16_t aDevTypeID) const
{
    QString text;
    // Goes through the virtual bool form, so an override there changes this text too.
    GetUnitStrByUnitCode(aUnitCode, aDevManufactoryID, aDevTypeID, text);
    return text;
}

bool TCustomUnitCodeTableComp::GetAndFillUnitCodeListTo(QStringList* aStrings) const
{
    return GetAndFillUnitCodeListTo(aStrings, true, QLatin1Char('='), true, false);
}
