// The model packages' descriptors, read as one table: every device type belongs to one package, every
// package's parameter list loads, each package's first type has its rows in the name tables, the network's
// factory makes each package's edition device object over the package's engine for each of its types, the
// offline editor gets the plain object, and hartsim's profiles take the same types.

#include "SimModels.h"

#include "devicewindows/TDev_HartVtlGeneric.h"
#include "devicewindows/ViewerDeviceModels.h"
#include "hart/HARTTypes.h"
#include "hart/THART_Generic.h"
#include "models/common/TDev_HartVtlModel.h"
#include "models/network/ModelDescriptors.h"
#include "models/network/THARTNetwork.h"
#include "params/DeviceIdentLookups.h"
#include "params/ParameterListResources.h"
#include "params/TParameterHolder.h"

#include <QSet>

#include <memory>
#include <typeinfo>

#include <gtest/gtest.h>

namespace {

TDevice IdentifiedAs(uint16_t Manufacturer, uint16_t DeviceType)
{
    TDevice device;
    device.DevFactID = Manufacturer;
    device.DevTypeID = DeviceType;
    return device;
}

QString Text(std::string_view Value)
{
    return QString::fromLatin1(Value.data(), static_cast<qsizetype>(Value.size()));
}

class ModelDescriptorTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterModelPackages(); }
};

} // namespace

TEST_F(ModelDescriptorTest, TheSevenPackagesWithTheirTypesEditionNamesAndTables)
{
    const struct {
        const char* Model;
        QList<uint16_t> Types;
        QStringList Editions;
        bool StatusTable;
        bool OfflineEditor;
    } expected[] = {
        { "DJ600", { 4, 114 }, { "PYL-3" }, true, true },
        { "DR600", { 3, 113 }, { "PYL-8" }, true, true },
        { "FL900", { 11, 133 }, { "PQZ" }, true, false },
        { "GOB900", { 32, 134 }, { "PQT" }, false, false },
        { "HZ800", { 30, 115 }, { "PWR" }, true, true },
        { "K400", { 12, 112 }, { "PHX" }, true, true },
        { "K700", { 38716, 54132, 54133 }, { "PHW-3", "PHW-8" }, false, false },
    };
    for (const auto& row : expected) {
        SCOPED_TRACE(row.Model);
        const TModelDescriptor* found = ModelDescriptorNamed(QLatin1String(row.Model));
        ASSERT_NE(found, nullptr);
        const TModelDescriptor& model = *found;
        EXPECT_EQ(QList<uint16_t>(model.Identity.DeviceTypes.begin(), model.Identity.DeviceTypes.end()), row.Types);
        EXPECT_EQ(QList<uint16_t>(model.Identity.Manufacturers.begin(), model.Identity.Manufacturers.end()),
            QList<uint16_t>({ 151, 211 }));
        QStringList editions;
        for (int variant = 0; variant < static_cast<int>(model.Identity.EditionNames.size()); ++variant) {
            const TModelWindowTexts texts = ModelEditionTexts(model.Identity, variant);
            editions << texts.DeviceName;
            EXPECT_EQ(texts.Caption, QStringLiteral("Pelkor - ") + texts.DeviceName);
        }
        EXPECT_EQ(editions, row.Editions);
        EXPECT_EQ(model.StatusTable != nullptr, row.StatusTable);
        EXPECT_EQ(model.Identity.OfflineEditor, row.OfflineEditor);
        EXPECT_TRUE(model.NewEngine && model.Windows.Prog && model.Windows.Meas && model.Windows.Status);
        EXPECT_TRUE(model.NewDevice && model.NewEditionDevice);
    }
    EXPECT_EQ(ModelDescriptorNamed(QStringLiteral("DR700")), nullptr);
}

TEST_F(ModelDescriptorTest, ADeviceTypeNamesOnePackage)
{
    QSet<uint16_t> seen;
    QSet<QString> models;
    for (const TModelDescriptor* model : ModelDescriptors()) {
        SCOPED_TRACE(model->Model().toStdString());
        EXPECT_FALSE(model->Identity.DeviceTypes.empty());
        for (uint16_t type : model->Identity.DeviceTypes) {
            EXPECT_FALSE(seen.contains(type)) << type;
            seen.insert(type);
        }
        EXPECT_FALSE(models.contains(model->Model()));
        models.insert(model->Model());
    }
}

