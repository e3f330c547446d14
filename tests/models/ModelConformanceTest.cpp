// Every model package against hartsim's profile of its model, one row per model: the programming window
// opens as the user opens it; every control a frame binds names a parameter of the model's parameter list;
// and each binding goes round: the value the device gave shows in the control, a user's change (typed or
// chosen on the control) marks its parameter, and Send writes exactly the changed parameters with the typed
// values, a digit's change leaving the parameter's other digits as the device gave them. The controls are
// those the window fills from a frame's table and the K700's parameter rows, which fill themselves from the
// window's own parameter model.

#include "ControlParameterList.h"
#include "ProfileDeviceFixture.h"
#include "UserTyping.h"

#include "SimFrame.h"
#include "SimModels.h"
#include "controls/CaptionValueLines.h"
#include "controls/MyPHControlsForDTM.h"
#include "controls/TMyCustomComboBox.h"
#include "devicewindows/ParameterTreeRows.h"
#include "devicewindows/TDeviceHozzaferesForm.h"
#include "devicewindows/THARTVtlGenericPrgWForm.h"
#include "devicewindows/TParameters_Frame.h"
#include "devicewindows/rules/FrameBindings.h"
#include "devicewindows/rules/ParameterRows.h"
#include "hart/THART_VtlGenericTypes.h"
#include "hart/TParameterTransfer.h"
#include "hart/TWriteSession.h"
#include "models/common/rules/ModelDescriptor.h"
#include "models/k700/THARTVtlK700PrgWForm.h"
#include "models/network/ModelDescriptors.h"
#include "models/network/THARTNetwork.h"
#include "params/TParameterHolder.h"
#include "params/TParameterHolderV3.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "params/TParameterItemsPHV3.h"
#include "support/HartEngineReplies.h"
#include "support/Shots.h"
#include "support/WindowShots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <typeinfo>
#include <vector>

