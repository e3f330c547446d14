/*
 * Plugs the maker's engine and forms into the window handling of the base class, which calls these
 * overrides whenever it needs an engine, a window or fresh window fields. Engine-specific steps go
 * through VtlEngine, a checked cast that gives null for an engine of another type.
 */
#include "devicewindows/TDev_HartVtlGeneric.h"

#include "devicewindows/THARTVtlGenericMeasWForm.h"
#include "devicewindows/THARTVtlGenericPrgWForm.h"
#include "devicewindows/TVtlGenDeviceStatusANDErrorForm.h"
#include "hart/THART_VtlGeneric.h"

THART_Generic* TDev_HartVtlGeneric::CreateDeviceHARTEngine(TComponent* AOwner)
{
    return NewObject<THART_VtlGeneric>(AOwner);
}

IDeviceProgWindow* TDev_HartVtlGeneric::CreateProgWindow()
{
    THART_VtlGeneric* engine = VtlEngine();
    if (!engine)
        return TDev_HartGeneric::CreateProgWindow();
    return NewObject<THARTVtlGenericPrgWForm>(engine, DeviceParameterHolder());
}

THART_VtlGeneric* TDev_HartVtlGeneric::VtlEngine() const
{
    return dynamic_cast<THART_VtlGeneric*>(DeviceHARTEngine());
}

void TDev_HartVtlGeneric::UpdateDevStatusWinFields()
{
    const THART_VtlGeneric* engine = VtlEngine();
    // ShowDevStatusWin calls this before showing the window, so the form opens already filled.
    // With no window, another kind of window or another engine, nothing is written.
    if (auto* window = dynamic_cast<IErrorAndStatusWindow*>(FStatusWindow.get()); window && engine)
        window->SetDeviceErrorAndStatus(engine->ErrStat());
}

void TDev_HartVtlGeneric::UpdateDevMeasWinFields()
{
    TDev_HartGeneric::UpdateDevMeasWinFields();
    if (FMeasWindow && LastReplyChanges().Contains(TReplyChange::ProcessValues))
        FMeasWindow->UpdateMeasValueInWindow();
}

IDeviceMeasWindow* TDev_HartVtlGeneric::CreateMeasWindow(int mwLeft, int mwTop, int mwWidth, int mwHeight)
{
    return NewObject<THARTVtlGenericMeasWForm>(
        DeviceHARTEngine(), FMyNodeID, FMyDevID, mwLeft, mwTop, mwWidth, mwHeight);
}

IDeviceStatusWindow* TDev_HartVtlGeneric::CreateStatusWindow()
{
    // The base factory gives null up to HART revision 6, which ShowDevStatusWin turns into an
    // exception.
    return NewObject<TVtlGenDeviceStatusANDErrorForm>(this, FMyNodeID, FMyDevID);
}
