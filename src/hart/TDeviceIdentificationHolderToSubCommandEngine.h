/*
 * Keeps the identity data of a device in one plain struct and gives each field a getter and a
 * storing setter. The accessor pairs come from a macro, and the setters pass through the Store of
 * the base template. Three further getters pack the separate version bytes into single integers,
 * computed anew on each call, so they cannot fall out of step with the bytes.
 */
#pragma once
// Identity fields of a device as the sub-commands read and write them (identification number, polling
// address, message, tag, descriptor, date, the maker's serial number, software version and build date).

#include "hart/TSubCommandFieldsHolder.h"
#include "platform/TDateTime.h"

#include <QString>

// All the data sits in this struct so that the base template can take it as a parameter. A new
// field needs a default here and an accessor line in the class below.
struct TDeviceIdentificationFields {
    uint32_t FDeviceIdentNumber = 0;
    uint8_t FDevicePollingAddress = 0;
    QString FDeviceMessage;
    QString FDeviceTag;
    QString FDeviceLongTag;
    QString FDeviceDescriptor;
    TDateTime FDeviceDate = 0;
    uint32_t FDeviceFinalAssemblyNum = 0;
    QString FDeviceVtlSerialNumber;
    QString FDeviceCikkszam;
    // The one text that does not start empty: a new struct reports this name until another one is
    // stored.
    QString FDeviceLabeledFactoryName = QStringLiteral("Vantrel");
    bool FDeviceIsLabeles = false;
    uint8_t FDeviceSWVersionMajor = 0;
    uint8_t FDeviceSWVersionMinor = 0;
    // Date text, time text and the combined FDeviceBuildDateTime are separate fields. Nothing in
    // this class derives one from another, so whoever sets one must set the others too.
    QString FDeviceBuildDate;
    QString FDeviceBuildTime;
    TDateTime FDeviceBuildDateTime = 0;
    uint8_t FDeviceSWVersionSpecVer = 0;
    uint8_t FDeviceSWVersionSubVer = 0;
    uint8_t FDeviceSWVersionBuildV = 0;
    QString FDeviceElteroSzam;
    QString FDeviceSensorSerialNumber;
    QString FDeviceLabeledName;
};

// Makes one Get and Set pair. For example, the line with Tag and FDeviceTag yields GetTag, which
// returns FFields.FDeviceTag, and SetTag, which hands Store a pointer to that member so that it
// knows which field to write. Type has to fit the declared type of the field.
#define LEVRA_SUBCMD_PROPERTY(Type, Name, Field)                                                                       \
    Type Get##Name() const                                                                                             \
    {                                                                                                                  \
        return FFields.Field;                                                                                          \
    }                                                                                                                  \
    void Set##Name(const Type& Value)                                                                                  \
    {                                                                                                                  \
        Store(&TDeviceIdentificationFields::Field, Value);                                                             \
    }