namespace {

// Whether the model's parameter list holds P: the device's list, or the window's own parameter model where
// the model's window has one (the K700's, loaded from its variant's form).
using THasParameter = bool (*)(THARTVtlGenericPrgWForm& Window, TDev_HartGeneric& Device, const TFrameBinding& Row);

bool DeviceListHas(THARTVtlGenericPrgWForm&, TDev_HartGeneric& Device, const TFrameBinding& Row)
{
    const TParameterItems* items = Device.DeviceParameterHolder()->GetParameters();
    return items && items->GetItemByPID(Row.P);
}

// The parameters from this number on live in the K700 window's own model only: the device has none of them.
constexpr int K700WindowOnlyParams = 256;

// The slot of a digit code in the K700 window's model: A to D for codes 1 to 4, A for the units and tens
// (11), C for the hundreds and thousands (1100), else the whole parameter.
TParamDigitSType K700Slot(int Digit)
{
    if (Digit == 11)
        return TParamDigitSType::pdst_DigitA;
    if (Digit == 1100)
        return TParamDigitSType::pdst_DigitC;
    return Digit >= 1 && Digit <= 4 ? static_cast<TParamDigitSType>(Digit) : TParamDigitSType::pdst_NotSegmented;
}

// The item of the parameter's slot or the whole parameter in the window's model, and, for a parameter the
// device keeps, the device's list too (else the window could not send it).
bool K700FormHas(THARTVtlGenericPrgWForm& Window, TDev_HartGeneric& Device, const TFrameBinding& Row)
{
    auto* k700 = dynamic_cast<THARTVtlK700PrgWForm*>(&Window);
    const TParamDigitSType digit = K700Slot(Row.Digit);
    return k700 && k700->ParameterHolderV3()->GetParameters()->GetItemByParamNumberIDAndParamDigitSType(Row.P, digit)
        && (Row.P >= K700WindowOnlyParams || DeviceListHas(Window, Device, Row));
}

// A service operation of a model window (a totaliser clear, a simulation start, stop or read, a background
// image save or clear): what the user does, and a command that shows the operation went out.
struct TServiceOperation {
    const char* Name;
    void (*Run)(QWidget& Window, TScriptedDialogs& Dialogs);
    int Command;
};

QPushButton* Button(QWidget& Window, const char* Name)
{
    auto* button = Window.findChild<QPushButton*>(QLatin1String(Name));
    EXPECT_TRUE(button && button->isEnabled()) << Name;
    return button;
}

void Click(QWidget& Window, const char* Name)
{
    if (QPushButton* button = Button(Window, Name))
        button->click();
}

// Advanced, the Special page, a level that shows the simulation group: the group reads the device's
// simulation values the first time it shows there.
void ShowSimulationGroup(QWidget& Window, TScriptedDialogs&)
{
    auto& window = dynamic_cast<THARTVtlGenericPrgWForm&>(Window);
    window.SetBasicAdvancedMode(false);
    auto* pages = window.findChild<QTabWidget*>(QStringLiteral("DevicePrgPageControl"));
    pages->setCurrentWidget(window.findChild<QWidget*>(QStringLiteral("SpecialTabSheet")));
    window.ShowUserSecurityLevel(18);
}

void ActivateTriangleSimulation(QWidget& Window, TScriptedDialogs&)
{
    Window.findChild<QComboBox*>(QStringLiteral("SimModeComboBox"))->setCurrentIndex(1);
    Click(Window, "ActivateSimulationGomb");
}

void ClearTOT1(QWidget& Window, TScriptedDialogs& Dialogs)
{
    Dialogs.Answers = { TModalResult::mrYes };
    Click(Window, "ClearTOT1Gomb");
}

const TServiceOperation DR600ServiceOperations[] = {
    { "the simulation read when the group first shows", ShowSimulationGroup, 131 },
    { "Read parameters", [](QWidget& W, TScriptedDialogs&) { Click(W, "ReadSimulationParametersGomb"); }, 131 },
    { "Activate simulation", ActivateTriangleSimulation, 180 },
    { "Disable simulation", [](QWidget& W, TScriptedDialogs&) { Click(W, "DisableSimulationGomb"); }, 180 },
    { "Clear TOT1", ClearTOT1, 137 },
};
const TServiceOperation DJ600ServiceOperations[] = { { "Clear TOT1", ClearTOT1, 137 } };
const TServiceOperation K400ServiceOperations[] = {
    { "Background image Save", [](QWidget& W, TScriptedDialogs&) { Click(W, "SaveBkgImgButton"); }, 132 },
    { "Background image Clear", [](QWidget& W, TScriptedDialogs&) { Click(W, "ClearBkgImgButton"); }, 132 },
};

struct TConformanceRow {
    const char* Model;
    const char* Profile; // hartsim's model profile
    THasParameter Has = DeviceListHas;
    // Parameters the window sends as others (the HZ800 sends its output assignments in millibar as P02 and
    // P03): the parameter and what goes on the line instead.
    std::map<int, int> SentAs = {};
    // The window's service operations, run in this order, each with an edit of PendingEditParam unsent.
    std::span<const TServiceOperation> ServiceOperations = {};
    int PendingEditParam = 5;
    // The Volume mode of a level model whose distances (P04, P05) and measurement unit (P02 tens digit)
    // are shown in the engineering unit of P00; -1: no such page.
    int VolumeMode = -1;
    // Decimals of the distance edits: by the unit ("mm" 0, "cm" 1, others 3), else always 3.
    bool DistanceDecimalsByUnit = false;
    // The distances a page shows in the engineering unit of P00; none: why the unit change is not taken
    // round for the row.
    std::vector<int> UnitDistances = {};
    const char* NoUnitDistances = nullptr;
};

constexpr const char* LoggerVariant = "the same pages as the model's own row, which takes the unit change round";

const TConformanceRow ConformanceRows[] = {
    { "DR600", "dr600", DeviceListHas, {}, DR600ServiceOperations, 5, 3, false, { 4, 5 } },
    { "DR600", "dr600-logger", DeviceListHas, {}, {}, 5, -1, false, {}, LoggerVariant },
    { "DJ600", "dj600", DeviceListHas, {}, DJ600ServiceOperations, 5, 3, false, { 4, 5 } },
    { "DJ600", "dj600-logger", DeviceListHas, {}, {}, 5, -1, false, {}, LoggerVariant },
    { "K400", "k400", DeviceListHas, {}, K400ServiceOperations, 5, 2, true, { 4, 5 } },
    { "HZ800", "hz800", DeviceListHas, { { 0, 2 }, { 1, 3 } }, {}, 5, -1, false, {},
        "P10, not P00, codes its pressure unit; its outputs page converts the assignments itself" },
    { "FL900", "fl900", DeviceListHas, {}, {}, 5, 2, false, { 4, 5 } },
    { "GOB900", "gob900", DeviceListHas, {}, {}, 5, -1, false, { 4 } },
    { "K700", "k700", K700FormHas, {}, {}, 5, -1, false, {},
        "its pages take the units through the window's own parameter model (the V3 bridge), whose unit and "
        "calculation-system changes K700PrgWindowModelTest takes round" },
};

// The row's name in the suite: the model, and the profile's variant after it ("DR600_logger").
std::string RowName(const TConformanceRow& Row)
{
    std::string name = Row.Model;
    if (const char* variant = std::strchr(Row.Profile, '-'))
        name += std::string("_") + (variant + 1);
    return name;
}

// A failure names the row (its model and profile variant), not the row's bytes.
void PrintTo(const TConformanceRow& Row, std::ostream* Out)
{
    *Out << RowName(Row);
}

// Why a bound control's round trip is not checked, or not wholly.
enum class TSkip {
    NotShown, // hidden on its frame for the profile's firmware or hardware: neither shown nor taken round
    NotInDeviceList, // the device keeps no such parameter: neither shown nor taken round
    Code, // the frame codes the selection into the digit with the controls beside it: the value shown and
          // the value written are not compared
    SentAs, // the window sends the parameter as another: the value written is not compared
    NotRound, // the user cannot change it in this run and the window does not set it: not taken round
};

const char* SkipName(TSkip Skip)
{
    switch (Skip) {
    case TSkip::NotShown:
        return "not shown";
    case TSkip::NotInDeviceList:
        return "not in the device's list";
    case TSkip::Code:
        return "a coded selection";
    case TSkip::SentAs:
        return "sent as another parameter";
    case TSkip::NotRound:
        return "not taken round";
    }
    return "?";
}

// Every bound control the round trip does not wholly check, by suite row (RowName) and objectName, with the
// reason. A skip that is not here fails the round trip, and so does a row here whose control now goes round.
struct TListedSkip {
    const char* Row;
    const char* ObjectName;
    TSkip Skip;
    const char* Reason;
};
const TListedSkip ListedSkips[] = {
    // hartsim's DR600 and DJ600 have relay hardware only (P98 = 0010): the window hides the logger's groups.
    // The rows with logger hardware ("dr600-logger", "dj600-logger") take them round.
    { "DR600", "NaplozasMod_ComboBox", TSkip::NotShown, "no logger hardware" },
    { "DR600", "HibakNaplozasa_ComboBox", TSkip::NotShown, "no logger hardware" },
    { "DR600", "StatuszNaplozasa_ComboBox", TSkip::NotShown, "no logger hardware" },
    { "DR600", "P35_SpinEdit", TSkip::NotShown, "no logger hardware" },
    { "DR600", "P36_SpinEdit", TSkip::NotShown, "no logger hardware" },
    { "DR600", "EvSzamSpinEdit", TSkip::NotShown, "no logger hardware" },
    { "DR600", "HonapSpinEdit", TSkip::NotShown, "no logger hardware" },
    { "DR600", "NapSpinEdit", TSkip::NotShown, "no logger hardware" },
    { "DR600", "OraSpinEdit", TSkip::NotShown, "no logger hardware" },
    { "DR600", "PercSpinEdit", TSkip::NotShown, "no logger hardware" },
    { "DJ600", "NaplozasMod_ComboBox", TSkip::NotShown, "no logger hardware" },
    { "DJ600", "HibakNaplozasa_ComboBox", TSkip::NotShown, "no logger hardware" },
    { "DJ600", "StatuszNaplozasa_ComboBox", TSkip::NotShown, "no logger hardware" },
    { "DJ600", "P35_SpinEdit", TSkip::NotShown, "no logger hardware" },
    { "DJ600", "P36_SpinEdit", TSkip::NotShown, "no logger hardware" },
    { "DJ600", "EvSzamSpinEdit", TSkip::NotShown, "no logger hardware" },
    { "DJ600", "HonapSpinEdit", TSkip::NotShown, "no logger hardware" },
    { "DJ600", "NapSpinEdit", TSkip::NotShown, "no logger hardware" },
    { "DJ600", "OraSpinEdit", TSkip::NotShown, "no logger hardware" },
    { "DJ600", "PercSpinEdit", TSkip::NotShown, "no logger hardware" },
    // The level models have one operating mode: the combo offers no other line, and the level mode has no
    // unit of its own, so the unit combo shows the engineering unit alone, disabled.
    { "DR600", "OperatingMode_ComboBox", TSkip::NotRound, "one operating mode" },
    { "DR600", "MeasurementUnit_Combobox", TSkip::NotRound, "the level mode's unit is the engineering unit" },
    { "DR600_logger", "OperatingMode_ComboBox", TSkip::NotRound, "one operating mode" },
    { "DR600_logger", "MeasurementUnit_Combobox", TSkip::NotRound, "the level mode's unit is the engineering unit" },
    { "DJ600", "OperatingMode_ComboBox", TSkip::NotRound, "one operating mode" },
    { "DJ600", "MeasurementUnit_Combobox", TSkip::NotRound, "the level mode's unit is the engineering unit" },
    { "DJ600_logger", "OperatingMode_ComboBox", TSkip::NotRound, "one operating mode" },
    { "DJ600_logger", "MeasurementUnit_Combobox", TSkip::NotRound, "the level mode's unit is the engineering unit" },
    { "FL900", "OperatingMode_ComboBox", TSkip::NotRound, "one operating mode" },
    { "GOB900", "OperatingMode_ComboBox", TSkip::NotRound, "one operating mode" },
    // The HZ800 codes mode, system and unit into P10's units digit; it sends the output assignments in
    // millibar as P02 and P03; its newer firmware has no error indication by the current output.
    { "HZ800", "EngineeringUnits_ComboBox", TSkip::Code, "P10's units digit codes mode, system and unit" },
    { "HZ800", "OutputValueFor4mA_SpinEdit", TSkip::SentAs, "sent in millibar as P02" },
    { "HZ800", "OutputValueFor20mA_SpinEdit", TSkip::SentAs, "sent in millibar as P03" },
    { "HZ800", "ErrorIndication_Combobox", TSkip::NotShown, "the newer firmware has no error indication" },
    // The K700 window keeps these parameter rows disabled whatever their items say, and does not set them.
    { "K700", "FixOutputCurrent", TSkip::NotRound, "the window keeps the row disabled" },
    { "K700", "RelayPulseFactorUnits", TSkip::NotRound, "the window keeps the row disabled" },
    { "K700", "RelayPulseFactorValue", TSkip::NotRound, "the window keeps the row disabled" },
    { "K700", "DistanceBetweenTransducerfaceandLevel", TSkip::NotRound, "the window keeps the flow rows disabled" },
    // The K700's flow-method rows are the window's own parameters; its flow unit shows for flow measurement.
    { "K700", "ParshallCsatorna", TSkip::NotInDeviceList, "the window's own parameter" },
    { "K700", "P41SpinEdit", TSkip::NotInDeviceList, "the window's own parameter" },
    { "K700", "P42SpinEdit", TSkip::NotInDeviceList, "the window's own parameter" },
    { "K700", "FlowUnitsComboBox", TSkip::NotShown, "hidden outside flow measurement" },
};

// Compares the skips of one run with the list.
void ExpectSkipsListed(const std::string& Row, const std::map<std::string, TSkip>& Skipped)
{
    std::map<std::string, TSkip> listed;
    for (const TListedSkip& skip : ListedSkips)
        if (Row == skip.Row)
            listed[skip.ObjectName] = skip.Skip;
    for (const auto& [name, skip] : Skipped) {
        const auto it = listed.find(name);
        if (it == listed.end())
            ADD_FAILURE() << Row << " " << name << " is skipped (" << SkipName(skip) << ") without a listed reason";
        else if (it->second != skip)
            ADD_FAILURE() << Row << " " << name << " is skipped as " << SkipName(skip) << ", listed as "
                          << SkipName(it->second);
    }
    for (const auto& [name, skip] : listed)
        if (!Skipped.contains(name))
            ADD_FAILURE() << Row << " " << name << " is listed as " << SkipName(skip)
                          << " but is no longer skipped: take it off the list";
}

// A bound row with the frame that holds it.
struct TBoundControl {
    QWidget* Frame;
    IFrameBindingTable* Table;
    TFrameBinding Row;
    QObject* Control;
};

// The field Digit of a whole value as the parameter model reads it (codes 0, 1 to 4, 11 and 1100).
int DigitOf(double Value, int Digit)
{
    const long long whole = static_cast<long long>(std::trunc(std::fabs(Value)));
    switch (Digit) {
    case 0:
        return static_cast<int>(std::trunc(Value));
    case 11:
        return static_cast<int>(whole % 100);
    case 1100:
        return static_cast<int>(whole / 100 % 100);
    default: {
        long long scale = 1;
        for (int i = 1; i < Digit; ++i)
            scale *= 10;
        return static_cast<int>(whole / scale % 10);
    }
    }
}

// Value with the field Digit (codes as DigitOf reads them) set to Field: what a digit's change must send.
double WithDigit(double Value, int Digit, int Field)
{
    const long long whole = static_cast<long long>(std::trunc(std::fabs(Value)));
    long long scale = 1;
    long long width = 10;
    switch (Digit) {
    case 0:
        return Field;
    case 11:
        width = 100;
        break;
    case 1100:
        scale = 100;
        width = 100;
        break;
    default:
        for (int i = 1; i < Digit; ++i)
            scale *= 10;
    }
    return static_cast<double>(whole - whole / scale % width * scale + Field * scale);
}

class ModelConformanceTest : public ProfileDeviceFixture, public ::testing::WithParamInterface<TConformanceRow> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(SetUpProfileDevice(GetParam().Profile)); }

    // Every row of every frame of Window that shows parameters through a binding table.
    static QList<TBoundControl> BoundControls(QWidget& Window)
    {
        QList<TBoundControl> out;
        for (QWidget* frame : Window.findChildren<QWidget*>())
            if (auto* table = dynamic_cast<IFrameBindingTable*>(frame))
                for (const TFrameBinding& row : table->Bindings())
                    out.append({ frame, table, row, frame->findChild<QObject*>(QLatin1String(row.ObjectName)) });
        return out;
    }

    void Send(THARTVtlGenericPrgWForm& Window)
    {
        Server.ClearTranscript();
        auto* button = Window.findChild<QPushButton*>(QStringLiteral("MentesGomb"));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        button->click();
        ASSERT_TRUE(WaitForTheBatchToEnd());
    }

    // Waits for the batch an action of the user started to end: a request has reached the device, and the
    // network and the line are idle again. The window starts the batch from the event loop, so the status
    // alone would read idle before the batch began.
    bool WaitForTheBatchToEnd()
    {
        return WaitUntil(
            [&] {
                return !Server.Requests().isEmpty() && Net->GetSystemStatus() == TSystemStatus::sys_stat_IDLE
                    && Engine.GetComState() == TComState::cst_IDLE;
            },
            20000);
    }

    // How a control is changed: the value it then holds, or none when it was left as it was.
    using TChange = std::optional<double> (*)(const TBoundControl& Bound, double Held);

    // Changes each control of Batch (one per parameter) with Change, sends, and checks that the changes
    // marked their own parameters only and that Send wrote exactly those, each with the value the control
    // took (a digit with the parameter's other digits as the device had them). Returns the controls Change
    // left as they were.
    QList<TBoundControl> ChangeAndSend(THARTVtlGenericPrgWForm& Window, const std::set<int>& ModelParams,
        const QList<TBoundControl>& Batch, TChange Change)
    {
        const TConformanceRow& model = GetParam();
        TParameterItems* items = Device->DeviceParameterHolder()->GetParameters();
        QList<TBoundControl> left;
        std::map<int, std::pair<TBoundControl, double>> typed;
        for (const TBoundControl& b : Batch) {
            const double held = FrameBindingFillsNumber(b.Row) ? items->GetPValueATDigitSingle(b.Row.P)
                                                               : items->GetPValueATDigitInteger(b.Row.P, b.Row.Digit);
            if (const std::optional<double> value = Change(b, held))
                typed.insert_or_assign(b.Row.P, std::make_pair(b, *value));
            else
                left.append(b);
        }
        std::set<int> marked;
        for (const int p : ModelParams)
            if (const TParameterItem* item = items->GetItemByPID(p); item && item->GetChecked())
                marked.insert(p);
        std::set<int> changed;
        std::map<int, double> before;
        for (const auto& [p, change] : typed) {
            changed.insert(p);
            before[p] = Sim->Maker.Params[static_cast<size_t>(p)].Value;
        }
        EXPECT_EQ(marked, changed) << model.Model << ": the changes marked other parameters than their own";
        // Nor does any other parameter show as changed (the "*" of the lists).
        for (const int p : ModelParams) {
            if (const TParameterItem* item = items->GetItemByPID(p); item && !changed.contains(p)) {
                EXPECT_FALSE(item->GetValueChanged()) << model.Model << ": P" << p;
            }
        }
        if (marked.empty())
            return left;
        std::set<int> sent;
        for (const int p : marked)
            sent.insert(model.SentAs.contains(p) ? model.SentAs.at(p) : p);

        Send(Window);
        if (HasFatalFailure())
            return left;
        const std::map<int, float> written = WrittenParameters();
        std::set<int> writtenParams;
        for (const auto& [p, value] : written)
            writtenParams.insert(p);
        EXPECT_EQ(writtenParams, sent) << model.Model << ": Send wrote other parameters than were changed";
        for (const auto& [p, change] : typed) {
            const auto& [b, value] = change;
            SCOPED_TRACE(std::string(model.Model) + " " + b.Row.ObjectName);
            const auto it = written.find(model.SentAs.contains(p) ? model.SentAs.at(p) : p);
            if (it == written.end()) {
                ADD_FAILURE() << "P" << p << " was not written";
                continue;
            }
            if (b.Row.Kind == TBindingKind::Code || model.SentAs.contains(p))
                continue;
            if (FrameBindingFillsNumber(b.Row)) {
                EXPECT_NEAR(it->second, value, 1e-3 * std::max(1.0, std::fabs(value))) << "P" << p;
            } else {
                EXPECT_EQ(it->second, WithDigit(before[p], b.Row.Digit, static_cast<int>(value)))
                    << "P" << p << " digit " << b.Row.Digit << " from " << before[p];
            }
        }
        return left;
    }
};

