// The identity writes of every model's programming window on hartsim: a Write is off until the device gave
// its values or the user typed them, a click on it then sends nothing, and what goes out is exactly the value
// read or typed. One table over the generic HART window, the maker's generic window and each model.

#include "SimModels.h"
#include "SimWindowFixture.h"

#include "devicewindows/TDevIDAndInfo_Frame.h"
#include "devicewindows/THARTGenericPrgWForm.h"
#include "devicewindows/THARTGenericProfilePrgWForm.h"
#include "models/network/THARTNetwork.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

struct TIdentityModelRow {
    const char* Name;
    uint16_t Manufacturer;
    uint8_t Revision;
    const char* Model; // hartsim's model profile; none for a plain device
};

const TIdentityModelRow IdentityModelRows[] = {
    { "GenericHart7", 38, 7, nullptr },
    { "MakerGeneric", 151, 5, nullptr },
    { "DR600", 151, 5, "dr600" },
    { "DJ600", 151, 5, "dj600" },
    { "K400", 151, 5, "k400" },
    { "HZ800", 151, 5, "hz800" },
    { "FL900", 151, 5, "fl900" },
    { "GOB900", 151, 5, "gob900" },
    { "K700", 151, 5, "k700" },
};

// The device's identity values, none of them a default of the window.
const QString DeviceTag = QStringLiteral("DEV-TAG");
const QString DeviceDescriptor = QStringLiteral("DEVICE DESCR");
const QString DeviceMessage = QStringLiteral("MESSAGE OF THE DEVICE");
const QByteArray DeviceLongTag = QByteArrayLiteral("LONG TAG OF THE DEVICE");
constexpr uint32_t DeviceFinalAssembly = 4321;

class IdentityWritesTest : public SimWindowFixture, public ::testing::WithParamInterface<TIdentityModelRow> {
protected:
    static constexpr uint8_t Address = 3;

    void SetUp() override
    {
        NodeID = 4;
        ASSERT_NO_FATAL_FAILURE(SimWindowFixture::SetUp());
        const TIdentityModelRow& row = GetParam();
        // A device of no model gets the window layer's generic device object (the program's network lists
        // only the models).
        if (row.Model) {
            RegisterModelPackages();
            Net = std::make_unique<THARTNetwork>(nullptr, NodeID);
            Net->SetComEngine(&Engine);
        }
        Sim = &AddSimDevice(row.Manufacturer, row.Revision, Address);
        if (row.Model) {
            QString error;
            ASSERT_TRUE(hartsim::ConfigureSimModel(*Sim, QString::fromLatin1(row.Model), std::nullopt, error))
                << error.toStdString();
        }
        Sim->Identity.Tag = DeviceTag;
        Sim->Identity.Descriptor = DeviceDescriptor;
        Sim->Identity.Message = DeviceMessage;
        Sim->Identity.LongTag = DeviceLongTag;
        Sim->Identity.Day = 15;
        Sim->Identity.Month = 6;
        Sim->Identity.Year = 123;
        Sim->Identity.FinalAssemblyNumber = DeviceFinalAssembly;
        // The detection's reads of tag and message fail: the window opens on values nobody read.
        for (int command : { 12, 13 })
            Sim->AddFault(Refused(command));
        ASSERT_NE(Detect(Address, Address), nullptr);
    }
    void RunWindow(const std::function<void(THARTGenericPrgWForm&)>& Steps)
    {
        RunPrgWindow<THARTGenericPrgWForm>(Net->GetDevice_(0), [&](THARTGenericPrgWForm& window) {
            // The identity page is an Advanced page of the windows with a Basic presentation.
            if (auto* profile = dynamic_cast<THARTGenericProfilePrgWForm*>(&window))
                profile->SetBasicAdvancedMode(false);
            Steps(window);
        });
    }
    bool Hart7() const { return GetParam().Revision >= 7; }
    // The Writes of the values the device holds (the long tag on HART 7 only).
    QStringList ValueWrites() const
    {
        QStringList names = { QStringLiteral("WriteTagGomb"), QStringLiteral("WriteMessageGomb"),
            QStringLiteral("WriteFinalAssemblyNumberGomb") };
        if (Hart7())
            names << QStringLiteral("WriteLongTagGomb");
        return names;
    }
    // A button of the identity page (the Basic identity frame has buttons of the same names).
    static QPushButton* Button(QWidget& Window, const QString& Name)
    {
        auto* page = Window.findChild<QWidget*>(QStringLiteral("AdvancedModeDeviceIdentificationTabSheet"));
        auto* button = page ? page->findChild<QPushButton*>(Name) : nullptr;
        EXPECT_NE(button, nullptr) << Name.toStdString();
        return button;
    }
    template <class T> static T* Edit(QWidget& Window, const char* Name)
    {
        auto* page = Window.findChild<QWidget*>(QStringLiteral("AdvancedModeDeviceIdentificationTabSheet"));
        auto* edit = page ? page->findChild<T*>(QString::fromLatin1(Name)) : nullptr;
        EXPECT_NE(edit, nullptr) << Name;
        return edit;
    }
    int IdentityWriteCount() const { return CommandCount(17) + CommandCount(18) + CommandCount(19) + CommandCount(22); }