// The parameter layer's built-in lists are the generic list and the packages' own, in the packages' order.
TEST_F(ModelDescriptorTest, EachParameterListLoads)
{
    QStringList names { QStringLiteral("DEVVTLGENERIC_PARAMETERLIST") };
    for (const TModelDescriptor* model : ModelDescriptors()) {
        SCOPED_TRACE(model->Model().toStdString());
        TParameterHolder holder(nullptr);
        EXPECT_GT(holder.LoadFromResource(Text(model->Identity.ParameterListResource)), 0);
        EXPECT_GT(holder.GetParameters()->Count(), 0);
        EXPECT_EQ(Text(model->Identity.ParameterListResource),
            QStringLiteral("DevVtl") + model->Model() + QStringLiteral("_ParameterList"));
        names << Text(model->Identity.ParameterListResource).toUpper();
    }
    EXPECT_EQ(ParameterListResourceNames().join(u' ').toStdString(), names.join(u' ').toStdString());
}

// The device-type names of the identity layers are reference data that cannot see the packages, so a
// package's first type (the one its device object reports until the device identifies itself) must have its
// rows there. The edition firm's table names it as the edition does (the K700's two windows share the stem
// "PHW"); the maker's display table gives the model code or that edition name; the maker's type table of
// the parameter layer gives the model code and finds the type back by it, except for the K700, which that
// table leaves out.
TEST_F(ModelDescriptorTest, EachPackagesFirstTypeHasItsNameRows)
{
    const QStringList outsideMakerTypeTable { QStringLiteral("K700") };
    for (const TModelDescriptor* model : ModelDescriptors()) {
        SCOPED_TRACE(model->Model().toStdString());
        const uint16_t type = model->Identity.DeviceTypes.front();
        const QString edition = GetDeviceTypeName(type, EditionManufacturerID);
        if (edition.isEmpty()) {
            ADD_FAILURE() << "type " << type << " has no name under the edition firm";
            continue;
        }
        for (std::string_view name : model->Identity.EditionNames)
            EXPECT_TRUE(Text(name) == edition || Text(name).startsWith(edition + u'-'))
                << name << " under the name " << edition.toStdString();
        const QString maker = GetDeviceTypeName(type, MakerManufacturerID);
        EXPECT_TRUE(maker == model->Model() || maker == edition) << maker.toStdString();
        if (outsideMakerTypeTable.contains(model->Model())) {
            EXPECT_FALSE(IsKnownDeviceTypeID(type, MakerManufacturerID));
            continue;
        }
        EXPECT_EQ(GetDeviceTypeNameByTypeID(type, MakerManufacturerID).toStdString(), model->Model().toStdString());
        EXPECT_EQ(GetDeviceTypeIDByName(model->Model(), MakerManufacturerID), type);
    }
}