// The part of a bound control the user reads and edits: a parameter row's value field, else the control.
QWidget* EditedPart(const TBoundControl& Bound)
{
    if (auto* row = qobject_cast<TMyBaseControlWithPHForDTM*>(Bound.Control))
        return row->GetValueObj();
    return qobject_cast<QWidget*>(Bound.Control);
}

// The digit value a combo box's line stands for: the value of a "caption=value" line, else the line's index.
int ComboLineValue(const QComboBox& Combo, int Index)
{
    if (const auto* custom = qobject_cast<const TMyCustomComboBox*>(&Combo); custom && custom->GetCaptionValueMode())
        return Index < 0 ? Index : custom->ValueOfIndex(Index);
    const auto* lines = qobject_cast<const TMyBaseCustomComboBox*>(&Combo);
    if (Index < 0 || !lines || !lines->GetCaptionValueMode())
        return Index;
    bool ok = false;
    const int value
        = CaptionValueFirstValue(CaptionValueLineValuePart(Combo.itemText(Index), lines->GetCaptionValueSeparator()),
            lines->GetCaptionValueMultiValueSeparator())
              .toInt(&ok);
    return ok ? value : -1;
}

// What the control shows, and what it shows for the device value Device: a number field the value (within
// a spin box's range), a combo box the line of the digit (none for a digit it has no line for), a check box
// 1 or 0.
struct TShown {
    double Shown = 0;
    double Expected = 0;
};
std::optional<TShown> ShownAndExpected(const TBoundControl& Bound, double Device)
{
    const int digit = DigitOf(Device, Bound.Row.Digit);
    QWidget* part = EditedPart(Bound);
    if (auto* combo = qobject_cast<QComboBox*>(part)) {
        bool listed = false;
        for (int i = 0; i < combo->count() && !listed; ++i)
            listed = ComboLineValue(*combo, i) == digit;
        return TShown { double(ComboLineValue(*combo, combo->currentIndex())), listed ? double(digit) : -1.0 };
    }
    if (auto* field = qobject_cast<TMyBaseSpinEdit*>(part))
        return TShown { field->GetValue(), FrameBindingFillsNumber(Bound.Row) ? Device : double(digit) };
    if (auto* edit = qobject_cast<QDoubleSpinBox*>(part))
        return TShown { edit->value(), std::clamp(Device, edit->minimum(), edit->maximum()) };
    if (auto* spin = qobject_cast<QSpinBox*>(part)) {
        const double value = Bound.Row.Digit == 0 ? std::trunc(Device) : digit;
        return TShown { double(spin->value()), std::clamp(value, double(spin->minimum()), double(spin->maximum())) };
    }
    if (auto* box = qobject_cast<QCheckBox*>(part))
        return TShown { box->isChecked() ? 1.0 : 0.0, digit == 1 ? 1.0 : 0.0 };
    return std::nullopt;
}

