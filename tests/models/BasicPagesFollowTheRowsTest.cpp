// The Basic pages show what the rows hold, on every generic-family model against hartsim's profile of it. The
// controls are found from the window itself (every combo, spin box, line edit, check box and list of every
// Basic page), not from the binding tables, so a field filled by hand cannot escape; the parameter each stands
// for comes from ControlParameters.txt, and the table below names the controls that show no parameter and
// why. For each model:
// - every parameter read refused at a Refresh (but the rows no page shows that Send needs): every such control
//   shows no value and says why;
// - each value given again as the user does, equal to what the row held before: the parameter is a new value,
//   Send writes it (the bytes on the line) and the device holds it;
// - one row refused at a time: only that row's controls show no value, the others as the device holds them.

#include "ControlParameterList.h"
#include "ProfileDeviceFixture.h"
#include "UserTyping.h"
#include "support/SimFaults.h"

#include "devicewindows/THARTVtlGenericPrgWForm.h"
#include "devicewindows/rules/FrameBindings.h"
#include "params/TParameterHolder.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <utility>

namespace {

struct TBasicPagesRow {
    const char* Model;
    const char* Profile; // hartsim's model profile (a variant with the logger where the model has one)
    // The device's values beside the profile's: every page the model has enabled and shown.
    void (*Values)(hartsim::SimDevice&) = nullptr;
    // Parameters the window sends as others (the HZ800 sends its output assignments as P02 and P03).
    std::map<int, int> SentAs = {};
    // Rows no page shows that Send needs read (the sensor's range the HZ800 checks its assignments against):
    // their reads are not refused.
    std::set<int> ReadForSend = {};
};

void PrintTo(const TBasicPagesRow& Row, std::ostream* Out)
{
    *Out << Row.Profile;
}

// Volume mode (the tank page enabled), a tank shape with every dimension, relay and logger hardware, a relay
// function with its values and a logging mode with both of its values.
void EchoModelValues(hartsim::SimDevice& Device)
{
    // A parameter the pages show one digit of holds that digit only.
    const std::pair<int, double> values[] = { { 1, 3 }, { 2, 110 }, { 12, 2 }, { 13, 3 }, { 16, 1 }, { 20, 2 },
        { 22, 1 }, { 24, 1 }, { 25, 1 }, { 28, 1 }, { 34, 4 }, { 40, 2 }, { 47, 1 }, { 98, 31 } };
    for (const auto& [p, value] : values)
        Device.Maker.Params[static_cast<size_t>(p)].Value = value;
}

// The DJ600 keeps P01 from 10 up (its tens digit, no page shows, is 1).
void DJ600Values(hartsim::SimDevice& Device)
{
    EchoModelValues(Device);
    Device.Maker.Params[1].Value = 13;
}

void K400Values(hartsim::SimDevice& Device)
{
    Device.Maker.Params[1].Value = 3;
    Device.Maker.Params[37].Value = 45;
    Device.Maker.Params[40].Value = 2;
}

// P10 0 (pressure, mBar): the assignments are shown and sent in millibar as the device holds them.
void HZ800Values(hartsim::SimDevice& Device)
{
    Device.Maker.Params[10].Value = 0;
    Device.Maker.Params[97].Value = 2.14;
}

const TBasicPagesRow BasicPagesRows[] = {
    { "DR600", "dr600-logger", EchoModelValues },
    { "DJ600", "dj600-logger", DJ600Values },
    { "K400", "k400", K400Values },
    { "HZ800", "hz800", HZ800Values, { { 0, 2 }, { 1, 3 } }, { 20, 21, 22, 23 } },
    { "FL900", "fl900" },
    { "GOB900", "gob900" },
};

// A control of a Basic page that is a part of a parameter beside the one the control list gives it.
struct TPartOf {
    const char* Model;
    const char* Control;
    int P;
    const char* Why;
};
const TPartOf PartsOf[] = {
    { "HZ800", "OperatingMode_ComboBox", 10, "the units digit of P10 codes the operating mode with the unit" },
    { "HZ800", "CalculationSystem_ComboBox", 10, "the units digit of P10 codes the calculation system with the unit" },
    { "K400", "EchoLossDelayTime_CheckBox", 37, "P37 is the delay while ticked, 0 while not" },
    { "GOB900", "MeasurementUnit_Combobox", 1, "the GOB900 keeps no unit: the unit follows the measurement mode" },
};

// Controls whose value means something only beside another row: while that row is not read they show no
// value either.
struct TFollowsRow {
    const char* Model; // "*": every model
    const char* Control;
    int P; // the row it follows
    const char* Why;
};
const TFollowsRow FollowingControls[] = {
    { "*", "MeasurementUnit_Combobox", 1, "the measurement mode (P01) decides the list of units" },
    { "*", "MeasurementUnit_Combobox", 0, "the calculation system (P00) decides the list of units" },
};

// Fields filled by hand from rows (a unit of the calculation system, a picture of a shape, a caption of a
// mode, the unit the mode gives the outputs): while a row they come from is not read they show nothing,
// otherwise what the rows give.
struct TDerivedField {
    const char* Model; // "*": every model
    const char* Field; // a label's objectName
    std::set<int> Rows;
};
// The outputs of a mode in a measurement unit (the models' values above: volume, mass) take the unit the
// mode (P01) lists for the calculation system (P00) at the index P02 gives; of a mode in the engineering
// unit, the unit of P00.
const std::set<int> MeasurementUnitRows { 0, 1, 2 };
const std::set<int> EngineeringUnitRows { 0, 1 };
const TDerivedField DerivedFields[] = {
    { "DR600", "P4UnitLabel", { 0 } },
    { "DR600", "LevelElevationRateUnitLabel", { 0 } },
    { "DR600", "SoundVelocityUnitLabel", { 0 } },
    { "DR600", "TankShapeImage", { 40 } },
    { "DR600", "FlowStructureImage", { 40 } },
    { "DR600", "RelayFunctionImage", { 13 } },
    { "DR600", "P35_Label", { 34 } },
    { "DR600", "Unit4mALabel", MeasurementUnitRows },
    { "DR600", "Unit20mALabel", MeasurementUnitRows },
    { "DR600", "TartalyAlak_P41_UnitLabel", { 0 } },
    { "DR600", "TartalyAlak_P45_UnitLabel", { 0 } },
    { "DR600", "P46UnitLabel", { 0 } },
    { "DJ600", "P4UnitLabel", { 0 } },
    { "DJ600", "LevelDescentRateUnitLabel", { 0 } },
    { "DJ600", "TankShapeImage", { 40 } },
    { "DJ600", "RelayFunctionImage", { 13 } },
    { "DJ600", "P36_Label", { 34 } },
    { "DJ600", "Unit4mALabel", MeasurementUnitRows },
    { "DJ600", "TartalyAlak_P42_UnitLabel", { 0 } },
    { "DJ600", "P46UnitLabel", { 0 } },
    { "K400", "ElevationRateUnitLabel", { 0 } },
    { "K400", "DescentRateUnitLabel", { 0 } },
    { "K400", "TankShapeImage", { 40 } },
    { "K400", "Unit20mALabel", MeasurementUnitRows },
    { "K400", "TartalyAlak_P43_UnitLabel", { 0 } },
    { "FL900", "Unit4mALabel", EngineeringUnitRows },
    { "FL900", "TartalyAlak_P44_UnitLabel", { 0 } },
    { "DR600", "DistanceObject1UnitLabel", { 0 } },
    { "DR600", "P6UnitLabel", { 0 } },
    { "K400", "P4UnitLabel", { 0 } },
    { "K400", "SpecificGravity_Label", { 0 } },
    { "FL900", "P4UnitLabel", { 0 } },
    { "FL900", "SpecificGravityUnitLabel", { 0 } },
    { "GOB900", "LevelOffsetUnitLabel", { 0 } },
    { "GOB900", "Unit4mALabel", { 0, 1, 2 } },
    { "HZ800", "Unit4mALabel", { 10 } },
    { "HZ800", "Unit20mALabel", { 10 } },
};

// What a label shows: its text, and a mark for a picture.
QString LabelShows(const QLabel* Label)
{
    const QPixmap picture = Label->pixmap();
    return Label->text() + (picture.isNull() ? QString() : QStringLiteral("[picture]"));
}

// Controls of a Basic page that show no parameter.
struct TNoParameter {
    const char* Model; // "*": every model
    const char* Frame; // the class of the frame holding it; "*": any, "": none
    const char* Control; // its objectName
    const char* Why;
};
constexpr const char* HARTIdentity = "the device's HART identity, read by the identification commands and "
                                     "written by its own Send of the identification page, no parameter row";
const TNoParameter NoParameterControls[] = {
    { "*", "", "PollingAddress", HARTIdentity },
    { "*", "", "TagEdit", HARTIdentity },
    { "*", "", "DesctriptorEdit", HARTIdentity },
    { "*", "", "DateTimePicker", HARTIdentity },
    { "*", "", "MessageEdit", HARTIdentity },
    { "*", "*", "VMTListView",
        "the linearisation table's points, read and sent by the page's own Get and Send (the VMT table), no "
        "parameter row" },
    { "DJ600", "*", "BargraphMode_Combobox", "the DJ600 window has no bar graph mode" },
    { "DJ600", "*", "Rounding_Combobox", "the DJ600 window has no rounding" },
};

// A control on a Basic page, the frame that holds it and the parameter it shows.
struct TPageControl {
    QWidget* Control = nullptr;
    std::string Frame;
    int P = -1;
    int Digit = 0;
    std::string Name() const { return Frame + " " + Control->objectName().toStdString(); }
};

bool IsValueControl(const QWidget* W)
{
    return qobject_cast<const QComboBox*>(W) || qobject_cast<const QAbstractSpinBox*>(W)
        || qobject_cast<const QLineEdit*>(W) || qobject_cast<const QCheckBox*>(W)
        || qobject_cast<const QRadioButton*>(W) || qobject_cast<const QAbstractItemView*>(W);
}

// The value a control shows, as the user reads it; none while it shows no value.
std::optional<QString> Shown(const QWidget* Control)
{
    if (const auto* combo = qobject_cast<const QComboBox*>(Control))
        return combo->currentIndex() < 0 ? std::nullopt : std::optional<QString>(combo->currentText());
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(Control))
        return spin->text().trimmed().isEmpty() ? std::nullopt : std::optional<QString>(spin->text());
    if (const auto* box = qobject_cast<const QCheckBox*>(Control)) {
        if (box->checkState() == Qt::PartiallyChecked)
            return std::nullopt;
        return QString::fromLatin1(box->isChecked() ? "checked" : "not checked");
    }
    if (const auto* line = qobject_cast<const QLineEdit*>(Control))
        return line->text().isEmpty() ? std::nullopt : std::optional<QString>(line->text());
    return std::nullopt;
}

