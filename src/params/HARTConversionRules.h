#pragma once
// The built-in conversions between HART unit codes of one unit class.

#include "params/THARTValueUnitClassType.h"

#include <cstdint>

// Whether the class has built-in conversions (classes such as volumetric flow have none).
bool HARTUnitClassHasConversionRules(THARTValueUnitClassType aClass);

// Converts aValue from aFromCode to aToCode of class aClass into aResult. False, with aResult unchanged,
// when the class has no conversion for that pair.
bool ApplyHARTConversionRule(
    THARTValueUnitClassType aClass, uint16_t aFromCode, uint16_t aToCode, double aValue, double& aResult);