// The control is not hidden on its frame (its page may be another than the one shown).
bool ShownOnFrame(const TBoundControl& Bound)
{
    for (auto* w = qobject_cast<QWidget*>(Bound.Control); w && w != Bound.Frame; w = w->parentWidget())
        if (w->isHidden())
            return false;
    return true;
}

// Changes the control as a user does, to a value other than Held (the window's value of its parameter
// digit, which another control of the same parameter may have changed): a combo box by the arrow keys, a
// number typed over, a check box by the space bar. The value it then holds, or none when the user cannot
// change it to another value.
std::optional<double> ChangeLikeAUser(const TBoundControl& Bound, double Held)
{
    QWidget* part = EditedPart(Bound);
    if (auto* combo = qobject_cast<QComboBox*>(part)) {
        const Qt::Key key = combo->currentIndex() + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Up;
        combo->setFocus();
        for (int step = 1; step < combo->count(); ++step) {
            const int before = combo->currentIndex();
            QTest::keyClick(combo, key);
            const int value = ComboLineValue(*combo, combo->currentIndex());
            if (combo->currentIndex() == before)
                return std::nullopt;
            if (value != static_cast<int>(Held))
                return value;
        }
        return std::nullopt;
    }
    if (auto* field = qobject_cast<TMyBaseSpinEdit*>(part)) {
        // A parameter row takes only what its item allows.
        auto* row = qobject_cast<TMyBaseControlWithPHForDTM*>(Bound.Control);
        const TBaseParamItem* item = row ? row->GetParameterItem() : nullptr;
        const auto takes = [&](double Value) { return !item || item->NewValueIsPossibleAssignIn(Value); };
        double next = std::max(field->GetValue(), Held) + 1;
        if (!takes(next))
            next = std::min(field->GetValue(), Held) - 1;
        if (!takes(next))
            return std::nullopt;
        TypeOver(field, QString::number(next));
        return field->GetValue();
    }
    if (auto* edit = qobject_cast<QDoubleSpinBox*>(part)) {
        const double next = std::max(edit->value(), Held) + 1;
        TypeOver(edit, QString::number(next <= edit->maximum() ? next : std::min(edit->value(), Held) - 1));
        return edit->value();
    }
    if (auto* spin = qobject_cast<QSpinBox*>(part)) {
        const int held = static_cast<int>(Held);
        const int next = std::max(spin->value(), held) + 1;
        TypeOver(spin, QString::number(next <= spin->maximum() ? next : std::min(spin->value(), held) - 1));
        return spin->value();
    }
    if (auto* box = qobject_cast<QCheckBox*>(part)) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
        return box->isChecked() ? 1 : 0;
    }
    return std::nullopt;
}

// The user can change the control: it is enabled, not read-only, and a combo box offers a line with
// another value than the one it shows.
bool UserCanChange(const TBoundControl& Bound)
{
    QWidget* part = EditedPart(Bound);
    if (!part->isEnabled())
        return false;
    if (auto* line = qobject_cast<QLineEdit*>(part))
        return !line->isReadOnly();
    if (auto* combo = qobject_cast<QComboBox*>(part)) {
        if (auto* custom = qobject_cast<TMyBaseCustomComboBox*>(combo); custom && custom->GetReadOnly())
            return false;
        const int shown = ComboLineValue(*combo, combo->currentIndex());
        for (int i = 0; i < combo->count(); ++i)
            if (ComboLineValue(*combo, i) != shown)
                return true;
        return false;
    }
    return true;
}

// Sets the control as the window sets it, to a value other than Held, whether or not the user could: a
// combo box's line chosen, a spin box's value, a check box clicked. The value it then holds, or none for a
// control the window does not set so (a parameter row's field).
std::optional<double> SetAsTheWindowDoes(const TBoundControl& Bound, double Held)
{
    if (qobject_cast<TMyBaseControlWithPHForDTM*>(Bound.Control))
        return std::nullopt;
    QWidget* part = EditedPart(Bound);
    if (auto* combo = qobject_cast<QComboBox*>(part)) {
        for (int step = 1; step < combo->count(); ++step) {
            const int index = (std::max(combo->currentIndex(), 0) + step) % combo->count();
            if (ComboLineValue(*combo, index) == static_cast<int>(Held) || index == combo->currentIndex())
                continue;
            combo->setCurrentIndex(index);
            emit combo->activated(index);
            return ComboLineValue(*combo, index);
        }
        return std::nullopt;
    }
    if (auto* edit = qobject_cast<QDoubleSpinBox*>(part)) {
        const double next = std::max(edit->value(), Held) + 1;
        edit->setValue(next <= edit->maximum() ? next : std::min(edit->value(), Held) - 1);
        return edit->value();
    }
    if (auto* spin = qobject_cast<QSpinBox*>(part)) {
        const int held = static_cast<int>(Held);
        const int next = std::max(spin->value(), held) + 1;
        spin->setValue(next <= spin->maximum() ? next : std::min(spin->value(), held) - 1);
        return spin->value();
    }
    if (auto* box = qobject_cast<QCheckBox*>(part)) {
        box->click();
        return box->isChecked() ? 1 : 0;
    }
    return std::nullopt;
}

