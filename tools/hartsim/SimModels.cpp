/*
 * Turns a model or variant name and an optional device type into a configured device. The profile
 * table supplies the setup functions, and the model identities supply the device types; Rows joins
 * the two by lower-case name once and keeps the result. ConfigureSimModel resolves a variant to
 * its model, checks the type against that model's row, runs the profile and then lets the variant
 * adjust the outcome. Lookups by device type use the same rows, so they name models and not
 * variants.
 */
#include "SimModels.h"

#include "SimDevice.h"
#include "SimK700.h"
#include "SimModelFL900.h"
#include "SimModelHZ800.h"
#include "SimModelK400.h"

#include "models/ModelIdentities.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace hartsim {

namespace {

// The profile of each model hartsim plays, by the model code in lower case.
struct SimProfile {
    // Must equal the identity's model code in lower case; otherwise Rows makes no row and the name
    // counts as unknown.
    const char* Name;
    void (*Configure)(SimDevice& Device, uint16_t DeviceType);
};

// The lambdas give all setup functions one signature; the K400's returned state can be dropped
// here because its handlers keep it alive.
const SimProfile Profiles[] = {
    { "dr600", [](SimDevice& Device, uint16_t Type) { ConfigureDR600Device(Device, Type); } },
    { "k700", [](SimDevice& Device, uint16_t Type) { ConfigureK700Device(Device, Type); } },
    { "fl900", [](SimDevice& Device, uint16_t Type) { ConfigureFL900Device(Device, Type); } },
    { "dj600", [](SimDevice& Device, uint16_t Type) { ConfigureDJ600Device(Device, Type); } },
    { "gob900", [](SimDevice& Device, uint16_t Type) { ConfigureGOB900Device(Device, Type); } },
    { "hz800", [](SimDevice& Device, uint16_t Type) { ConfigureHZ800Device(Device, Type); } },
    { "k400", [](SimDevice& Device, uint16_t Type) { ConfigureK400Device(Device, Type); } },
};

// The DR600 and DJ600 with logger hardware beside the relay (P98 = 0030): logging linearly every 5 minutes,
// without errors and status changes, the clock at 2026-12-15 18:30.
void WithLoggerHardware(SimDevice& Device)
{
    SimMaker& M = Device.Maker;
    // P38 packs month and day as 100 times the first plus the second, and P39 hour and minute
    // likewise: 18 * 100 + 30 = 1830.
    const std::pair<int, double> values[]
        = { { 98, 30.0 }, { 34, 1.0 }, { 35, 5.0 }, { 36, 0.0 }, { 37, 2026.0 }, { 38, 1215.0 }, { 39, 1830.0 } };
    for (const auto& [number, value] : values) {
        const auto n = static_cast<size_t>(number);
        // Only the value changes, so the attribute and unit set before stay; the whole entry then
        // becomes the default too.
        M.Params[n].Value = value;
        M.DefaultParams[n] = M.Params[n];
    }
}

// A model's profile with other hardware, played under a name of its own: the model's types, the model's
// profile, then the variant's changes.
struct SimVariant {
    const char* Name;
    const char* Model;
    void (*Adjust)(SimDevice& Device);
};

const SimVariant Variants[] = {
    { "dr600-logger", "dr600", WithLoggerHardware },
    { "dj600-logger", "dj600", WithLoggerHardware },
};

// A null result is no error: it tells ConfigureSimModel to take the name as a model's own.
const SimVariant* VariantNamed(const QString& Name)
{
    for (const SimVariant& variant : Variants)
        if (Name == QLatin1String(variant.Name))
            return &variant;
    return nullptr;
}

const SimProfile* ProfileNamed(const QString& Name)
{
    for (const SimProfile& profile : Profiles)
        if (Name == QLatin1String(profile.Name))
            return &profile;
    return nullptr;
}

// One row per model package that hartsim has a profile for, with the package's own device types.
const std::vector<SimModelRow>& Rows()
{
    // Built on first use and not changed afterwards, so the row pointers and the span handed out
    // stay valid.
    static const std::vector<SimModelRow> rows = [] {
        std::vector<SimModelRow> made;
        for (const TModelIdentity* identity : ModelIdentities) {
            // The length is passed along because the model code is not assumed to end in a null
            // character.
            const QString name
                = QString::fromLatin1(identity->Model.data(), static_cast<qsizetype>(identity->Model.size())).toLower();
            if (const SimProfile* profile = ProfileNamed(name))
                made.push_back(
                    { profile->Name, QList<uint16_t>(identity->DeviceTypes.begin(), identity->DeviceTypes.end()) });
        }
        return made;
    }();
    return rows;
}

const SimModelRow* RowOfName(const QString& Name)
{
    for (const SimModelRow& row : Rows())
        if (Name == QLatin1String(row.Name))
            return &row;
    return nullptr;
}

} // namespace

std::span<const SimModelRow> SimModelRows()
{
    return Rows();
}

// The first row holding the type wins. A logger variant shares its model's types, so type 3 gives
// "dr600" and not "dr600-logger".
QString SimModelOfDeviceType(uint16_t DeviceType)
{
    for (const SimModelRow& row : Rows())
        if (row.DeviceTypes.contains(DeviceType))
            return QLatin1String(row.Name);
    return {};
}

bool ConfigureSimModel(SimDevice& Device, const QString& Name, std::optional<uint16_t> DeviceType, QString& Error)
{
    const SimVariant* variant = VariantNamed(Name);
    const QString model = variant ? QLatin1String(variant->Model) : Name;
    const SimModelRow* row = RowOfName(model);
    // The comparison is case-sensitive, so "DR600" ends here as unknown. Both checks come before
    // the device is touched, which keeps it unchanged on failure.
    if (!row) {
        Error = QStringLiteral("unknown model \"%1\"").arg(Name);
        return false;
    }
    // first() is evaluated even when a type is given, so each row needs at least one device type.
    const uint16_t type = DeviceType.value_or(row->DeviceTypes.first());
    if (!row->DeviceTypes.contains(type)) {
        Error = QStringLiteral("device type %1 is not a %2").arg(type).arg(Name);
        return false;
    }
    // The result needs no null check, since a row exists only for a name that ProfileNamed has
    // found.
    ProfileNamed(model)->Configure(Device, type);
    // The variant must come last: the DR600 profile sets P98 to 10, and the logger variant then
    // raises it to 30.
    if (variant)
        variant->Adjust(Device);
    return true;
}

uint8_t SimPercentByte(float Percent)
{
    // Clamping comes before the narrowing: -1.25 gives 0, where rounding alone would give -1 and
    // wrap to 255. Halves round up, so 49.5 gives 50.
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
    // P86 and P87 take a new value but keep the attribute and unit they already have.
    M.Params[86] = { 0.0, M.Params[86].Attribute, M.Params[86].UnitCode };
    M.Params[87] = { 1.0, M.Params[87].Attribute, M.Params[87].UnitCode };
    // Runs after the assignments above; a parameter set there but left out of this list would keep
    // its old default.
    for (int number : { 84, 85, 86, 87, 97, 98 })
        M.DefaultParams[static_cast<size_t>(number)] = M.Params[static_cast<size_t>(number)];
    M.EchoMap = { { 2.4f, -12.0f }, { 5.1f, -25.0f }, { 7.8f, -31.0f } };
    Device.CurrentRangeParams = SimMakerCurrentRange;
}

} // namespace hartsim
