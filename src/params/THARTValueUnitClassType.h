#pragma once
// Unit classes of the HART unit codes. The integer form of a class is its position, which the
// unit-code table interface hands out and the unit-code table document stores.

#include <cstdint>

enum class THARTValueUnitClassType : int32_t {
    hvucType_NOT_DEFINED,
    hvucType_Temperature,
    hvucType_Pressure,
    hvucType_VolumetricFlow,
    hvucType_Velocity,
    hvucType_Volume,
    hvucType_Length,
    hvucType_Time,
    hvucType_Mass,
    hvucType_MassFlow,
    hvucType_MassPerVolume,
    hvucType_Viscosity,
    hvucType_ElectronicPotencial,
    hvucType_ElectronicCurrent,
    hvucType_Resistance,
    hvucType_Energy,
    hvucType_Power,
    hvucType_RadialVelocity,
    hvucType_Miscellaneous,
    hvucType_ManufacturerSpecific,
    hvucType_NotUsed,
    hvucType_None,
    hvucType_Unknow,
    hvucType_Special,
};

// HART revisions whose unit table the program knows.
enum class THART_VersionType { hVerType_V5 };
