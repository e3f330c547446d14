#include "models/common/rules/ModelDeviceCreators.h"

#include <map>

namespace {

std::map<TModelCode, TModelDeviceCreator>& Creators()
{
    static std::map<TModelCode, TModelDeviceCreator> creators;
    return creators;
}

} // namespace

void RegisterModelDeviceCreator(TModelCode Model, TModelDeviceCreator Creator)
{
    if (Creator)
        Creators()[Model] = std::move(Creator);
    else
        Creators().erase(Model);
}

THARTDeviceObject* CreateModelDevice(TModelCode Model, TBaseHARTNetwork* Network, int Handle)
{
    const auto found = Creators().find(Model);
    return found == Creators().end() ? nullptr : found->second(Network, Handle);
}

bool IsModelPackageRegistered(TModelCode Model)
{
    return Creators().contains(Model);
}
