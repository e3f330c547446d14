#pragma once
// Small routines of the newer parameter model that the dependences and the parameter collection use:
// values of items as numbers, the offset of a limit-bound dependence, moving a limit bound from another
// item, the item class for a type, and the security code of a user type.

#include "params/ParamItemTypes.h"
#include "params/TBaseParamItem.h"

#include <cstdint>

class TParamItemMaxMinEqBaseDependenceSettings;

// The value of a Float, Integer or Byte item as a number; false for a String item or null.
bool GetParamValueAsNumber(const TBaseParamItem* aItem, double& aValue);
// Float values truncated toward zero, Integer and Byte values as they are; -1 for null or a String item.
int32_t GetParamValueAsInteger(const TBaseParamItem* aItem);

// The offset of a maximum, minimum or equal dependence in unit aUnitCode: 0 without owner or settings
// or with the offset off; the offset unconverted when the mode ignores units or the owner has no
// converter; else converted from the offset's unit (or the owner's own unit) by the owner's converter,
// 0 when that fails.
double GetDependenceOffsetValue(
    const TBaseParamItem* aOwner, const TParamItemMaxMinEqBaseDependenceSettings* aSettings, uint8_t aUnitCode);
double GetMaxDependenceOffsetValue(const TBaseParamItem* aOwner, uint8_t aUnitCode);
double GetMinDependenceOffsetValue(const TBaseParamItem* aOwner, uint8_t aUnitCode);
double GetEqDependenceOffsetValue(const TBaseParamItem* aOwner, uint8_t aUnitCode);
// The same truncated, for whole-number dependence parameters.
int32_t GetMaxDependenceOffsetValueInt(const TBaseParamItem* aOwner, uint8_t aUnitCode);
int32_t GetMinDependenceOffsetValueInt(const TBaseParamItem* aOwner, uint8_t aUnitCode);
int32_t GetEqDependenceOffsetValueInt(const TBaseParamItem* aOwner, uint8_t aUnitCode);

// Moves a bound of the owner's range limit aIndex (1 or more) to the dependence item's value plus the
// offset, given in the dependence item's unit; the limit refuses or converts a value in another unit as
// its unit settings say. False when anything is missing, the types do not fit or the limit refuses.
bool SetMaxLimitFromDependence(TBaseParamItem* aDependence, TBaseParamItem* aOwner, int32_t aIndex);
bool SetMinLimitFromDependence(TBaseParamItem* aDependence, TBaseParamItem* aOwner, int32_t aIndex);
// The same for the value of the owner's equality limit.
bool SetEqualLimitFromDependence(TBaseParamItem* aDependence, TBaseParamItem* aOwner);

// The item class of a device parameter type code (its low 7 bits): Float, Integer, Byte (also the three
// segmented types), String, otherwise the base item.
TBaseParamItemClass GetParamItemClassByRParamType(int aCode);
TBaseParamItemClass GetParamItemClassByValueType(int aType);
// 0xC003, 0xC00C, 0xC030, 0xC0C0 for the four user types (by the level's low 7 bits); 0 otherwise.
uint16_t GetSecurityCodeByUserTypeAccessLevel(int aLevel);
uint16_t GetSecurityCodeByUserTypeAccessLevel(TUserTypeAccessLevel aLevel);
