/*
 * Scoped enumerations for how one parameter depends on another. No enumerator has an explicit
 * value, so they count from 0 in the order written, and inserting or moving one shifts the numbers
 * behind it.
 */
#pragma once
// Enumerations of the parameter dependences.

enum class TDependenceEnabledMode {
    dpeMode_Off,
    dpeMode_Normal,
    dpeMode_OnValue,
    dpeMode_OffValue,
    dpeMode_OnOffValue,
    dpeMode_OnValueSelfVNLTable,
    dpeMode_OffValueSelfVNLTable
};

// Has no Off member, so a value-initialized variable means LogicAND.
enum class TSecDepEnabledCalcMode { sdepCalMode_LogicAND, sdepCalMode_LogicOR };

enum class TDependenceUnitMode {
    dpuMode_Off,
    dpuMode_OtherParamUnit,
    dpuMode_OtherParamValueAndNameListTable,
    dpuMode_OtherParamValueAndSelfNameListTable,
    dpuMode_OtherParamValueAndSelfVNLTableATParamID
};

enum class TDependenceValueLimitsMode { dpVLMode_Off, dpVLMode_ParamValue, dpVLMode_ParamValueNameListNoIndex };

enum class TDependenceMaxMinEqOffsetValueMode {
    dpeMMEqOffsetVMode_Off,
    dpeMMEqOffsetVMode_OnWithSelfUnitCode,
    dpeMMEqOffsetVMode_OnWithoutUnitCode,
    dpeMMEqOffsetVMode_SelfParamItemUnitCode
};

// A value-initialized mode is Off, the first enumerator.
enum class TDependenceValueMode {
    dpVMode_Off,
    dpVMode_OnAlways,
    dpVMode_OnlySelfEnabled,
    dpVMode_OnlyDepParamEnabled,
    dpVMode_OnlySelfAndDepParamEnabled
};

// Has no Off member either; zero is UseUnitCode.
enum class TDependenceValueUnitUseSettings { dpVUnitUSet_UseUnitCode, dpVUnitUSet_NotUseDisableUnitCode };

enum class TDependenceValueWhichValueSettings {
    dpVWhichValueSet_SubParamValue,
    dpVWhichValueSet_RealParamValue,
    dpVWhichValueSet_RealToReal
};
