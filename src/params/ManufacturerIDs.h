#pragma once
// The HART manufacturer identifiers the program treats as its own, declared once for every layer (plain
// constants without Qt, so hartsim and the model identities read them too).

#include <cstdint>

// The maker of the transmitters the program serves in depth.
inline constexpr uint16_t MakerManufacturerID = 151;
// The edition firm: its devices are the maker's models under the firm's names.
inline constexpr uint16_t EditionManufacturerID = 211;
// The private-label distributor, and the type code under which it sells the maker's model (JP800).
inline constexpr uint16_t PrivateLabelManufacturerID = 69;
inline constexpr uint16_t PrivateLabelDeviceTypeID = 236;

// The manufacturer a device counts as in every lookup: the private-label model is the maker's own.
constexpr int EffectiveManufacturerID(int ManufacturerID, int DeviceType)
{
    return ManufacturerID == PrivateLabelManufacturerID && DeviceType == PrivateLabelDeviceTypeID ? MakerManufacturerID
                                                                                                  : ManufacturerID;
}
