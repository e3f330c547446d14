/*
 * Keeps one process-wide factory through which a window gets a loader.
 */
#include "devicewindows/ParameterSetQuickLoader.h"

namespace {

TParameterSetQuickLoaderFactory& QuickLoaderFactorySlot()
{
    // Created on first use, so a factory can be installed even during static initialisation.
    static TParameterSetQuickLoaderFactory factory;
    return factory;
}

} // namespace

void SetParameterSetQuickLoaderFactory(TParameterSetQuickLoaderFactory Factory)
{
    QuickLoaderFactorySlot() = std::move(Factory);
}

std::unique_ptr<IParameterSetQuickLoader> NewParameterSetQuickLoader(QWidget* Owner, TDev_HartGeneric* Device)
{
    const TParameterSetQuickLoaderFactory& factory = QuickLoaderFactorySlot();
    // Calling an empty std::function would throw, hence the test.
    return factory ? factory(Owner, Device) : nullptr;
}
