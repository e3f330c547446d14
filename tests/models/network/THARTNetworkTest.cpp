// The program's network: its device factory over every known device type for both manufacturers, the
// program's network maker, and detection of supported and unsupported devices on a simulated line.

#include "NetworkFixture.h"

#include "app/ProgramNetwork.h"
#include "devicewindows/ViewerDeviceModels.h"
#include "hart/THART_VtlDx600.h"
#include "hart/THART_VtlK400.h"
#include "levra/ProgramModels.h"
#include "models/common/rules/ModelDeviceCreators.h"
#include "models/dj600/TDev_HartVtlDJ600.h"
#include "models/dr600/TDev_HartVtlDR600.h"
#include "models/fl900/TDev_HartVtlFL900.h"
#include "models/gob900/TDev_HartVtlGOB900.h"
#include "models/hz800/TDev_HartVtlHZ800.h"
#include "models/hz800/engine/THART_VtlHZ800.h"
#include "models/k400/TDev_HartVtlK400.h"
#include "models/k700/TDev_HARTVtlK700.h"
#include "models/network/ModelDescriptors.h"
#include "models/network/THARTNetwork.h"
#include "support/WaitUntil.h"

#include <memory>

namespace {

// Whether a device object is the edition's class of its model.
using TEditionTest = bool (*)(const THARTDeviceObject*);
// Each edition class gets its own instance of this function, so a plain function pointer in the
// constant table can carry a type check that is made at run time. The pointer form of dynamic_cast
// yields null for another class, and for a null device too, so the answer is then false and
// nothing is thrown.
template <class TEdition> bool IsEditionOf(const THARTDeviceObject* Device)
{
    return dynamic_cast<const TEdition*>(Device) != nullptr;
}

// What the factory must produce for one device type. The manufacturer is not part of the row,
// because the test runs the table once under each manufacturer and expects the same classes.
struct FactoryRow {
    // Sixteen bits are needed: 38716 (0x973C) and 54132 (0xD374) do not fit in a byte.
    uint16_t DeviceType;
    // The device object's and the engine's class names; null while the model's package is not built.
    const char* DeviceClass;
    const char* EngineClass;
    // The class name cannot tell the edition object from the plain one, as both report for example
    // "VtlDR600_Device", so the C++ type is tested as well.
    TEditionTest Edition;
};

// Every device type the factory knows; the types of packages not yet built stay unsupported until their
// packages register.
constexpr FactoryRow KnownTypes[] = {
    { 3, "VtlDR600_Device", "HART_VtlDR600", IsEditionOf<TDev_HartVtlPelkorDR600> },
    { 113, "VtlDR600_Device", "HART_VtlDR600", IsEditionOf<TDev_HartVtlPelkorDR600> },
    { 4, "VtlDJ600_Device", "HART_VtlDJ600", IsEditionOf<TDev_HartVtlPelkorDJ600> },
    { 114, "VtlDJ600_Device", "HART_VtlDJ600", IsEditionOf<TDev_HartVtlPelkorDJ600> },
    { 11, "VtlFL900_Device", "HART_VtlFL900", IsEditionOf<TDev_HartVtlPelkorFL900> },
    { 133, "VtlFL900_Device", "HART_VtlFL900", IsEditionOf<TDev_HartVtlPelkorFL900> },
    { 12, "VtlK400_Device", "HART_VtlK400", IsEditionOf<TDev_HartVtlPelkorK400> },
    { 112, "VtlK400_Device", "HART_VtlK400", IsEditionOf<TDev_HartVtlPelkorK400> },
    { 30, "VtlHZ800_Device", "HART_VtlHZ800", IsEditionOf<TDev_HartVtlPelkorHZ800> },
    { 115, "VtlHZ800_Device", "HART_VtlHZ800", IsEditionOf<TDev_HartVtlPelkorHZ800> },
    { 32, "VtlGOB900_Device", "HART_VtlGOB900", IsEditionOf<TDev_HartVtlPelkorGOB900> },
    { 134, "VtlGOB900_Device", "HART_VtlGOB900", IsEditionOf<TDev_HartVtlPelkorGOB900> },
    { 38716, "VtlK700_Device", "HART_VtlK700", IsEditionOf<TDev_HARTVtlPelkorK700> },
    { 54132, "VtlK700_Device", "HART_VtlK700", IsEditionOf<TDev_HARTVtlPelkorK700> },
    { 54133, "VtlK700_Device", "HART_VtlK700", IsEditionOf<TDev_HARTVtlPelkorK700> },
};

// Builds the lookup argument of the factory from the two numbers that choose a model; the other
// fields stay as TDevice's own initialization leaves them.
TDevice DeviceOf(uint16_t Manufacturer, uint16_t DeviceType)
{
    TDevice device;
    device.DevFactID = Manufacturer;
    device.DevTypeID = DeviceType;
    return device;
}

// The network member is constructed before SetUp registers the packages, so the factory has to
// find them when a device is created, not when the network is. Registration runs again for each
// test and must bear repetition within one process.
class FactoryTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterModelPackages(); }
    THARTNetwork Network { nullptr, 7 };
};

} // namespace

