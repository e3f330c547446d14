#pragma once
// The maker's manufacturer-specific unit table for one device, ready filled: created empty, it holds the
// maker's default units of codes 240 to 246. A programming window that stores its own table replaces
// that content by loading it (LoadVtlK700FormUnitCodeTable).

#include "params/ManufacturerIDs.h"
#include "params/THMSUnitCodeTableOneDevice.h"

class TVtlDefHMSUnitCodeTableOneDevice : public THMSUnitCodeTableOneDevice {
public:
    explicit TVtlDefHMSUnitCodeTableOneDevice(TComponent* AOwner = nullptr);

    // The maker's manufacturer identifier that the default content carries.
    static constexpr uint16_t DefaultManufactoryID = MakerManufacturerID;

private:
    void FillDefaults();
};

// Loads the table that the K700 and KR700 programming windows keep with their form (eight units of
// device type 38716, among them 245 "MLiters" and 249 "unit"), replacing the whole content; the number of
// units loaded, 0 when the stored table could not be read (the table is then unchanged).
int32_t LoadVtlK700FormUnitCodeTable(THMSUnitCodeTableOneDevice& aTable);
