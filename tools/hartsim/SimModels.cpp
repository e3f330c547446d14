#include "SimModels.h"

#include "SimDevice.h"
#include "SimK700.h"
#include "SimModelFL900.h"
#include "SimModelHZ800.h"
#include "SimModelK400.h"

#include <algorithm>
#include <cmath>

namespace hartsim {

namespace {

const SimModelRow Rows[] = {
    { "dr600", { 3, 113 } },
    { "k700", { 38716, 54132, 54133 } },
    { "fl900", { 11, 133 } },
    { "dj600", { 4, 114 } },
    { "gob900", { 32, 134 } },
    { "hz800", { 30, 115 } },
    { "k400", { 12, 112 } },
};

const SimModelRow* RowOfName(const QString& Name)
{
    for (const SimModelRow& row : Rows)
        if (Name == QLatin1String(row.Name))
            return &row;
    return nullptr;
}

} // namespace

std::span<const SimModelRow> SimModelRows()
{
    return Rows;
}

QString SimModelOfDeviceType(uint16_t DeviceType)
{
    for (const SimModelRow& row : Rows)
        if (row.DeviceTypes.contains(DeviceType))
            return QLatin1String(row.Name);
    return {};
}

bool ConfigureSimModel(SimDevice& Device, const QString& Name, std::optional<uint16_t> DeviceType, QString& Error)
{
    const SimModelRow* row = RowOfName(Name);
    if (!row) {
        Error = QStringLiteral("unknown model \"%1\"").arg(Name);
        return false;
    }
    const uint16_t type = DeviceType.value_or(row->DeviceTypes.first());
    if (!row->DeviceTypes.contains(type)) {
        Error = QStringLiteral("device type %1 is not a %2").arg(type).arg(Name);
        return false;
    }
    if (Name == QLatin1String("k700"))
        ConfigureK700Device(Device, type);
    else if (Name == QLatin1String("fl900"))
        ConfigureFL900Device(Device, type);
    else if (Name == QLatin1String("dj600"))
        ConfigureDJ600Device(Device, type);
    else if (Name == QLatin1String("gob900"))
        ConfigureGOB900Device(Device, type);
    else if (Name == QLatin1String("hz800"))
        ConfigureHZ800Device(Device, type);
    else if (Name == QLatin1String("k400"))
        ConfigureK400Device(Device, type);
    else
        ConfigureDR600Device(Device, type);
    return true;
}

uint8_t SimPercentByte(float Percent)
{
    return static_cast<uint8_t>(std::lround(std::clamp(Percent, 0.0f, 100.0f)));
}

void ConfigureDR600Device(SimDevice& Device, uint16_t DeviceType)
{
    SimIdentity& id = Device.Identity;
    id.ManufacturerID = SimMaker::Manufacturer;
    id.DeviceType = DeviceType;
    id.HARTRevision = 5;
    SimMaker& M = Device.Maker;
    M.Params[97] = { 236.0, 2, 0 };
    M.Params[98] = { 10.0, 2, 0 };
    // Simulation off, a minute's cycle between 0 and 1.
    M.Params[84] = { 0.0, 2, 0 };
    M.Params[85] = { 60.0, 2, 0 };
    M.Params[86] = { 0.0, M.Params[86].Attribute, M.Params[86].UnitCode };
    M.Params[87] = { 1.0, M.Params[87].Attribute, M.Params[87].UnitCode };
    for (int number : { 84, 85, 86, 87, 97, 98 })
        M.DefaultParams[static_cast<size_t>(number)] = M.Params[static_cast<size_t>(number)];
    M.EchoMap = { { 2.4f, -12.0f }, { 5.1f, -25.0f }, { 7.8f, -31.0f } };
    Device.CurrentRangeParams = SimMakerCurrentRange;
}

} // namespace hartsim