// The first control of each parameter in Controls that Takes; a Send carries one change per parameter.
QList<TBoundControl> OnePerParameter(const QList<TBoundControl>& Controls, bool (*Takes)(const TBoundControl&))
{
    QList<TBoundControl> out;
    for (const TBoundControl& b : Controls)
        if (Takes(b)
            && std::none_of(out.begin(), out.end(), [&](const TBoundControl& other) { return other.Row.P == b.Row.P; }))
            out.append(b);
    return out;
}

void RemoveFrom(QList<TBoundControl>& Controls, const QList<TBoundControl>& Gone)
{
    Controls.removeIf([&](const TBoundControl& b) {
        return std::any_of(
            Gone.begin(), Gone.end(), [&](const TBoundControl& other) { return other.Control == b.Control; });
    });
}

TEST_P(ModelConformanceTest, EveryBindingNamesAParameterOfTheModelAndGoesRound)
{
    const TConformanceRow model = GetParam();
    RunPrgWindow<THARTVtlGenericPrgWForm>(Device, [&](THARTVtlGenericPrgWForm& window) {
        TParameterItems* items = Device->DeviceParameterHolder()->GetParameters();
        ASSERT_NE(items, nullptr);
        const QList<TBoundControl> bound = BoundControls(window);
        ASSERT_FALSE(bound.isEmpty()) << model.Model << ": no frame with a binding table";

        // Every bound control exists and shows a parameter the model has.
        std::set<int> modelParams;
        for (const TBoundControl& b : bound) {
            SCOPED_TRACE(std::string(model.Model) + " " + b.Frame->objectName().toStdString() + " " + b.Row.ObjectName);
            EXPECT_NE(b.Control, nullptr);
            EXPECT_TRUE(model.Has(window, *Device, b.Row)) << "P" << b.Row.P << " is not in the parameter list";
            modelParams.insert(b.Row.P);
        }

        // The round trips run on the controls the model shows (a layout may hide one for a firmware or a
        // hardware) of the parameters the device keeps; one parameter once per Send. What is left out, or
        // checked only in part, is listed.
        std::map<std::string, TSkip> skipped;
        const auto skip = [&](const TBoundControl& b, TSkip Why) { skipped.try_emplace(b.Row.ObjectName, Why); };
        QList<TBoundControl> filled;
        for (const TBoundControl& b : bound) {
            if (!b.Control)
                continue;
            if (!ShownOnFrame(b))
                skip(b, TSkip::NotShown);
            else if (!DeviceListHas(window, *Device, b.Row))
                skip(b, TSkip::NotInDeviceList);
            else
                filled.append(b);
        }
        for (const TBoundControl& b : filled) {
            if (b.Row.Kind == TBindingKind::Code)
                skip(b, TSkip::Code);
            else if (model.SentAs.contains(b.Row.P))
                skip(b, TSkip::SentAs);
        }
        ASSERT_FALSE(filled.isEmpty()) << model.Model << ": no bound control of a device parameter";
        // The device's values show.
        for (const TBoundControl& b : filled) {
            SCOPED_TRACE(std::string(model.Model) + " " + b.Row.ObjectName);
            if (b.Row.Kind == TBindingKind::Code)
                continue;
            const double device = Sim->Maker.Params[static_cast<size_t>(b.Row.P)].Value;
            const std::optional<TShown> shown = ShownAndExpected(b, device);
            ASSERT_TRUE(shown.has_value());
            EXPECT_NEAR(shown->Shown, shown->Expected, 1e-3) << "P" << b.Row.P << " digit " << b.Row.Digit;
        }

        // Each control goes round as a user changes it, one control per parameter in a Send. A control the
        // window disables (for the settings other controls show, or the user's level) or that offers no
        // other value waits until a change lets the user change it.
        QList<TBoundControl> openToTheUser;
        std::copy_if(filled.begin(), filled.end(), std::back_inserter(openToTheUser), UserCanChange);
        QList<TBoundControl> waiting = filled;
        while (true) {
            const QList<TBoundControl> batch = OnePerParameter(waiting, UserCanChange);
            if (batch.isEmpty())
                break;
            RemoveFrom(waiting, batch);
            for (const TBoundControl& b : ChangeAndSend(window, modelParams, batch, ChangeLikeAUser)) {
                // Only an earlier change of the batch excuses a control the user could not change.
                if (UserCanChange(b))
                    ADD_FAILURE() << model.Model << " " << b.Row.ObjectName << ": the user's change did not take";
                else
                    waiting.append(b);
            }
        }
        // A control the window kept disabled in this run still carries the value the window sets in it.
        QList<TBoundControl> notRound;
        while (true) {
            const QList<TBoundControl> batch = OnePerParameter(waiting, [](const TBoundControl&) { return true; });
            if (batch.isEmpty())
                break;
            RemoveFrom(waiting, batch);
            notRound.append(ChangeAndSend(window, modelParams, batch, SetAsTheWindowDoes));
        }
        for (const TBoundControl& b : notRound)
            skip(b, TSkip::NotRound);
        ExpectSkipsListed(RowName(model), skipped);
        // Those the user could change when the window opened all went round.
        for (const TBoundControl& b : openToTheUser)
            EXPECT_TRUE(std::none_of(notRound.begin(), notRound.end(),
                [&](const TBoundControl& other) { return other.Control == b.Control; }))
                << model.Model << " " << b.Row.ObjectName << " did not go round";
    });
}

// A service operation sends none of the user's edits: the edit stays marked with Send enabled, the
// parameters the operation wrote or read are saved, and the next Send writes the edit.
TEST_P(ModelConformanceTest, ServiceOperationsKeepTheUsersUnsentEdits)
{
    const TConformanceRow model = GetParam();
    if (model.ServiceOperations.empty())
        GTEST_SKIP() << model.Model << " has no service operation in its window";
    RunPrgWindow<THARTVtlGenericPrgWForm>(Device, [&](THARTVtlGenericPrgWForm& window) {
        TParameterItems* items = Device->DeviceParameterHolder()->GetParameters();
        const QList<TBoundControl> bound = BoundControls(window);
        const auto edited = std::find_if(bound.begin(), bound.end(),
            [&](const TBoundControl& b) { return b.Row.P == model.PendingEditParam && UserCanChange(b); });
        ASSERT_NE(edited, bound.end()) << "no control the user edits P" << model.PendingEditParam << " with";
        auto* send = window.findChild<QPushButton*>(QStringLiteral("MentesGomb"));
        for (const TServiceOperation& operation : model.ServiceOperations) {
            SCOPED_TRACE(std::string(model.Model) + ", " + operation.Name);
            const std::optional<double> typed
                = ChangeLikeAUser(*edited, items->GetPValueATDigitSingle(model.PendingEditParam));
            ASSERT_TRUE(typed.has_value());
            ASSERT_TRUE(items->GetItemByPID(model.PendingEditParam)->GetChecked());

            Server.ClearTranscript();
            operation.Run(window, Dialogs);
            ASSERT_TRUE(WaitForTheBatchToEnd());
            EXPECT_GT(CommandCount(operation.Command), 0) << "the operation sent nothing";
            EXPECT_EQ(RequestDataOf(Server.Requests(), 132).size(), operation.Command == 132 ? 1u : 0u)
                << "the operation wrote a parameter of the user's";

            // The edit waits, shown, marked and sendable; nothing else is left marked.
            EXPECT_NEAR(items->GetPValueATDigitSingle(model.PendingEditParam), *typed, 1e-3);
            EXPECT_NEAR(ShownAndExpected(*edited, *typed)->Shown, *typed, 1e-3);
            for (int p = 0; p < VtlParamCount; ++p) {
                if (const TParameterItem* item = items->GetItemByPID(p)) {
                    EXPECT_EQ(item->GetChecked(), p == model.PendingEditParam) << "P" << p;
                }
            }
            EXPECT_TRUE(window.IsDevSettingsChanged());
            EXPECT_TRUE(send->isEnabled());

            Send(window);
            const std::map<int, float> written = WrittenParameters();
            ASSERT_TRUE(written.contains(model.PendingEditParam)) << "Send did not write the edit";
            EXPECT_NEAR(written.at(model.PendingEditParam), *typed, 1e-3);
        }
    });
}

