/*
 * Ties the model packages to the network and the offline editor. Registration stores a creator
 * under each model code; CreateDeviceObject later maps a device's identifiers to that code and
 * asks for the object by it, so registration has to come first.
 */
#include "models/network/THARTNetwork.h"

#include "devicewindows/TDev_HartVtlGeneric.h"
#include "devicewindows/ViewerDeviceModels.h"
#include "models/common/rules/ModelDeviceCreators.h"
#include "models/network/ModelDescriptors.h"

THARTDeviceObject* THARTNetwork::CreateDeviceObject(const TDevice& Device, int Handle)
{
    const TModelDescriptor* model = ModelDescriptorOf(Device.DevFactID, Device.DevTypeID);
    return model ? CreateModelDevice(model->Model(), this, Handle) : nullptr;
}

void RegisterModelPackages()
{
    for (const TModelDescriptor* model : ModelDescriptors()) {
        const TModelDeviceMaker edition = model->NewEditionDevice;
        // The maker is captured by value because the loop's local is gone when the creator runs;
        // the node ID is read from the network at that moment.
        RegisterModelDeviceCreator(model->Model(),
            [edition](TBaseHARTNetwork* Network, int Handle) { return edition(Network, Handle, Network->MyID()); });
        if (model->Identity.OfflineEditor) {
            const TModelDeviceMaker plain = model->NewDevice;
            RegisterViewerDeviceModel(
                model->Identity.DeviceTypes.front(), [plain](TComponent* Owner) { return plain(Owner, -1, -1); });
        }
    }
}

TBaseHARTNetwork* NewModelNetwork(TComponent* Owner, int NodeID)
{
    return new THARTNetwork(Owner, NodeID);
}