// For every type of every package and either manufacturer: the edition object of that package (the class
// its descriptor makes), named after the model, over the model's engine, which carries the package's first
// type.
TEST_F(ModelDescriptorTest, TheFactoryMakesEachPackagesEditionObjectOverItsEngine)
{
    THARTNetwork network(nullptr, 4);
    for (const TModelDescriptor* model : ModelDescriptors()) {
        std::unique_ptr<TDev_HartVtlGeneric> edition(model->NewEditionDevice(nullptr, -1, -1));
        for (uint16_t manufacturer : { 151, 211 })
            for (uint16_t type : model->Identity.DeviceTypes) {
                SCOPED_TRACE(testing::Message() << model->Model().toStdString() << " " << manufacturer << " " << type);
                EXPECT_EQ(ModelDescriptorOf(manufacturer, type), model);
                std::unique_ptr<THARTDeviceObject> device(
                    network.CreateDeviceObject(IdentifiedAs(manufacturer, type), 2));
                ASSERT_NE(device, nullptr);
                EXPECT_EQ(typeid(*device), typeid(*edition));
                auto* object = dynamic_cast<TDev_HartVtlModel*>(device.get());
                ASSERT_NE(object, nullptr);
                EXPECT_EQ(&object->Model(), model);
                EXPECT_EQ(object->GetClassName(), QStringLiteral("Vtl") + model->Model() + QStringLiteral("_Device"));
                ASSERT_NE(object->DeviceHARTEngine(), nullptr);
                EXPECT_EQ(object->DeviceHARTEngine()->GetClassName(), QStringLiteral("HART_Vtl") + model->Model());
                EXPECT_EQ(
                    object->DeviceHARTEngine()->DeviceIdentData()->GetTypeID(), model->Identity.DeviceTypes.front());
            }
        std::unique_ptr<TDev_HartVtlGeneric> plain(model->NewDevice(nullptr, -1, -1));
        EXPECT_EQ(plain->DeviceHARTEngine()->DeviceIdentData()->GetTypeID(), model->Identity.DeviceTypes.front());
    }
}

// No engine names a device type of its own, not even those in src/hart (below the packages): a descriptor
// whose identity lists another type gives every package's engine that type.
TEST_F(ModelDescriptorTest, AnEngineCarriesTheTypeItsDescriptorGives)
{
    static constexpr uint16_t otherTypes[] = { 60 };
    for (const TModelDescriptor* model : ModelDescriptors()) {
        SCOPED_TRACE(model->Model().toStdString());
        TModelIdentity identity = model->Identity;
        identity.DeviceTypes = otherTypes;
        const TModelDescriptor other { identity, model->StatusTable, model->NewEngine, model->Windows, model->NewDevice,
            model->NewEditionDevice };
        std::unique_ptr<TDev_HartVtlModel> device(NewObject<TDev_HartVtlModel>(other, nullptr, -1, -1));
        ASSERT_NE(device->DeviceHARTEngine(), nullptr);
        EXPECT_EQ(device->DeviceHARTEngine()->GetClassName(), QStringLiteral("HART_Vtl") + model->Model());
        EXPECT_EQ(device->DeviceHARTEngine()->DeviceIdentData()->GetTypeID(), 60);
    }
}

TEST_F(ModelDescriptorTest, TheOfflineEditorGetsThePlainObjectOfTheModelsItOffers)
{
    for (const TModelDescriptor* model : ModelDescriptors()) {
        SCOPED_TRACE(model->Model().toStdString());
        std::unique_ptr<TDev_HartVtlGeneric> plain(model->NewDevice(nullptr, -1, -1));
        std::unique_ptr<TDev_HartVtlGeneric> viewer(
            CreateViewerDeviceModel(151, model->Identity.DeviceTypes.front(), nullptr));
        ASSERT_NE(viewer, nullptr);
        if (model->Identity.OfflineEditor)
            EXPECT_EQ(typeid(*viewer), typeid(*plain));
        else
            EXPECT_EQ(viewer->GetClassName(), QStringLiteral("VtlGeneric_Device"));
        EXPECT_EQ(viewer->GetMyDevID(), -1);
    }
}

// Every profile hartsim lists is a package's, with the package's types, and a type finds its profile back
// (that every package has a profile is ModelConformanceRows.EveryModelPackageHasItsRow's).
TEST_F(ModelDescriptorTest, HartsimsProfilesTakeThePackagesTypes)
{
    for (const hartsim::SimModelRow& row : hartsim::SimModelRows()) {
        SCOPED_TRACE(row.Name);
        const TModelDescriptor* model = ModelDescriptorNamed(QString::fromLatin1(row.Name).toUpper());
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(
            row.DeviceTypes, QList<uint16_t>(model->Identity.DeviceTypes.begin(), model->Identity.DeviceTypes.end()));
        for (uint16_t type : row.DeviceTypes)
            EXPECT_EQ(hartsim::SimModelOfDeviceType(type), QLatin1String(row.Name)) << type;
    }
    EXPECT_TRUE(hartsim::SimModelOfDeviceType(60).isEmpty());
}