    hartsim::SimDevice* Sim = nullptr;
};

} // namespace

TEST_P(IdentityWritesTest, WritesWaitForTheDevicesValuesAndSendThemBackExactly)
{
    RunWindow([&](THARTGenericPrgWForm& window) {
        for (const QString& name : ValueWrites())
            EXPECT_FALSE(Button(window, name)->isEnabled()) << name.toStdString();
        // The polling address came with the identity at detection.
        EXPECT_TRUE(Button(window, QStringLiteral("WritePollingAddressGomb"))->isEnabled());

        // A click that reaches a disabled Write anyway sends nothing.
        Server.ClearTranscript();
        for (const QString& name : ValueWrites())
            emit Button(window, name)->clicked();
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(IdentityWriteCount(), 0);

        Sim->ClearFaults();
        QStringList reads = { QStringLiteral("ReadTagGomb"), QStringLiteral("ReadMessageGomb"),
            QStringLiteral("ReadFinalAssemblyNumberGomb") };
        if (Hart7())
            reads << QStringLiteral("ReadLongTagGomb");
        for (const QString& name : reads) {
            Button(window, name)->click();
            ASSERT_TRUE(WaitIdle()) << name.toStdString();
        }
        for (const QString& name : ValueWrites())
            EXPECT_TRUE(Button(window, name)->isEnabled()) << name.toStdString();

        // The device's values change behind the window: each Write must carry back what was read.
        Sim->Identity.Tag = QStringLiteral("OTHER");
        Sim->Identity.Descriptor = QStringLiteral("OTHER");
        Sim->Identity.Message = QStringLiteral("OTHER");
        Sim->Identity.LongTag = QByteArrayLiteral("OTHER");
        Sim->Identity.Year = 100;
        Sim->Identity.FinalAssemblyNumber = 1;
        Server.ClearTranscript();
        for (const QString& name : ValueWrites()) {
            Button(window, name)->click();
            ASSERT_TRUE(WaitIdle()) << name.toStdString();
        }
        EXPECT_EQ(IdentityWriteCount(), ValueWrites().size());
        EXPECT_EQ(Sim->Identity.Tag, DeviceTag);
        EXPECT_EQ(Sim->Identity.Descriptor, DeviceDescriptor);
        EXPECT_EQ(Sim->Identity.Message, DeviceMessage);
        EXPECT_EQ(Sim->Identity.Year, 123);
        EXPECT_EQ(Sim->Identity.Month, 6);
        EXPECT_EQ(Sim->Identity.Day, 15);
        EXPECT_EQ(Sim->Identity.FinalAssemblyNumber, DeviceFinalAssembly);
        if (Hart7()) {
            EXPECT_EQ(Sim->Identity.LongTag, DeviceLongTag);
        }
    });
}

TEST_P(IdentityWritesTest, TypedValuesGoBeforeAnyReadOnceTheirWholeRequestIsTyped)
{
    RunWindow([&](THARTGenericPrgWForm& window) {
        QPushButton* writeTag = Button(window, QStringLiteral("WriteTagGomb"));
        QPushButton* writeMessage = Button(window, QStringLiteral("WriteMessageGomb"));
        QTest::keyClicks(Edit<QLineEdit>(window, "TagEdit"), QStringLiteral("TYPED"));
        // Command 18 carries descriptor and date too, which nobody read or typed yet.
        EXPECT_FALSE(writeTag->isEnabled());
        QTest::keyClicks(Edit<QLineEdit>(window, "DescriptorEdit"), QStringLiteral("TYPED DESC"));
        EXPECT_FALSE(writeTag->isEnabled());
        Edit<QDateEdit>(window, "DateEdit")->setDate(QDate(2021, 3, 4));
        EXPECT_TRUE(writeTag->isEnabled());
        QTest::keyClicks(Edit<QLineEdit>(window, "MessageEdit"), QStringLiteral("TYPED MESSAGE"));
        EXPECT_TRUE(writeMessage->isEnabled());

        Server.ClearTranscript();
        writeTag->click();
        ASSERT_TRUE(WaitIdle());
        writeMessage->click();
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(CommandCount(18), 1);
        EXPECT_EQ(CommandCount(17), 1);
        EXPECT_EQ(Sim->Identity.Tag, QStringLiteral("TYPED"));
        EXPECT_EQ(Sim->Identity.Descriptor, QStringLiteral("TYPED DESC"));
        EXPECT_EQ(Sim->Identity.Year, 121);
        EXPECT_EQ(Sim->Identity.Month, 3);
        EXPECT_EQ(Sim->Identity.Day, 4);
        EXPECT_EQ(Sim->Identity.Message, QStringLiteral("TYPED MESSAGE"));
    });
}

INSTANTIATE_TEST_SUITE_P(EveryModel, IdentityWritesTest, ::testing::ValuesIn(IdentityModelRows),
    [](const ::testing::TestParamInfo<TIdentityModelRow>& Info) { return std::string(Info.param.Name); });
