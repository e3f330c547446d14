#include "models/network/THARTNetwork.h"

#include "models/common/rules/ModelDeviceCreators.h"
#include "models/dj600/TDev_HartVtlDJ600.h"
#include "models/dr600/TDev_HartVtlDR600.h"
#include "models/fl900/TDev_HartVtlFL900.h"
#include "models/gob900/TDev_HartVtlGOB900.h"
#include "models/hz800/TDev_HartVtlHZ800.h"
#include "models/k400/TDev_HartVtlK400.h"
#include "models/k700/windows/TDev_HARTVtlK700.h"

namespace {

constexpr uint16_t MakerManufacturer = 151;
constexpr uint16_t EditionManufacturer = 211;

constexpr TModelFactoryRow FactoryRows[] = {
    { 3, TModelCode::DR600 },
    { 113, TModelCode::DR600 },
    { 4, TModelCode::DJ600 },
    { 114, TModelCode::DJ600 },
    { 11, TModelCode::FL900 },
    { 133, TModelCode::FL900 },
    { 12, TModelCode::K400 },
    { 112, TModelCode::K400 },
    { 30, TModelCode::HZ800 },
    { 115, TModelCode::HZ800 },
    { 32, TModelCode::GOB900 },
    { 134, TModelCode::GOB900 },
    { 0x973C, TModelCode::K700 },
    { 0xD374, TModelCode::K700 },
    { 0xD375, TModelCode::K700 },
};

} // namespace

std::span<const TModelFactoryRow> THARTNetwork::FactoryTable()
{
    return FactoryRows;
}

std::optional<TModelCode> THARTNetwork::ModelOf(uint16_t Manufacturer, uint16_t DeviceType)
{
    if (Manufacturer != MakerManufacturer && Manufacturer != EditionManufacturer)
        return std::nullopt;
    for (const TModelFactoryRow& row : FactoryRows)
        if (row.DeviceType == DeviceType)
            return row.Model;
    return std::nullopt;
}

THARTDeviceObject* THARTNetwork::CreateDeviceObject(const TDevice& Device, int Handle)
{
    const std::optional<TModelCode> model = ModelOf(Device.DevFactID, Device.DevTypeID);
    return model ? CreateModelDevice(*model, this, Handle) : nullptr;
}

void RegisterModelPackages()
{
    RegisterDR600Package();
    RegisterFL900Package();
    RegisterK700Package();
    RegisterDJ600Package();
    RegisterGOB900Package();
    RegisterHZ800Package();
    RegisterK400Package();
}

TBaseHARTNetwork* NewModelNetwork(TComponent* Owner, int NodeID)
{
    return new THARTNetwork(Owner, NodeID);
}
