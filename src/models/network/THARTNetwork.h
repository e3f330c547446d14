#pragma once
// The network the program creates for each link: the scheduler with a device factory that serves only the
// edition firm's models. A device of manufacturer 151 or 211 whose device type is in the factory table
// gets its model's edition device object; any other device gets none, and the network logs it as found
// but not supported. A known type whose package is not part of the build, or was not registered, is not
// supported either.

#include "hart/TBaseHARTNetwork.h"
#include "models/common/rules/EditionModels.h"

#include <optional>
#include <span>

struct TModelFactoryRow {
    uint16_t DeviceType;
    TModelCode Model;
};

class THARTNetwork : public TBaseHARTNetwork {
public:
    using TBaseHARTNetwork::TBaseHARTNetwork;

    // Every device type the factory knows, with its model. The lookup does not depend on which of the two
    // manufacturer identifiers the device has; the K700 codes are expanded device types.
    static std::span<const TModelFactoryRow> FactoryTable();
    // The model of a device, or none when the factory makes no device object for it.
    static std::optional<TModelCode> ModelOf(uint16_t Manufacturer, uint16_t DeviceType);

    THARTDeviceObject* CreateDeviceObject(const TDevice& Device, int Handle) override;
};

// Registers the device objects of every model package built into the program (with the network's factory
// and with the offline parameter editor). Call it once at start-up, before the first network detects.
void RegisterModelPackages();

// A new THARTNetwork: the maker the program installs as its network maker.
TBaseHARTNetwork* NewModelNetwork(TComponent* Owner, int NodeID);