// A change of engineering unit or calculation system is an edit of P00 alone: the distances show the
// numbers their parameters hold (the window converts nothing), with the unit's decimals; the measurement
// unit shows the unit index P02 holds. Send writes P00 alone; the device then converts the distances it
// holds into the new unit, and the window reads them back as the send ends, so it shows the device's numbers.
TEST_P(ModelConformanceTest, AUnitChangeEditsOnlyTheUnitAndShowsWhatTheParametersHold)
{
    const TConformanceRow model = GetParam();
    if (model.UnitDistances.empty())
        GTEST_SKIP() << model.Model << ": " << model.NoUnitDistances;
    const bool measureUnit = model.VolumeMode >= 0;
    if (measureUnit) {
        // The device measures volume in the second unit of the mode's list ("litre", or "gallon" in imperial).
        Sim->Maker.Params[1].Value = WithDigit(Sim->Maker.Params[1].Value, 1, model.VolumeMode);
        Sim->Maker.Params[2].Value = WithDigit(Sim->Maker.Params[2].Value, 2, 1);
    }
    const std::map<int, double> held = { { 4, 18 }, { 5, 0.2 } };
    for (const int p : model.UnitDistances)
        Sim->Maker.Params[static_cast<size_t>(p)].Value = held.at(p);
    RunPrgWindow<THARTVtlGenericPrgWForm>(Device, [&](THARTVtlGenericPrgWForm& window) {
        TParameterItems* items = Device->DeviceParameterHolder()->GetParameters();
        const QList<TBoundControl> bound = BoundControls(window);
        const auto control = [&](int P, int Digit) -> QWidget* {
            for (const TBoundControl& b : bound)
                if (b.Row.P == P && b.Row.Digit == Digit && ShownOnFrame(b))
                    return EditedPart(b);
            ADD_FAILURE() << "no control of P" << P << " digit " << Digit;
            return nullptr;
        };
        std::map<int, QDoubleSpinBox*> distances;
        for (const int p : model.UnitDistances) {
            distances[p] = qobject_cast<QDoubleSpinBox*>(control(p, 0));
            ASSERT_TRUE(distances[p]) << "P" << p;
        }
        auto* measureUnitBox = measureUnit ? qobject_cast<QComboBox*>(control(2, 2)) : nullptr;
        auto* units = window.findChild<QComboBox*>(QStringLiteral("EngineeringUnits_ComboBox"));
        auto* systems = window.findChild<QComboBox*>(QStringLiteral("CalculationSystem_ComboBox"));
        ASSERT_TRUE(units && systems);
        ASSERT_EQ(measureUnitBox != nullptr, measureUnit);
        if (measureUnit) {
            ASSERT_EQ(measureUnitBox->currentIndex(), 1);
        }

        // What the window shows after a unit change: the parameters' own numbers and unit index.
        const auto showsWhatIsHeld = [&](const QString& Unit) {
            SCOPED_TRACE(std::string(model.Model) + " in " + Unit.toStdString());
            for (int p = 0; p < VtlParamCount; ++p) {
                if (const TParameterItem* item = items->GetItemByPID(p)) {
                    EXPECT_EQ(item->GetChecked(), p == 0) << "P" << p;
                }
            }
            const int decimals = !model.DistanceDecimalsByUnit ? 3
                : Unit == QLatin1String("mm")                  ? 0
                : Unit == QLatin1String("cm")                  ? 1
                                                               : 3;
            for (const auto& [p, box] : distances) {
                EXPECT_FLOAT_EQ(items->GetPValueATDigitSingle(p), static_cast<float>(held.at(p))) << "P" << p;
                EXPECT_NEAR(box->value(), held.at(p), 1e-6) << "P" << p;
            }
            // A whole number takes the unit's decimals (a finer one may keep more on some models).
            EXPECT_EQ(distances.at(4)->decimals(), decimals);
            if (measureUnit) {
                EXPECT_EQ(measureUnitBox->currentIndex(), items->GetPValueATDigitInteger(2, 2));
            }
        };
        for (int unit = units->count() - 1; unit >= 0; --unit) {
            units->setCurrentIndex(unit);
            emit units->activated(unit);
            showsWhatIsHeld(units->currentText());
        }
        systems->setCurrentIndex(1);
        emit systems->activated(1);
        showsWhatIsHeld(units->currentText());
        ASSERT_EQ(units->currentText(), QStringLiteral("ft"));

        Send(window);
        std::set<int> written;
        for (const auto& [p, value] : WrittenParameters())
            written.insert(p);
        EXPECT_EQ(written, std::set<int>({ 0 }));
        // The device holds its distances in feet now, and the window shows what it holds, with no Refresh.
        for (const auto& [p, box] : distances) {
            const double device = Sim->Maker.Params[static_cast<size_t>(p)].Value;
            EXPECT_NEAR(device, held.at(p) / 0.3048, 1e-3) << "P" << p;
            EXPECT_NEAR(box->value(), device, 1e-3) << "P" << p;
        }
        if (measureUnit) {
            EXPECT_EQ(measureUnitBox->currentIndex(), 1);
        }
        EXPECT_FALSE(window.IsDevSettingsChanged());
    });
}

// A bound row's digit as the control list writes it: the K700 window's slot (negative), else the code.
int ListedDigit(const TConformanceRow& Model, const TFrameBinding& Row)
{
    if (Model.Has != K700FormHas)
        return Row.Digit;
    return -static_cast<int>(K700Slot(Row.Digit));
}

// Controls of a shared page that a model's window leaves unbound, as that model's pages say.
struct TUnboundControl {
    const char* Model;
    const char* Control;
    const char* Reason;
};
const TUnboundControl UnboundControls[] = {
    { "DJ600", "BargraphMode_Combobox", "the DJ600 window has no bar graph mode" },
    { "DJ600", "Rounding_Combobox", "the DJ600 window has no rounding" },
};

bool LeftUnbound(const TConformanceRow& Model, const std::string& Control)
{
    return std::any_of(std::begin(UnboundControls), std::end(UnboundControls),
        [&](const TUnboundControl& u) { return std::strcmp(u.Model, Model.Model) == 0 && Control == u.Control; });
}

