/*
 * Links the secondary setting back to the primary one, or to null without a container.
 */
#include "params/TParamItemSecondaryEnabledDependenceSettings.h"

#include "params/TBaseParamItemDependenceSettings.h"

TParamItemEnabledBaseDependenceSettings* TParamItemSecondaryEnabledDependenceSettings::Partner() const
{
    return Container() ? Container()->GetEnabledDependenceSettings() : nullptr;
}
