/*
 * Answers the base class's creation hooks by passing each one on to a function or text of the
 * descriptor, together with this object's numbers, engine or parameter holder. The descriptor is
 * held by reference, so it must outlive the device object.
 */
#include "models/common/TDev_HartVtlModel.h"

#include "hart/THART_Generic.h"
#include "models/common/rules/ModelDescriptor.h"

TDev_HartVtlModel::TDev_HartVtlModel(const TModelDescriptor& Model, TComponent* AOwner, int DevID, int NodeID)
    : TDev_HartVtlGeneric(AOwner, DevID, NodeID)
    , FModel(Model)
{
}

QString TDev_HartVtlModel::GetParametersResourceName() const
{
    // The length is passed along because a string_view need not end in a null character.
    const std::string_view name = FModel.Identity.ParameterListResource;
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QString TDev_HartVtlModel::GetClassName() const
{
    return QStringLiteral("Vtl") + FModel.Model() + QStringLiteral("_Device");
}

THART_Generic* TDev_HartVtlModel::CreateDeviceHARTEngine(TComponent* AOwner)
{
    // The descriptor must list at least one device type, since front() on an empty list is
    // undefined.
    THART_Generic* engine = FModel.NewEngine(AOwner, DeviceParameterHolder());
    // The engines name no device type of their own (some live in src/hart, below the packages): until a
    // device identifies itself, the engine carries the package's first type.
    if (engine)
        engine->DeviceIdentData()->SetTypeID(FModel.Identity.DeviceTypes.front());
    return engine;
}

IDeviceProgWindow* TDev_HartVtlModel::CreateProgWindow()
{
    THART_VtlGeneric* engine = VtlEngine();
    return engine ? FModel.Windows.Prog(engine, DeviceParameterHolder(), EditionWindows()) : nullptr;
}

IDeviceMeasWindow* TDev_HartVtlModel::CreateMeasWindow(int mwLeft, int mwTop, int mwWidth, int mwHeight)
{
    return FModel.Windows.Meas(DeviceHARTEngine(), FMyNodeID, FMyDevID, mwLeft, mwTop, mwWidth, mwHeight);
}

IDeviceTrendWindow* TDev_HartVtlModel::CreateTrendWindow()
{
    // Trend is the one window entry that may be empty; Prog, Meas and Status are called untested,
    // so a descriptor has to fill them.
    if (!FModel.Windows.Trend)
        return TDev_HartVtlGeneric::CreateTrendWindow();
    return FModel.Windows.Trend(DeviceHARTEngine(), FMyNodeID, FMyDevID);
}

IDeviceStatusWindow* TDev_HartVtlModel::CreateStatusWindow()
{
    return FModel.Windows.Status(this, FMyNodeID, FMyDevID);
}
