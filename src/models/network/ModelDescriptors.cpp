/*
 * Finds a model package's descriptor by linear search, either by manufacturer and device type or
 * by the exact, case-sensitive model code; the earliest match in list order wins.
 */
#include "models/network/ModelDescriptors.h"

const TModelDescriptor* ModelDescriptorOf(uint16_t Manufacturer, uint16_t DeviceType)
{
    for (const TModelDescriptor* model : ModelDescriptors())
        if (model->TakesManufacturer(Manufacturer) && model->TakesDeviceType(DeviceType))
            return model;
    return nullptr;
}

const TModelDescriptor* ModelDescriptorNamed(const QString& Model)
{
    for (const TModelDescriptor* model : ModelDescriptors())
        if (model->Model() == Model)
            return model;
    return nullptr;
}
