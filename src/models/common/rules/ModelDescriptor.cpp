/*
 * Answers from a model's identity data: its code as a QString, whether a device type or
 * manufacturer number is in its lists, and the window texts of an edition variant.
 */
#include "models/common/rules/ModelDescriptor.h"

#include "models/common/rules/EditionModels.h"

#include <algorithm>

QString TModelDescriptor::Model() const
{
    return QString::fromLatin1(Identity.Model.data(), static_cast<qsizetype>(Identity.Model.size()));
}

bool TModelDescriptor::TakesDeviceType(uint16_t DeviceType) const
{
    return std::ranges::find(Identity.DeviceTypes, DeviceType) != Identity.DeviceTypes.end();
}

bool TModelDescriptor::TakesManufacturer(uint16_t Manufacturer) const
{
    return std::ranges::find(Identity.Manufacturers, Manufacturer) != Identity.Manufacturers.end();
}

TModelWindowTexts ModelEditionTexts(const TModelIdentity& Identity, int Variant)
{
    // With two edition names, variants 0 and 1 pass, while -1 and 2 give four empty texts.
    if (Variant < 0 || static_cast<size_t>(Variant) >= Identity.EditionNames.size())
        return {};
    const std::string_view name = Identity.EditionNames[static_cast<size_t>(Variant)];
    // The length is passed along because a string_view need not end in a zero byte.
    const QString edition = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    return { EditionWindowCaption(edition), EditionDeviceTabCaption(edition), edition, EditionFactoryName() };
}