TEST_F(FactoryTest, EveryKnownTypeOfEitherManufacturer)
{
    for (uint16_t manufacturer : { 151, 211 })
        for (const FactoryRow& row : KnownTypes) {
            SCOPED_TRACE(testing::Message() << manufacturer << " " << row.DeviceType);
            ASSERT_NE(ModelDescriptorOf(manufacturer, row.DeviceType), nullptr);
            // The test owns the object and destroys it at the end of each pass, while the network
            // it names as its owner still lives. The 5 is the device number read back below.
            std::unique_ptr<THARTDeviceObject> device(
                Network.CreateDeviceObject(DeviceOf(manufacturer, row.DeviceType), 5));
            if (!row.DeviceClass) {
                EXPECT_EQ(device, nullptr);
                continue;
            }
            // The edition object of the model, over the model's engine.
            auto* model = dynamic_cast<TDev_HartVtlGeneric*>(device.get());
            ASSERT_NE(model, nullptr);
            EXPECT_EQ(model->GetClassName().toStdString(), row.DeviceClass);
            EXPECT_TRUE(row.Edition(device.get()));
            // "VtlDR600_Device" lists its parameters in "DevVtlDR600_ParameterList".
            EXPECT_EQ(model->GetParametersResourceName(),
                QStringLiteral("Dev") + QString::fromLatin1(row.DeviceClass).replace("_Device", "_ParameterList"));
            ASSERT_NE(model->DeviceHARTEngine(), nullptr);
            EXPECT_EQ(model->DeviceHARTEngine()->GetClassName().toStdString(), row.EngineClass);
            // 5 was passed to the factory; 7 is the number the fixture gave its network, which the
            // device must take over.
            EXPECT_EQ(model->GetMyDevID(), 5);
            EXPECT_EQ(model->GetMyNodeID(), 7);
            EXPECT_EQ(model->Owner(), &Network);
        }
}

TEST_F(FactoryTest, UnknownTypesAndOtherManufacturersGetNoDevice)
{
    // Types 60 and 116 are the low bytes of the K700 types 38716 (0x973C) and 54132 (0xD374), so a
    // type cut to one byte would show up here; 38715 is one below a known type. Manufacturers 69,
    // 38 and 0 come with types that are known under 151 and 211, so a matching type alone must not
    // be enough.
    const struct {
        uint16_t Manufacturer;
        uint16_t DeviceType;
    } cases[] = {
        { 151, 0 },
        { 151, 60 },
        { 151, 116 },
        { 151, 38715 },
        { 211, 0 },
        { 211, 60 },
        { 211, 116 },
        { 211, 38715 },
        { 69, 3 },
        { 38, 113 },
        { 0, 3 },
        { 0x97, 0xE0A1 },
    };
    for (const auto& c : cases) {
        // The descriptor lookup and the factory are both asked, since they must agree on what is
        // unknown.
        EXPECT_EQ(ModelDescriptorOf(c.Manufacturer, c.DeviceType), nullptr) << c.Manufacturer << " " << c.DeviceType;
        EXPECT_EQ(Network.CreateDeviceObject(DeviceOf(c.Manufacturer, c.DeviceType), 0), nullptr)
            << c.Manufacturer << " " << c.DeviceType;
    }
}

// The offline parameter editor keeps its own list of models (types 3, 4, 12 and 30 of the maker); each
// must be a model the factory knows, and a registered model must give the editor the same package.
TEST_F(FactoryTest, OfflineEditorModelsAgreeWithTheFactory)
{
    const struct {
        uint16_t DeviceType;
        const char* Model;
    } viewerModels[] = { { 3, "DR600" }, { 4, "DJ600" }, { 12, "K400" }, { 30, "HZ800" } };
    for (const auto& m : viewerModels) {
        const TModelDescriptor* model = ModelDescriptorOf(151, m.DeviceType);
        ASSERT_NE(model, nullptr) << m.DeviceType;
        EXPECT_EQ(model->Model(), QLatin1String(m.Model));
        EXPECT_TRUE(model->Identity.OfflineEditor) << m.Model;
    }

    std::unique_ptr<TDev_HartVtlGeneric> viewer(CreateViewerDeviceModel(151, 3, nullptr));
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->GetClassName().toStdString(), "VtlDR600_Device");
    // The editor makes the plain device object, not the edition one.
    EXPECT_EQ(dynamic_cast<TDev_HartVtlPelkorDR600*>(viewer.get()), nullptr);
    // Detected devices are numbered from 0, so -1 cannot be mistaken for a place in a network's
    // list.
    EXPECT_EQ(viewer->GetMyDevID(), -1);

    std::unique_ptr<TDev_HartVtlGeneric> hz800(CreateViewerDeviceModel(151, 30, nullptr));
    ASSERT_NE(hz800, nullptr);
    EXPECT_EQ(hz800->GetClassName().toStdString(), "VtlHZ800_Device");
    EXPECT_EQ(dynamic_cast<TDev_HartVtlPelkorHZ800*>(hz800.get()), nullptr);
    // A cast of a null engine also gives null, so this covers both a missing engine and one of
    // another model.
    EXPECT_NE(dynamic_cast<THART_VtlHZ800*>(hz800->DeviceHARTEngine()), nullptr);

    std::unique_ptr<TDev_HartVtlGeneric> k400(CreateViewerDeviceModel(151, 12, nullptr));
    ASSERT_NE(k400, nullptr);
    EXPECT_EQ(k400->GetClassName().toStdString(), "VtlK400_Device");
    EXPECT_EQ(dynamic_cast<TDev_HartVtlPelkorK400*>(k400.get()), nullptr);
}