// Against something the binding tables did not write: each bound control stands for the parameter and digit
// its page gives it, and every control the pages give a parameter of the model in a frame the window shows
// is bound. A swapped pair of parameters, of digits or of the 4 mA and 20 mA values in a table fails here.
TEST_P(ModelConformanceTest, EveryBoundControlStandsForTheParameterItsPageGives)
{
    const TConformanceRow model = GetParam();
    const auto expected = ControlParameters();
    ASSERT_FALSE(expected.empty()) << "no control list at " << LEVRA_CONTROL_PARAMETERS_FILE;
    RunPrgWindow<THARTVtlGenericPrgWForm>(Device, [&](THARTVtlGenericPrgWForm& window) {
        std::set<TControlKey> boundKeys;
        std::set<std::string> frames;
        for (const TBoundControl& b : BoundControls(window)) {
            const std::string frame = ClassOf(*b.Frame);
            frames.insert(frame);
            const TControlKey key { frame, b.Row.ObjectName };
            boundKeys.insert(key);
            SCOPED_TRACE(std::string(model.Model) + " " + frame + " " + b.Row.ObjectName);
            const auto it = expected.find(key);
            if (it == expected.end()) {
                ADD_FAILURE() << "a bound control the pages give no parameter";
                continue;
            }
            EXPECT_EQ(std::make_pair(b.Row.P, ListedDigit(model, b.Row)), it->second)
                << "bound to P" << b.Row.P << " digit " << b.Row.Digit << " where its page gives P" << it->second.first
                << " digit " << it->second.second;
        }
        for (const auto& [key, parameter] : expected) {
            // The probe carries the listed digit, a K700 slot (negative in the list) as its slot number, so that
            // a slot of a segmented parameter is looked up as that slot and not as the whole parameter.
            const int digit = parameter.second < 0 ? -parameter.second : parameter.second;
            const TFrameBinding row { key.second.c_str(), parameter.first, digit, TBindingKind::Number };
            if (frames.contains(key.first) && model.Has(window, *Device, row) && !LeftUnbound(model, key.second)) {
                EXPECT_TRUE(boundKeys.contains(key))
                    << model.Model << " " << key.first << " " << key.second << ": P" << parameter.first << " digit "
                    << parameter.second << " is bound nowhere";
            }
        }
    });
}

// Every control the pages give a parameter sits in a frame with a binding table, so that the round trip
// above takes it: a window that fills and reports such a control by its own code, outside any table, fails.
TEST_P(ModelConformanceTest, NoPageControlIsBoundOutsideATable)
{
    const TConformanceRow model = GetParam();
    std::set<QString> names;
    for (const auto& [key, parameter] : ControlParameters())
        names.insert(QString::fromStdString(key.second));
    ASSERT_FALSE(names.empty()) << "no control list at " << LEVRA_CONTROL_PARAMETERS_FILE;
    RunPrgWindow<THARTVtlGenericPrgWForm>(Device, [&](THARTVtlGenericPrgWForm& window) {
        for (QWidget* control : window.findChildren<QWidget*>()) {
            if (!names.contains(control->objectName()))
                continue;
            // A parameter row of the K700 window's own model binds itself to its parameter.
            if (auto* row = qobject_cast<TMyBaseControlWithPHForDTM*>(control); row && row->GetParameterItem())
                continue;
            bool inATable = false;
            for (QWidget* w = control->parentWidget(); w && !inATable; w = w->parentWidget())
                inATable = dynamic_cast<IFrameBindingTable*>(w) != nullptr;
            EXPECT_TRUE(inATable) << model.Model << " " << control->objectName().toStdString()
                                  << " shows a parameter outside any binding table";
        }
    });
}

// At the window's size the Parameters page shows every parameter's name beside its value and unit: the
// name column keeps its 150 pixels, a name longer than that is cut and read whole in its row's tooltip; the
// values, units and states read whole, a long state reached by scrolling the list sideways.
TEST_P(ModelConformanceTest, TheParametersPageShowsEveryNameBesideItsValueAtTheWindowsSize)
{
    const TConformanceRow model = GetParam();
    RunPrgWindow<THARTVtlGenericPrgWForm>(Device, [&](THARTVtlGenericPrgWForm& window) {
        auto* pages = window.findChild<QTreeWidget*>(QStringLiteral("DevicePrgTreeView"));
        ASSERT_NE(pages, nullptr);
        // The page is one of the advanced ones.
        window.SetBasicAdvancedMode(false);
        QCoreApplication::processEvents();
        const QList<QTreeWidgetItem*> page
            = pages->findItems(QStringLiteral("Parameters"), Qt::MatchExactly | Qt::MatchRecursive);
        if (page.isEmpty())
            GTEST_SKIP() << model.Model << " has no Parameters page";
        pages->setCurrentItem(page.front());
        QCoreApplication::processEvents();
        QTreeWidget* list = nullptr;
        for (auto* tree : window.findChildren<QTreeWidget*>())
            if (tree != pages && tree->isVisible() && tree->columnCount() == ParameterTreeColumns::Count)
                list = tree;
        ASSERT_NE(list, nullptr) << model.Model << ": the Parameters page shows no parameter list";
        const QList<QTreeWidgetItem*> rows = ParameterTreeRows(list);
        ASSERT_FALSE(rows.isEmpty()) << model.Model;
        const QList<int> whole
            = { ParameterTreeColumns::Value, ParameterTreeColumns::Unit, ParameterTreeColumns::Status };
        const QHeaderView* header = list->header();
        const auto expectNamesBesideValues = [&](const QString& When) {
            SCOPED_TRACE(When.toStdString());
            ExpectTreeCellsWhole(*list, whole, When);
            EXPECT_EQ(header->sectionSize(ParameterTreeColumns::Caption), 150);
            EXPECT_EQ(list->horizontalScrollBar()->value(), 0);
            for (const int column : { ParameterTreeColumns::Value, ParameterTreeColumns::Unit })
                EXPECT_LE(
                    header->sectionViewportPosition(column) + header->sectionSize(column), list->viewport()->width())
                    << "column " << column << " is out of view beside the names";
            for (const QTreeWidgetItem* row : rows)
                EXPECT_EQ(row->toolTip(ParameterTreeColumns::Caption), row->text(ParameterTreeColumns::Caption));
        };
        expectNamesBesideValues(QString::fromLatin1(model.Model));
        SaveShotIfAsked(&window, QString::fromLatin1(model.Model) + QStringLiteral("-parameters"));
        // The longest name beside the longest state the window gives a row (a refused value of a failed
        // session the device then dropped).
        const auto longest = std::max_element(rows.begin(), rows.end(), [](const auto* A, const auto* B) {
            return A->text(ParameterTreeColumns::Caption).size() < B->text(ParameterTreeColumns::Caption).size();
        });
        auto* frame = window.findChild<TParameters_Frame*>();
        ASSERT_NE(frame, nullptr);
        frame->UpdateParameterItemATError(ParameterRowNumber((*longest)->text(ParameterTreeColumns::Key)),
            WriteOutcomeText(TWriteOutcome::NotKept, QStringLiteral("PARAMETER TOO LARGE!")));
        // The state's column grows, and then the scroll bar shows.
        for (int turn = 0; turn < 2; ++turn)
            QCoreApplication::processEvents();
        expectNamesBesideValues(QString::fromLatin1(model.Model) + QStringLiteral(" beside a long state"));
        SaveShotIfAsked(&window, QString::fromLatin1(model.Model) + QStringLiteral("-parameters-long-state"));
        list->horizontalScrollBar()->setValue(list->horizontalScrollBar()->maximum());
        SaveShotIfAsked(&window, QString::fromLatin1(model.Model) + QStringLiteral("-parameters-scrolled"));
    });
}

