#pragma once
// One model package as the rest of the program sees it: its identity (model code, device types,
// manufacturers, parameter list, edition names), its status table and the makers of its engine, windows
// and device objects. Every package defines one descriptor (DR600Descriptor, ...) beside its device
// objects; the build collects them from the package folders (ModelDescriptors, src/models/network), so the
// network's factory, the offline parameter editor and the tests find every model there and nowhere else.
//
// Window classes are only named through the window interfaces, so the descriptor's type needs no widget.

#include "models/common/rules/ModelIdentity.h"
#include "models/common/rules/ModelStatusTable.h"

#include <QString>

class IDeviceMeasWindow;
class IDeviceProgWindow;
class IDeviceStatusWindow;
class IDeviceTrendWindow;
class TComponent;
class TDev_HartVtlGeneric;
class THART_Generic;
class THART_VtlGeneric;
class TParameterHolder;

// The makers of a model's windows, each called by the device object the first time the window is asked for.
struct TModelWindowMakers {
    // Edition: the edition programming window (the model's window with the edition texts).
    IDeviceProgWindow* (*Prog)(THART_VtlGeneric* Engine, TParameterHolder* Parameters, bool Edition);
    IDeviceMeasWindow* (*Meas)(THART_Generic* Engine, int NodeID, int DevID, int Left, int Top, int Width, int Height);
    // Null: the family's trend window.
    IDeviceTrendWindow* (*Trend)(THART_Generic* Engine, int NodeID, int DevID);
    // Owner: the device object.
    IDeviceStatusWindow* (*Status)(TComponent* Owner, int NodeID, int DevID);
};

// Makes a device object with the given owner, device and node numbers.
using TModelDeviceMaker = TDev_HartVtlGeneric* (*)(TComponent* Owner, int DevID, int NodeID);

struct TModelDescriptor {
    const TModelIdentity& Identity;
    // The status window's texts and colours; null where the model's status window shows more than one
    // table (its additional status).
    const TModelStatusTable* StatusTable;
    // The model's engine, owned by Owner (the network, or the offline editor's window); Parameters is the
    // device object's parameter holder.
    THART_Generic* (*NewEngine)(TComponent* Owner, TParameterHolder* Parameters);
    TModelWindowMakers Windows;
    // The plain device object (the offline parameter editor's) and the edition device object (the network
    // factory's).
    TModelDeviceMaker NewDevice;
    TModelDeviceMaker NewEditionDevice;

    QString Model() const;
    bool TakesDeviceType(uint16_t DeviceType) const;
    bool TakesManufacturer(uint16_t Manufacturer) const;
};

// The texts of a model programming window's form: its caption, the device tab and the device-information box.
struct TModelWindowTexts {
    QString Caption; // "Vantrel - DR600 Refl SONA"
    QString DeviceTab; // "Device (DR600 - Refl SONA)"
    QString DeviceName; // "DR600 - Refl SONA"
    QString FactoryName; // "Vantrel"
};

// The texts of an edition programming window for a variant of the model's window (0 for most models): caption
// "Pelkor - " + the edition model, device tab "Device (" + edition model + ")", the edition model as device
// name and "Pelkor" as factory. Empty for a variant without an edition name.
TModelWindowTexts ModelEditionTexts(const TModelIdentity& Identity, int Variant = 0);