class BasicPagesFollowTheRowsTest : public ProfileDeviceFixture, public ::testing::WithParamInterface<TBasicPagesRow> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(SetUpProfileDevice(GetParam().Profile, GetParam().Values)); }

    TParameterItem* Item(int P) const { return Device->DeviceParameterHolder()->GetParameters()->GetItemByPID(P); }

    bool IsModel(const char* Model) const
    {
        return std::strcmp(Model, "*") == 0 || std::strcmp(Model, GetParam().Model) == 0;
    }

    // Every value control of every Basic page, with the parameter it shows; a control that shows none must be
    // in the table above, else the test fails.
    QList<TPageControl> ParameterControls(THARTVtlGenericPrgWForm& Window)
    {
        static const auto listed = ControlParameters();
        QList<TPageControl> out;
        auto* pages = Window.findChild<QTabWidget*>(QStringLiteral("ProfileMode_BasicModePageControl"));
        EXPECT_NE(pages, nullptr);
        if (!pages)
            return out;
        for (int i = 0; i < pages->count(); ++i) {
            QWidget* page = pages->widget(i);
            for (QWidget* w : page->findChildren<QWidget*>()) {
                if (!IsValueControl(w) || !w->isVisibleTo(page))
                    continue;
                // The editor inside a spin box or a combo box, a combo box's list, a list's header.
                bool inner = false;
                for (QWidget* p = w->parentWidget(); p && p != page && !inner; p = p->parentWidget())
                    inner = qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QComboBox*>(p)
                        || qobject_cast<QAbstractItemView*>(p);
                if (inner)
                    continue;
                TPageControl c;
                c.Control = w;
                for (QWidget* p = w->parentWidget(); p && p != page && c.Frame.empty(); p = p->parentWidget())
                    if (dynamic_cast<IFrameBindingTable*>(p))
                        c.Frame = ClassOf(*p);
                const std::string name = w->objectName().toStdString();
                bool excepted = false;
                for (const TNoParameter& e : NoParameterControls)
                    excepted = excepted
                        || (IsModel(e.Model) && (std::strcmp(e.Frame, "*") == 0 || c.Frame == e.Frame)
                            && name == e.Control);
                if (excepted)
                    continue;
                if (const auto it = listed.find({ c.Frame, name }); it != listed.end()) {
                    c.P = it->second.first;
                    c.Digit = it->second.second;
                    // A parameter the model does not have: nothing to show, nothing to take.
                    if (!Item(c.P)) {
                        EXPECT_FALSE(Shown(w)) << c.Name() << " shows a value for P" << c.P << ", which "
                                               << GetParam().Model << " does not have";
                        EXPECT_FALSE(w->isEnabled()) << c.Name();
                        continue;
                    }
                    out << c;
                    continue;
                }
                bool part = false;
                for (const TPartOf& p : PartsOf)
                    if (IsModel(p.Model) && name == p.Control) {
                        c.P = p.P;
                        part = true;
                    }
                if (part) {
                    out << c;
                    continue;
                }
                ADD_FAILURE() << GetParam().Model << " page " << page->objectName().toStdString() << ": " << c.Name()
                              << " (" << w->metaObject()->className() << ")"
                              << " shows no listed parameter and is no listed exception";
            }
        }
        return out;
    }

    // The device refuses the read of P (every parameter for -1) with response code 2.
    void RefuseReads(int P) { Sim->AddFault(RefusedReadOf(P)); }

    // Gives Control the value Value (as Shown read it after a good read) as the user does.
    static void Give(QWidget* Control, const QString& Value)
    {
        if (auto* combo = qobject_cast<QComboBox*>(Control)) {
            const int index = combo->findText(Value);
            combo->setCurrentIndex(index);
            emit combo->activated(index);
        } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(Control)) {
            QString text = Value;
            if (auto* integer = qobject_cast<QSpinBox*>(Control))
                text = text.remove(integer->prefix()).remove(integer->suffix()).trimmed();
            else if (auto* real = qobject_cast<QDoubleSpinBox*>(Control))
                text = text.remove(real->prefix()).remove(real->suffix()).trimmed();
            TypeOver(spin, text);
            // Leaving the field ends the typing, as a user's next click does.
            spin->clearFocus();
        } else if (auto* box = qobject_cast<QCheckBox*>(Control)) {
            for (int i = 0; i < 3 && Shown(box) != Value; ++i)
                box->click();
        }
        QCoreApplication::processEvents();
    }
};