// The first window after detection shows every parameter its read took as the device gave it: the value the
// device holds, no changed mark, not bold, nothing ticked for Send. Nothing but a reply fills the rows and
// the pages, so no page's fill may count as an edit of a parameter it shows (the measurement
// configuration's unit, shown again when the density fills in, among them).
TEST_P(ModelConformanceTest, TheFirstWindowShowsTheReadParametersAsTheDeviceGaveThem)
{
    const TConformanceRow model = GetParam();
    RunPrgWindow<THARTVtlGenericPrgWForm>(Device, [&](THARTVtlGenericPrgWForm& window) {
        const TParameterItems* items = Device->DeviceParameterHolder()->GetParameters();
        auto* frame = window.ParametersFrame();
        ASSERT_NE(frame, nullptr);
        int read = 0;
        for (int p = 0; p < VtlParamCount; ++p) {
            const TParameterItem* item = items->GetItemByPID(p);
            const QTreeWidgetItem* row = frame->RowOf(p);
            const auto group = item ? item->GetParamGroup() : TParamItemBesorolasType::pt_NotDefined;
            if (!row || !item->GetUsed()
                || (group != TParamItemBesorolasType::pt_Normal && group != TParamItemBesorolasType::pt_Info))
                continue;
            ++read;
            SCOPED_TRACE(RowName(model) + " P" + std::to_string(p));
            EXPECT_FLOAT_EQ(item->GetValue(), static_cast<float>(Sim->Maker.Params[p].Value));
            EXPECT_TRUE(TParameterTransfer::HoldsDeviceValue(*item));
            EXPECT_FALSE(item->GetChecked());
            EXPECT_EQ(row->text(ParameterTreeColumns::Changed).toStdString(), "");
            // The read's own status: "OK!", or the mark of a value outside the parameter's limits (the
            // profile's P19 is no polling address of a DR600), which alone makes the row bold.
            const QString status = row->text(ParameterTreeColumns::Status);
            const bool outside
                = status == TParameterTransfer::TooHighText() || status == TParameterTransfer::TooLowText();
            EXPECT_TRUE(status == QLatin1String("OK!") || outside) << status.toStdString();
            EXPECT_EQ(row->font(ParameterTreeColumns::Caption).bold(), outside);
        }
        EXPECT_GT(read, 10);
        EXPECT_FALSE(window.findChild<QPushButton*>(QStringLiteral("MentesGomb"))->isEnabled());
    });
}

namespace {

// Every change of a wait dialog's bar while it runs: the bar's value and maximum and the requests sent.
class TProgressWatch : public QObject {
public:
    struct TStep {
        int Value;
        int Maximum;
        qsizetype Requests;
    };
    explicit TProgressWatch(std::function<qsizetype()> Requests)
        : FRequests(std::move(Requests))
    {
    }
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<TDeviceHozzaferesForm*>(Watched))
                for (QProgressBar* bar : dialog->findChildren<QProgressBar*>())
                    if (!FWatched.contains(bar)) {
                        FWatched << bar;
                        connect(bar, &QProgressBar::valueChanged, this, [this, bar](int Value) {
                            Steps.append({ Value, bar->maximum(), FRequests() });
                        });
                    }
        return false;
    }
    QList<TStep> Steps;

private:
    std::function<qsizetype()> FRequests;
    QList<QProgressBar*> FWatched;
};

} // namespace

// The read the programming window runs when it is shown moves its wait dialog's bar with the requests
// sent: the bar's maximum is known from the start (the marked parameters counted), and at each request the
// bar stands where the requests done stand among all of them (at a slow line the user watches it).
TEST_P(ModelConformanceTest, TheFirstReadsProgressMovesWithTheWorkDone)
{
    const TConformanceRow model = GetParam();
    TProgressWatch watch([&] { return Server.Requests().size(); });
    qApp->installEventFilter(&watch);
    Server.ClearTranscript();
    qsizetype total = 0;
    RunPrgWindow<THARTVtlGenericPrgWForm>(Device, [&](THARTVtlGenericPrgWForm&) { total = Server.Requests().size(); });
    qApp->removeEventFilter(&watch);
    ASSERT_GT(total, 10) << model.Model;
    ASSERT_FALSE(watch.Steps.isEmpty()) << model.Model;
    const int maximum = watch.Steps.first().Maximum;
    int last = 0;
    for (const TProgressWatch::TStep& step : watch.Steps) {
        EXPECT_EQ(step.Maximum, maximum) << model.Model << " at request " << step.Requests;
        EXPECT_GE(step.Value, last) << model.Model;
        EXPECT_LE(step.Value, step.Maximum) << model.Model;
        const double shown = double(step.Value) / std::max(step.Maximum, 1);
        const double done = double(step.Requests) / double(total);
        EXPECT_NEAR(shown, done, 0.2) << model.Model << ": " << step.Value << "/" << step.Maximum << " at request "
                                      << step.Requests << " of " << total;
        last = step.Value;
    }
}

// Every message field of the window (the identity page's and the device tab's) shows a whole message of
// 32 characters at the window's size: with the cursor at its end, the first character is still in view.
TEST_P(ModelConformanceTest, TheIdentityPageShowsAWholeMessage)
{
    const TConformanceRow model = GetParam();
    RunPrgWindow<THARTVtlGenericPrgWForm>(Device, [&](THARTVtlGenericPrgWForm& window) {
        const QString text = QStringLiteral("LEVEL TRANSMITTER TANK 7 SOUTH 2");
        ASSERT_EQ(text.size(), 32);
        const QList<QLineEdit*> fields = window.findChildren<QLineEdit*>(QStringLiteral("MessageEdit"));
        ASSERT_FALSE(fields.isEmpty()) << model.Model;
        for (QLineEdit* field : fields) {
            // The field's page is brought to the front, as the user sees it.
            for (QWidget* page = field; page && page != &window; page = page->parentWidget())
                if (auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget()))
                    stack->setCurrentWidget(page);
            field->setText(text);
            QCoreApplication::processEvents();
            SaveShotIfAsked(&window,
                QString::fromLatin1(model.Model) + QStringLiteral("-message-") + field->parentWidget()->objectName());
            field->setCursorPosition(0);
            field->setCursorPosition(static_cast<int>(text.size()));
            EXPECT_EQ(field->cursorPositionAt(QPoint(2, field->height() / 2)), 0)
                << model.Model << ": the message is cut in a field " << field->width() << " wide";
            // Nothing beside it covers it, and it lies inside its page.
            EXPECT_TRUE(field->parentWidget()->rect().contains(field->geometry())) << model.Model;
            for (QWidget* sibling : field->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (sibling != field && sibling->isVisible() && !sibling->isWindow()) {
                    EXPECT_FALSE(sibling->geometry().intersects(field->geometry()))
                        << model.Model << ": " << sibling->objectName().toStdString() << " covers the message";
                }
            }
        }
    });
}

// A model package the program registers is covered here: its row in this suite on hartsim's profile of the
// model (named after the model code in lower case), which serves each of the package's types, so a new
// package cannot go without the suite or the simulator. This is the one place that ties a package to its
// profile; hartsim takes the types from the package's identity.
TEST(ModelConformanceRows, EveryModelPackageHasItsRow)
{
    for (const TModelDescriptor* descriptor : ModelDescriptors()) {
        const QString model = descriptor->Model();
        const QString profile = model.toLower();
        const auto row
            = std::find_if(std::begin(ConformanceRows), std::end(ConformanceRows), [&](const TConformanceRow& Row) {
                  return model == QLatin1String(Row.Model) && profile == QLatin1String(Row.Profile);
              });
        if (row == std::end(ConformanceRows)) {
            ADD_FAILURE() << model.toStdString() << " has no row in the conformance suite on the profile "
                          << profile.toStdString();
            continue;
        }
        for (uint16_t type : descriptor->Identity.DeviceTypes) {
            hartsim::SimDevice device;
            QString error;
            EXPECT_TRUE(hartsim::ConfigureSimModel(device, profile, type, error))
                << model.toStdString() << ": hartsim has no profile " << row->Profile << " for type " << type << ": "
                << error.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Models, ModelConformanceTest, ::testing::ValuesIn(ConformanceRows),
    [](const ::testing::TestParamInfo<TConformanceRow>& Info) { return RowName(Info.param); });

} // namespace
