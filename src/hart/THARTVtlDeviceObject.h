#pragma once
// The headless device object of a maker's device: its engine is the maker's engine (THART_VtlGeneric).
// The device-window layer has its own maker device object; this one serves networks without windows.

#include "hart/THARTDeviceObject.h"
#include "hart/THART_VtlGeneric.h"

class THARTVtlDeviceObject : public THARTDeviceObject {
public:
    using THARTDeviceObject::THARTDeviceObject;
    THART_VtlGeneric* VtlEngine() const { return static_cast<THART_VtlGeneric*>(DeviceHARTEngine()); }

protected:
    THART_Generic* CreateDeviceHARTEngine(TComponent* AOwner) override { return NewObject<THART_VtlGeneric>(AOwner); }
};
