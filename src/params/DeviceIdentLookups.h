#pragma once
// Display names of HART manufacturers and of the maker's device types, and the reverse lookups.
//
// Names compare without regard to ASCII letter case; the first matching row of a table wins. The maker's
// model sold by manufacturer 69 as type 236 (private label) counts as the maker's own (151) in every lookup.

#include "params/ManufacturerIDs.h"

#include <QString>

#include <cstdint>
#include <span>

struct THARTManufacturerRow {
    uint16_t ID;
    const char* Name;
};

struct TDeviceTypeRow {
    uint16_t TypeID;
    const char* Name;
};

// The manufacturer rows the program knows, ascending by identifier.
std::span<const THARTManufacturerRow> HARTManufacturerTable();
// The maker's device types in search order.
std::span<const TDeviceTypeRow> MakerDeviceTypeTable();

// The manufacturer's name. Without a row: the empty text for device type 0, otherwise the identifier in
// decimal with at least two digits (7 gives "07").
QString GetHARTManufacturerName(uint16_t FactoryID, uint16_t DeviceTypeID);
// The identifier of the first row whose name is Name (the private-label distributor's name with type 236
// gives the maker), or 0.
uint8_t GetHARTManufacturerIDByName(const QString& Name, uint16_t DeviceTypeID);
// The maker's model name of the type code; empty for another manufacturer or an unknown code.
QString GetDeviceTypeNameByTypeID(uint16_t DeviceTypeID, uint16_t FactoryID);
bool IsKnownDeviceTypeID(uint16_t DeviceTypeID, uint16_t FactoryID);
// The maker's type code of the model name; 0 for another manufacturer or an unknown name.
uint16_t GetDeviceTypeIDByName(const QString& Name, uint16_t FactoryID);

// Equality of two texts where only the ASCII letters compare without case.
bool SameTextAscii(const QString& A, const QString& B);