// The network maker is state shared by the process, so the order matters: look before installing,
// install, then clear it again for the tests that follow.
TEST(ProgramNetworkTest, TheProgramsStartUpMakesTheModelNetwork)
{
    // The cast gives null for any network that is not a THARTNetwork, so the check holds whatever
    // else is returned.
    std::unique_ptr<TBaseHARTNetwork> before(NewProgramNetwork(nullptr, 1));
    EXPECT_EQ(dynamic_cast<THARTNetwork*>(before.get()), nullptr);

    InstallProgramModels();
    std::unique_ptr<TBaseHARTNetwork> network(NewProgramNetwork(nullptr, 2));
    EXPECT_NE(dynamic_cast<THARTNetwork*>(network.get()), nullptr);
    EXPECT_EQ(network->MyID(), 2);
    EXPECT_TRUE(IsModelPackageRegistered(QStringLiteral("DR600")));

    // An empty maker takes the installed one away, and the next network is again not the model
    // network.
    SetProgramNetworkMaker({});
    std::unique_ptr<TBaseHARTNetwork> after(NewProgramNetwork(nullptr, 3));
    EXPECT_EQ(dynamic_cast<THARTNetwork*>(after.get()), nullptr);
}

namespace {

// Registers the packages before the network is made, so they are in place when a detection asks
// for device objects.
class ModelDetectionTest : public NetworkTest {
protected:
    std::unique_ptr<TBaseHARTNetwork> MakeNetwork() override
    {
        RegisterModelPackages();
        return std::make_unique<THARTNetwork>(nullptr, 3);
    }
};

} // namespace

TEST_F(ModelDetectionTest, SupportedModelsAreListedAndOthersLoggedAsNotSupported)
{
    // Two supported devices, one of each manufacturer, then a known manufacturer with an unknown
    // type, then a known type under a foreign manufacturer.
    AddDevice(1, 0x000101, 151, 3);
    AddDevice(2, 0x000202, 211, 113);
    AddDevice(3, 0x000303, 151, 60);
    AddDevice(4, 0x000404, 69, 3);

    Net->Detect(4);
    // Detection goes on after Detect returns; the list and the log are complete once it is no
    // longer in progress.
    ASSERT_TRUE(WaitUntil([&] { return !Net->DetectingIsProgress(); }, 30000));

    // Four devices answer but two are listed. The loop below indexes the list, so a wrong count
    // ends the test here.
    ASSERT_EQ(Net->DeviceCount(), 2);
    for (int i = 0; i < 2; ++i) {
        auto* device = dynamic_cast<TDev_HartGeneric*>(Net->GetDevice_(i));
        ASSERT_NE(device, nullptr) << i;
        EXPECT_NE(dynamic_cast<TDev_HartVtlPelkorDR600*>(device), nullptr) << i;
        EXPECT_EQ(device->GetClassName().toStdString(), "VtlDR600_Device");
        EXPECT_EQ(device->GetMyDevID(), i);
    }
    // Both entries have the same class, so their identification data shows which device stands at
    // which place.
    EXPECT_EQ(Net->GetDevice(0)->DeviceIdentData()->GetFactoryID(), 151);
    EXPECT_EQ(Net->GetDevice(1)->DeviceIdentData()->GetFactoryID(), 211);
    EXPECT_EQ(Net->GetDevice(1)->DeviceIdentData()->GetTypeID(), 113);
    // The log writes manufacturer, type and device number in hexadecimal: 151 is 97, 211 is D3 and
    // 113 is 71.
    EXPECT_TRUE(Log.Lines.contains("SYS|Found device (97.03.000101)...")) << Log.Lines.join('\n').toStdString();
    EXPECT_TRUE(Log.Lines.contains("SYS|Found device (D3.71.000202)..."));
    // Type 60 is 3C and manufacturer 69 is 45. A whole line has to match, so the ending separates
    // these from the supported devices.
    EXPECT_TRUE(Log.Lines.contains("SYS|Found device (97.3C.000303)..., but not supported!"));
    EXPECT_TRUE(Log.Lines.contains("SYS|Found device (45.03.000404)..., but not supported!"));
}