TEST_P(BasicPagesFollowTheRowsTest, EveryControlShowsWhatItsRowHoldsAndAValueGivenToANotReadOneIsSent)
{
    const TBasicPagesRow& model = GetParam();
    RunPrgWindow<THARTVtlGenericPrgWForm>(Device, [&](THARTVtlGenericPrgWForm& Window) {
        QCoreApplication::processEvents();
        const QList<TPageControl> controls = ParameterControls(Window);
        ASSERT_FALSE(controls.isEmpty());
        // What each control shows after the read at showing (the device's values) and the parameters shown.
        std::map<QWidget*, QString> held;
        std::map<int, double> device;
        for (const TPageControl& c : controls) {
            const std::optional<QString> shown = Shown(c.Control);
            if (shown)
                held[c.Control] = *shown;
            // The device's values are chosen so that every control the page offers shows one.
            EXPECT_TRUE(shown || !c.Control->isEnabled()) << c.Name() << " shows no value for P" << c.P << " = "
                                                          << Sim->Maker.Params[static_cast<size_t>(c.P)].Value;
            device[c.P] = Sim->Maker.Params[static_cast<size_t>(c.P)].Value;
        }

        std::map<const TDerivedField*, QLabel*> fields;
        std::map<const TDerivedField*, QString> heldFields;
        for (const TDerivedField& f : DerivedFields)
            if (IsModel(f.Model)) {
                auto* label = Window.findChild<QLabel*>(QLatin1String(f.Field));
                EXPECT_NE(label, nullptr) << f.Field;
                if (!label)
                    continue;
                fields[&f] = label;
                heldFields[&f] = LabelShows(label);
                EXPECT_FALSE(heldFields[&f].isEmpty()) << f.Field << " shows nothing after a good read";
            }

        // Every read refused, but those Send needs.
        if (model.ReadForSend.empty())
            RefuseReads(-1);
        for (int p = 0; !model.ReadForSend.empty() && p < 256; ++p)
            if (!model.ReadForSend.contains(p))
                RefuseReads(p);
        ASSERT_NO_FATAL_FAILURE(Refresh(Window));
        for (const auto& [f, label] : fields)
            EXPECT_EQ(LabelShows(label).toStdString(), "") << f->Field << " follows rows not read";
        for (const TPageControl& c : controls) {
            SCOPED_TRACE(c.Name());
            ASSERT_TRUE(Item(c.P)->GetValueNotRead()) << "P" << c.P;
            const std::optional<QString> shown = Shown(c.Control);
            EXPECT_FALSE(shown) << "shows " << shown.value_or(QString()).toStdString() << " for P" << c.P
                                << ", which the device did not give";
            EXPECT_EQ(c.Control->toolTip().toStdString(), Item(c.P)->GetStatus().toStdString());
        }
        Sim->ClearFaults();

        // Each value given again, as it was: twice round, since a choice may reset the controls it decides.
        std::set<int> given;
        for (int round = 0; round < 2; ++round)
            for (const TPageControl& c : controls) {
                const auto it = held.find(c.Control);
                if (it == held.end() || Shown(c.Control) == it->second || !c.Control->isEnabled())
                    continue;
                Give(c.Control, it->second);
                given.insert(c.P);
            }
        for (const TPageControl& c : controls) {
            SCOPED_TRACE(c.Name());
            if (const auto it = held.find(c.Control); it != held.end() && c.Control->isEnabled()) {
                EXPECT_EQ(Shown(c.Control).value_or(QStringLiteral("(none)")).toStdString(), it->second.toStdString());
            }
        }
        for (const int p : given) {
            SCOPED_TRACE(testing::Message() << "P" << p);
            EXPECT_TRUE(Item(p)->GetChecked()) << "a value given to a row not read is no edit";
            EXPECT_FALSE(Item(p)->GetValueNotRead());
        }
        // The K400's echo-loss delay is not offered while its firmware version (P97) is not read: the page
        // says so.
        for (const QLabel* missing : Window.findChildren<QLabel*>(QStringLiteral("MissingPartsLabel")))
            EXPECT_TRUE(missing->isHidden()
                || (QLatin1String(model.Model) == QLatin1String("K400") && missing->text().contains(u"P97")))
                << missing->text().toStdString();
        // The device holds something else meanwhile: what it holds after the Send came on the line.
        for (const int p : given) {
            const auto sent = model.SentAs.find(p);
            Sim->Maker.Params[static_cast<size_t>(sent == model.SentAs.end() ? p : sent->second)].Value += 1;
        }
        Server.ClearTranscript();
        Dialogs.Answers = { TModalResult::mrYes, TModalResult::mrYes };
        Window.findChild<QPushButton*>(QStringLiteral("MentesGomb"))->click();
        ASSERT_NO_FATAL_FAILURE(WaitBatchEnd());
        const std::map<int, float> written = WrittenParameters();
        for (const int p : given) {
            SCOPED_TRACE(testing::Message() << "P" << p);
            const auto sent = model.SentAs.find(p);
            const int onLine = sent == model.SentAs.end() ? p : sent->second;
            EXPECT_TRUE(written.contains(onLine)) << "P" << onLine << " was not sent";
            if (!written.contains(onLine))
                continue;
            EXPECT_NEAR(written.at(onLine), device.at(p), 1e-3 * std::max(1.0, std::fabs(device.at(p))));
            EXPECT_NEAR(Sim->Maker.Params[static_cast<size_t>(onLine)].Value, device.at(p),
                1e-3 * std::max(1.0, std::fabs(device.at(p))));
        }

        // One row refused at a time: its controls show no value, every other as the device holds it.
        for (const auto& [p, value] : device)
            Sim->Maker.Params[static_cast<size_t>(p)].Value = value;
        std::set<int> rows;
        for (const TPageControl& c : controls)
            rows.insert(c.P);
        for (const int refused : rows) {
            SCOPED_TRACE(testing::Message() << "P" << refused << " refused");
            RefuseReads(refused);
            ASSERT_NO_FATAL_FAILURE(Refresh(Window));
            for (const TPageControl& c : controls) {
                SCOPED_TRACE(c.Name());
                const std::optional<QString> shown = Shown(c.Control);
                bool follows = false;
                for (const TFollowsRow& f : FollowingControls)
                    follows = follows || (IsModel(f.Model) && f.P == refused && c.Control->objectName() == f.Control);
                if (c.P == refused || follows) {
                    EXPECT_FALSE(shown) << "shows " << shown.value_or(QString()).toStdString();
                } else if (const auto it = held.find(c.Control); it != held.end()) {
                    EXPECT_EQ(shown.value_or(QStringLiteral("(none)")).toStdString(), it->second.toStdString());
                }
            }
            for (const auto& [f, label] : fields) {
                SCOPED_TRACE(f->Field);
                EXPECT_EQ(LabelShows(label).toStdString(),
                    f->Rows.contains(refused) ? std::string() : heldFields.at(f).toStdString());
            }
            Sim->ClearFaults();
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Models, BasicPagesFollowTheRowsTest, ::testing::ValuesIn(BasicPagesRows),
    [](const ::testing::TestParamInfo<TBasicPagesRow>& Info) { return std::string(Info.param.Model); });

} // namespace
