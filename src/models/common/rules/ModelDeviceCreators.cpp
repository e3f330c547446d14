/*
 * Keeps one map for the whole program from model code to creator; registering a code again
 * replaces its creator.
 */
#include "models/common/rules/ModelDeviceCreators.h"

#include <map>

namespace {

std::map<QString, TModelDeviceCreator>& Creators()
{
    // Built on first use, so a registration during static initialisation finds it ready.
    static std::map<QString, TModelDeviceCreator> creators;
    return creators;
}

} // namespace

void RegisterModelDeviceCreator(const QString& Model, TModelDeviceCreator Creator)
{
    if (Creator)
        Creators()[Model] = std::move(Creator);
    else
        Creators().erase(Model);
}

THARTDeviceObject* CreateModelDevice(const QString& Model, TBaseHARTNetwork* Network, int Handle)
{
    // Looks up with find because operator[] would insert an empty creator for an unknown model.
    const auto found = Creators().find(Model);
    return found == Creators().end() ? nullptr : found->second(Network, Handle);
}

bool IsModelPackageRegistered(const QString& Model)
{
    return Creators().contains(Model);
}