// The class passes itself to its base as the first template argument and the field struct as the
// second, which is where FFields gets its type.
class TDeviceIdentificationHolderToSubCommandEngine
    : public TSubCommandFieldsHolder<TDeviceIdentificationHolderToSubCommandEngine, TDeviceIdentificationFields> {
public:
    using TSubCommandFieldsHolder::TSubCommandFieldsHolder;

    // The accessor name and the field name often differ, as with PartNumber and FDeviceCikkszam.
    // Callers depend on the first, the struct on the second.
    LEVRA_SUBCMD_PROPERTY(uint32_t, IdentificationNumber, FDeviceIdentNumber)
    LEVRA_SUBCMD_PROPERTY(uint8_t, PollingAddress, FDevicePollingAddress)
    LEVRA_SUBCMD_PROPERTY(QString, Message, FDeviceMessage)
    LEVRA_SUBCMD_PROPERTY(QString, Tag, FDeviceTag)
    LEVRA_SUBCMD_PROPERTY(QString, LongTag, FDeviceLongTag)
    LEVRA_SUBCMD_PROPERTY(QString, Destcriptor, FDeviceDescriptor)
    LEVRA_SUBCMD_PROPERTY(TDateTime, Date, FDeviceDate)
    LEVRA_SUBCMD_PROPERTY(uint32_t, FinalAssemblyNumber, FDeviceFinalAssemblyNum)
    LEVRA_SUBCMD_PROPERTY(QString, VantrelSerialNumber, FDeviceVtlSerialNumber)
    LEVRA_SUBCMD_PROPERTY(QString, PartNumber, FDeviceCikkszam)
    LEVRA_SUBCMD_PROPERTY(QString, LabeledFactoryName, FDeviceLabeledFactoryName)
    LEVRA_SUBCMD_PROPERTY(bool, DeviceLabeles, FDeviceIsLabeles)
    LEVRA_SUBCMD_PROPERTY(uint8_t, SWVersionMajor, FDeviceSWVersionMajor)
    LEVRA_SUBCMD_PROPERTY(uint8_t, SWVersionMinor, FDeviceSWVersionMinor)
    LEVRA_SUBCMD_PROPERTY(QString, BuildDateStr, FDeviceBuildDate)
    LEVRA_SUBCMD_PROPERTY(QString, BuildTimeStr, FDeviceBuildTime)
    LEVRA_SUBCMD_PROPERTY(TDateTime, BuildDateTime, FDeviceBuildDateTime)
    LEVRA_SUBCMD_PROPERTY(uint8_t, SWVersionSpecVer, FDeviceSWVersionSpecVer)
    LEVRA_SUBCMD_PROPERTY(uint8_t, SWVersionSubVer, FDeviceSWVersionSubVer)
    LEVRA_SUBCMD_PROPERTY(uint8_t, SWVersionBuildVer, FDeviceSWVersionBuildV)
    LEVRA_SUBCMD_PROPERTY(QString, ElteroSzam, FDeviceElteroSzam)
    LEVRA_SUBCMD_PROPERTY(QString, SensorSerialNumber, FDeviceSensorSerialNumber)
    LEVRA_SUBCMD_PROPERTY(QString, LabeledName, FDeviceLabeledName)

    // major * 256 + minor.
    uint16_t GetSWVersion() const
    {
        // Major 2 and minor 5 give 0x0205, which is 517. The shift works on int, and the cast back
        // to 16 bits loses nothing because both parts are single bytes.
        return static_cast<uint16_t>((FFields.FDeviceSWVersionMajor << 8) | FFields.FDeviceSWVersionMinor);
    }
    // major, minor, sub-version, build from the highest byte down.
    uint32_t GetSWVersionLW() const
    {
        // Versions 1, 2, 3 and 4 give 0x01020304, so comparing two results as numbers compares
        // major first and build last. The bytes are widened before the shift because a major of
        // 128 or more, shifted by 24 as a signed int, would reach the sign bit. The spec-version
        // is not included.
        return (uint32_t { FFields.FDeviceSWVersionMajor } << 24) | (uint32_t { FFields.FDeviceSWVersionMinor } << 16)
            | (uint32_t { FFields.FDeviceSWVersionSubVer } << 8) | FFields.FDeviceSWVersionBuildV;
    }
    // spec-version, major, minor from the third byte down.
    uint32_t GetSWVersionLWWithSpecVer() const
    {
        // Spec-version 1, major 2 and minor 3 give 0x00010203. The top byte is always 0, and in a
        // numeric comparison the spec-version outweighs the major number. Sub-version and build
        // are left out, so builds that differ only there give the same result.
        return (uint32_t { FFields.FDeviceSWVersionSpecVer } << 16) | (uint32_t { FFields.FDeviceSWVersionMajor } << 8)
            | FFields.FDeviceSWVersionMinor;
    }
};

#undef LEVRA_SUBCMD_PROPERTY
