/*
 * Supplies construction, the default engine and the empty answers of the window operations that
 * take parameters.
 */
#include "hart/THARTDeviceObject.h"

THARTDeviceObject::THARTDeviceObject(TComponent* AOwner, int DevID, int NodeID)
    : TComponent(AOwner)
    , FMyNodeID(NodeID)
    , FMyDevID(DevID)
{
}

THARTDeviceObject::~THARTDeviceObject()
{
    // Runs while the engine still exists; FDeviceHARTEngine is released after this body.
    Destroying();
}

void THARTDeviceObject::AfterConstruction()
{
    TComponent::AfterConstruction();
    // Made here because a virtual call in the constructor would not reach a derived class's
    // override.
    FDeviceHARTEngine.reset(CreateDeviceHARTEngine(Owner()));
}

THART_Generic* THARTDeviceObject::CreateDeviceHARTEngine(TComponent* AOwner)
{
    return NewObject<THART_Generic>(AOwner);
}

QObject* THARTDeviceObject::ShowDevMeasWin(int, int, int, int)
{
    return nullptr;
}

bool THARTDeviceObject::CloseDevTrendWin(bool)
{
    return false;
}

void THARTDeviceObject::SetTrendWinCloseQwery(TTrendWindowCloseQweryEvent) { }

void THARTDeviceObject::CloseDevEchoMapWin(bool) { }

void THARTDeviceObject::CloseDeviceFactoryCalWin(bool) { }
