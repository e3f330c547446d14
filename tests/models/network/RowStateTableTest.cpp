// Every view of the programming window shows a row in the state it is in, on all seven models against
// hartsim's device files, the window opened twice in one run of the program from the node list. The first
// window reads everything; the device's value changes; the second window's read fails, and the row under
// test is in one of seven states:
// - the device's value: this window's read gave it (the read fails at another row);
// - an edit: the user typed it on its page in this window;
// - refused: the device refused its read ("INVALID SELECTION!"), and the reads of the rows its captions
//   come from;
// - silent: the device did not answer its read, and the user answered Cancel to the error question;
// - cancelled: the user cancelled the read while it waited for the row;
// - never asked: a row the list shows at the user's level whose group no read asks for;
// - taken from an earlier window: the read ended at its first request, so the row holds only what the first
//   window read;
// - beside a part given: the device refused the read of a coded parameter, the user picked one part of it on
//   its page (which sends nothing until every part is given), typed the row and sent it;
// - write refused: the user typed the row and the device refused its write.
// The views: the list's cell, status and changed mark; every page control found from the window (and every
// unit caption and picture computed from rows); the list's edit dialog; the window's Save to file; Send (the
// bytes on the line, hartsim's values after it); and, once the window is closed, the node list's Save. A row no
// read of this window gave shows no value anywhere, says why, is neither saved nor sent; after a Send only what
// the device took shows its mark, the rest keeps its state and closing asks about it; the node list's Save reads
// the device again.

#include "ControlParameterList.h"
#include "ModelNodeWindowFixture.h"
#include "UserTyping.h"
#include "support/HartEngineReplies.h"
#include "support/NetworkWorkWitness.h"
#include "support/SimFaults.h"

#include "controls/ComposedRowParts.h"
#include "controls/MyPHControlsForDTM.h"
#include "controls/TMyBaseSpinEdit.h"
#include "controls/TMyPHCheckBoxCustom.h"
#include "devicewindows/ParameterTreeRows.h"
#include "devicewindows/TDev_HartGeneric.h"
#include "devicewindows/TDeviceHozzaferesForm.h"
#include "devicewindows/THARTVtlGenericPrgWForm.h"
#include "devicewindows/TParameterEditForm.h"
#include "devicewindows/TParameters_Frame.h"
#include "devicewindows/TUserFigyKritikusParamChangeForm.h"
#include "devicewindows/rules/FrameBindings.h"
#include "devicewindows/rules/ParameterEditorRules.h"
#include "devicewindows/rules/ParameterRows.h"
#include "devicewindows/rules/UserSecurityLevels.h"
#include "hart/TParameterTransfer.h"
#include "models/k700/rules/K700PrgWindowRules.h"
#include "params/TBaseParamItem.h"
#include "params/TParameterHolder.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "platform/FormatSettings.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

// A caption or picture the window computes from rows: it shows what it showed after the first window's
// whole read while every row it comes from is read, and nothing otherwise.
struct TCaption {
    const char* Label; // a label's objectName
    std::vector<int> From; // the rows it is made from (numbers from 256 on: the window's own rows)
    // The unit of a length (or of the pressure the HZ800's outputs are given in): while shown, the engineering
    // unit the application page shows.
    bool EngineeringUnit = false;
};

// A part of a coded parameter as the user picks it on its page: a line of a combo box.
struct TCodedPart {
    int P = -1; // the coded parameter, whose read the device refuses
    const char* Control = nullptr; // the combo box's objectName
    const char* Line = nullptr;
};

struct TModelRow {
    const char* Name;
    const char* File; // hartsim's device file
    int P; // the row under test: a setting shown on a Basic page
    double Base; // the device holds Base + 0.25 for the first window, + 0.5 for the second, + 0.75 after it
    // What the device holds in P00 (-1: its file's): centimetres, a length unit no page shows by itself.
    double P00 = -1;
    int Later; // a row read after P and every caption's rows: the second read fails there when P is read
    int SentAs = -1; // the row Send writes P's value to, where the window sends it as another (-1: P itself)
    int NeverAsked = -1; // a row the list shows at NeverAskedLevel and no read asks for; -1: the model has none
    uint8_t NeverAskedLevel = 17;
    double NeverAskedValue = 0; // what the device holds in it
    bool PageReads = false; // the window reads the table by pages of ten rows (command 144), not by rows (131)
    std::vector<TCaption> Captions = {};
    // Labels named as captions or pictures that show no row, and why.
    std::vector<std::pair<const char*, const char*>> Fixed = {};
    // A part that leaves its parameter short of others the page asks for.
    TCodedPart Part = {};
};

void PrintTo(const TModelRow& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

constexpr const char* StaticUnit = "a unit of its own, the same whatever the device holds";
constexpr const char* StaticPicture = "a drawing of the page, the same whatever the device holds";
constexpr const char* FieldCaption = "the caption of the unit's field";

// The captions of the maker's echo models' pages (the DR600 and DJ600 share them).
const std::vector<TCaption> Dx600Captions = {
    { "P4UnitLabel", { 0 }, true },
    { "P5UnitLabel", { 0 }, true },
    { "P6UnitLabel", { 0 }, true },
    { "Unit4mALabel", { 0, 1, 2 }, true },
    { "Unit20mALabel", { 0, 1, 2 }, true },
    { "RelayFunctionImage", { 13 } },
    { "LevelElevationRateUnitLabel", { 0, 2 } },
    { "LevelDescentRateUnitLabel", { 0, 2 } },
    { "DistanceObject1UnitLabel", { 0 }, true },
    { "DistanceObject2UnitLabel", { 0 }, true },
    { "SoundVelocityUnitLabel", { 0 } },
    { "SpecificGravityUnitLabel", { 0 } },
    { "TartalyAlak_P41_UnitLabel", { 0 }, true },
    { "TartalyAlak_P42_UnitLabel", { 0 }, true },
    { "TartalyAlak_P43_UnitLabel", { 0 }, true },
    { "TartalyAlak_P44_UnitLabel", { 0 }, true },
    { "TartalyAlak_P45_UnitLabel", { 0 }, true },
    { "TankShapeImage", { 40 } },
    { "P46UnitLabel", { 0 }, true },
    { "FlowStructureImage", { 40 } },
};
const std::vector<std::pair<const char*, const char*>> Dx600Fixed = {
    { "MeasurementUnitLabel", FieldCaption },
    { "MeasureConfigDiagramImage", StaticPicture },
    { "FixOutputCurrentUnitLabel", StaticUnit },
};

const std::vector<TCaption> TankCaptions = {
    { "TartalyAlak_P41_UnitLabel", { 0 }, true },
    { "TartalyAlak_P42_UnitLabel", { 0 }, true },
    { "TartalyAlak_P43_UnitLabel", { 0 }, true },
    { "TartalyAlak_P44_UnitLabel", { 0 }, true },
    { "TartalyAlak_P45_UnitLabel", { 0 }, true },
    { "TankShapeImage", { 40 } },
};

std::vector<TCaption> Joined(std::vector<TCaption> A, const std::vector<TCaption>& B)
{
    A.insert(A.end(), B.begin(), B.end());
    return A;
}

const TModelRow ModelRows[] = {
    { .Name = "DR600",
        .File = "dr600.json",
        .P = 11,
        .Base = 5,
        .P00 = 10,
        .Later = 20,
        .NeverAsked = 21,
        .NeverAskedLevel = UserSecurityLevels::SuperUser,
        .NeverAskedValue = 21,
        .Captions = Dx600Captions,
        .Fixed = Dx600Fixed,
        .Part = { 1, "BargraphMode_Combobox", "Current output" } },
    { .Name = "DJ600",
        .File = "dj600.json",
        .P = 11,
        .Base = 3,
        .P00 = 10,
        .Later = 20,
        .NeverAsked = 21,
        .NeverAskedLevel = UserSecurityLevels::SuperUser,
        .NeverAskedValue = 21,
        .Captions = Dx600Captions,
        .Fixed = Dx600Fixed,
        .Part = { 2, "TemperatureMod_Combobox", "Fahrenheit" } },
    { .Name = "K400",
        .File = "k400.json",
        .P = 11,
        .Base = 18,
        .P00 = 10,
        .Later = 20,
        .NeverAsked = 9,
        .NeverAskedLevel = UserSecurityLevels::SuperUser,
        .NeverAskedValue = 3,
        .Captions = Joined({ { "P4UnitLabel", { 0 }, true }, { "P5UnitLabel", { 0 }, true },
                               { "Unit4mALabel", { 0, 1, 2 }, true }, { "Unit20mALabel", { 0, 1, 2 }, true },
                               { "ElevationRateUnitLabel", { 0, 2 } }, { "DescentRateUnitLabel", { 0, 2 } } },
            TankCaptions),
        .Fixed = { { "MeasureConfigDiagramImage", StaticPicture }, { "FixOutputCurrentUnitLabel", StaticUnit },
            { "DampingUnitLabel", StaticUnit }, { "ThresholdUnitLabel", StaticUnit },
            { "EchoLossDelayTimeUnitLabel", StaticUnit } },
        .Part = { 12, "ErrorIndication_Combobox", "22mA" } },
    { .Name = "FL900",
        .File = "fl900.json",
        .P = 11,
        .Base = 10,
        .P00 = 10,
        .Later = 20,
        .Captions
        = Joined({ { "P4UnitLabel", { 0 }, true }, { "P5UnitLabel", { 0 }, true }, { "Unit4mALabel", { 0, 1 }, true },
                     { "Unit20mALabel", { 0, 1 }, true }, { "SpecificGravityUnitLabel", { 0 } } },
            TankCaptions),
        .Fixed = { { "MeasurementUnitLabel", FieldCaption }, { "FixOutputCurrentUnitLabel", StaticUnit },
            { "DampingUnitLabel", StaticUnit } },
        .Part = { 12, "ErrorIndication_Combobox", "22mA" } },
    { .Name = "HZ800",
        .File = "hz800.json",
        .P = 1,
        .Base = 1000,
        // Not the sensor's range (P20 to P23): without it Send writes no assignment.
        .Later = 24,
        .SentAs = 3,
        .NeverAsked = 9,
        .NeverAskedValue = 12.5,
        .Captions = { { "Unit4mALabel", { 10 }, true }, { "Unit20mALabel", { 10 }, true } },
        // P10's temperature-compensation part, given on the temperature page while the other parts wait.
        .Part = { 10, "TempCompModeComboBox", "On" } },
    { .Name = "GOB900",
        .File = "gob900.json",
        .P = 4,
        .Base = 3,
        .P00 = 10,
        .Later = 20,
        .Captions = { { "LevelOffsetUnitLabel", { 0, 1 }, true }, { "Unit4mALabel", { 0, 1 }, true },
            { "Unit20mALabel", { 0, 1 }, true } },
        .Fixed = { { "MeasurementUnitLabel", FieldCaption }, { "FixOutputCurrentUnitLabel", StaticUnit },
            { "DampingTimeUnitLabel", StaticUnit } },
        .Part = { 12, "ErrorIndication_Combobox", "22mA" } },
    { .Name = "K700",
        .File = "k700.json",
        .P = 11,
        .Base = 5,
        .Later = 20,
        .NeverAsked = 53,
        .NeverAskedLevel = UserSecurityLevels::ServiceUser,
        .NeverAskedValue = 1.25,
        .PageReads = true,
        // The flume of the flow page is the window's own row (340), which no read gives.
        .Captions
        = { { "TartalyAlakzatImage", { 40 } }, { "RelayDiagramImage", { 13 } }, { "ParshaFlumeImage", { 340 } } },
        .Fixed = { { "MeasureConfigDiagramImage", StaticPicture } },
        .Part = { 0, "CalculationSystemComboBox", "Imperial (US)" } },
};

enum class TRowState {
    DeviceValue,
    Edit,
    Refused,
    Silent,
    Cancelled,
    NeverAsked,
    TakenFromEarlier,
    BesidePartGiven,
    WriteRefused
};

struct TRowStateName {
    TRowState State;
    const char* Name;
};
const TRowStateName RowStates[] = {
    { TRowState::DeviceValue, "DeviceValue" },
    { TRowState::Edit, "Edit" },
    { TRowState::Refused, "Refused" },
    { TRowState::Silent, "Silent" },
    { TRowState::Cancelled, "Cancelled" },
    { TRowState::NeverAsked, "NeverAsked" },
    { TRowState::TakenFromEarlier, "TakenFromEarlier" },
    { TRowState::BesidePartGiven, "BesidePartGiven" },
    { TRowState::WriteRefused, "WriteRefused" },
};

void PrintTo(const TRowStateName& State, std::ostream* Out)
{
    *Out << State.Name;
}

// A control of a Basic page and the row it shows.
struct TPageControl {
    QWidget* Control = nullptr;
    int P = -1;
    QLabel* Unit = nullptr; // the unit part of a parameter row of the K700 window
};

// The value a control shows, as the user reads it; none while it shows no value.
std::optional<QString> Shown(const QWidget* Control)
{
    if (const auto* row = qobject_cast<const TMyPHSpinEditForDTMCustom*>(Control))
        return Shown(row->GetValueSpinEdit());
    if (const auto* row = qobject_cast<const TMyPHComboBoxForDTMCustom*>(Control))
        return Shown(row->GetValueComboBox());
    if (const auto* combo = qobject_cast<const QComboBox*>(Control))
        return combo->currentIndex() < 0 ? std::nullopt : std::optional<QString>(combo->currentText());
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(Control))
        return spin->text().trimmed().isEmpty() ? std::nullopt : std::optional<QString>(spin->text());
    if (const auto* box = qobject_cast<const QCheckBox*>(Control))
        return box->checkState() == Qt::PartiallyChecked
            ? std::nullopt
            : std::optional<QString>(QString::fromLatin1(box->isChecked() ? "checked" : "not checked"));
    if (const auto* line = qobject_cast<const QLineEdit*>(Control))
        return line->text().trimmed().isEmpty() ? std::nullopt : std::optional<QString>(line->text());
    return std::nullopt;
}

// The number a text shows first, in the program's number format or the user's (a Qt spin box's), or with the
// thousands the lists group in the program's format ("1,001.250", which a user's locale may read otherwise);
// NaN for none.
double NumberIn(const QString& Text)
{
    const TFormatSettings& format = DefaultFormatSettings();
    const QString first = Text.trimmed().section(u' ', 0, 0);
    bool ok = false;
    double value = QString(first).replace(format.DecimalSeparator, u'.').toDouble(&ok);
    if (!ok)
        value = QLocale().toDouble(first, &ok);
    if (!ok && format.ThousandSeparator != format.DecimalSeparator)
        value = QString(first).remove(format.ThousandSeparator).replace(format.DecimalSeparator, u'.').toDouble(&ok);
    return ok ? value : std::nan("");
}

// The state icon a parameter row of the K700 window shows (valid, changed, empty...); none for another control.
std::optional<TMyImageIndexType> StateIconOf(const QWidget* Control)
{
    const auto* row = qobject_cast<const TMyBaseControlWithPHForDTM*>(Control);
    if (!row || !row->GetStateImageList())
        return std::nullopt;
    const QImage shown = row->GetStateImage()->GetPicture().toImage();
    for (const TMyImageIndexType state : { TMyImageIndexType::tmi_Empty, TMyImageIndexType::tmi_Valid,
             TMyImageIndexType::tmi_NotValid, TMyImageIndexType::tmi_Changed, TMyImageIndexType::tmi_Insecure }) {
        QPixmap icon;
        if (row->GetStateImageList()->GetIcon(state, icon) && icon.toImage() == shown)
            return state;
    }
    return std::nullopt;
}

QString LabelShows(const QLabel* Label)
{
    return Label->text() + (Label->pixmap().isNull() ? QString() : QStringLiteral("[picture]"));
}

class RowStateTableTest : public ModelNodeWindowTest,
                          public ::testing::WithParamInterface<std::tuple<TModelRow, TRowStateName>> {
protected:
    void SetUp() override
    {
        if (State() == TRowState::NeverAsked && Model().NeverAsked < 0)
            GTEST_SKIP() << Model().Name << " lists no row outside the groups a read asks for";
        if (State() == TRowState::BesidePartGiven && Model().Part.P < 0)
            GTEST_SKIP() << Model().Name << " has no part a page gives alone";
        ASSERT_NO_FATAL_FAILURE(SetUpModelDevice(QLatin1String(Model().File)));
    }

    const TModelRow& Model() const { return std::get<0>(GetParam()); }
    TRowState State() const { return std::get<1>(GetParam()).State; }
    // The row whose views are checked.
    int Row() const { return State() == TRowState::NeverAsked ? Model().NeverAsked : Model().P; }

    TDev_HartGeneric* DeviceObject() const
    {
        return dynamic_cast<TDev_HartGeneric*>(Node->GetHartNetwork()->GetDevice_(0));
    }
    TParameterItem* Item(int P) const
    {
        return DeviceObject()->DeviceParameterHolder()->GetParameters()->GetItemByPID(P);
    }
    // The parameter writes (command 132) in the line's transcript.
    int Writes() const { return static_cast<int>(RequestDataOf(Sim.Requests(), 132).size()); }
    double& Held(int P) { return Device().Maker.Params[static_cast<size_t>(P)].Value; }

    // Where a row comes in the read's order: its page, where the window reads pages; a row of the window's own
    // model comes after every row of the device's table.
    int ReadOrder(int P) const
    {
        if (P >= 256)
            return std::numeric_limits<int>::max();
        return Model().PageReads ? P / 10 : P;
    }
    // Whether the rows the window's read asks for include P: a used row of the setting or information groups.
    bool Asked(int P) const
    {
        const TParameterItem* item = Item(P);
        return item && item->GetUsed()
            && (item->GetParamGroup() == TParamItemBesorolasType::pt_Normal
                || item->GetParamGroup() == TParamItemBesorolasType::pt_Info);
    }
    // The rows whose reads the device refuses in the Refused state: P and every row a caption is made from.
    std::set<int> RefusedRows() const
    {
        std::set<int> rows { Model().P };
        for (const TCaption& c : Model().Captions)
            for (const int p : c.From)
                if (p < 256)
                    rows.insert(p);
        return rows;
    }
    // Whether the second window's read gave row P no value. A row of the window's own model (256 and above)
    // has none, unless it shows a device row: the K700 flow page's method, P41 and P42 show P40 to P42.
    bool NotGiven(int P) const
    {
        for (const TK700FlowPageRow& shown : K700FlowPageRows())
            if (shown.Row == P)
                P = shown.Source;
        if (P >= 256 || !Asked(P))
            return true;
        switch (State()) {
        case TRowState::DeviceValue:
        case TRowState::Edit:
        case TRowState::NeverAsked:
        case TRowState::WriteRefused:
            return ReadOrder(P) == ReadOrder(Model().Later);
        case TRowState::BesidePartGiven:
            return ReadOrder(P) == ReadOrder(Model().Later) || ReadOrder(P) == ReadOrder(Model().Part.P);
        case TRowState::Refused:
            for (const int refused : RefusedRows())
                if (ReadOrder(P) == ReadOrder(refused))
                    return true;
            return false;
        case TRowState::Silent:
        case TRowState::Cancelled:
            return ReadOrder(P) >= ReadOrder(Model().P);
        case TRowState::TakenFromEarlier:
            return true;
        }
        return true;
    }
    // Why the row under test holds no value (empty: the failure's own text, whatever it is).
    QString Reason() const
    {
        switch (State()) {
        case TRowState::Refused:
            return QStringLiteral("INVALID SELECTION!");
        case TRowState::Silent:
            return QString();
        default:
            return TParameterTransfer::NotReadText();
        }
    }

    // The device's answers to the reads of P's row: refused, or none at all (every read for P < 0).
    void FailReadsOf(int P, bool Silent)
    {
        hartsim::SimFault fault;
        fault.FaultKind = Silent ? hartsim::SimFault::Silence : hartsim::SimFault::ResponseCode;
        fault.Value = Silent ? 0 : 2;
        fault.Count = -1;
        fault.Command = Model().PageReads ? 144 : 131;
        if (P >= 0)
            fault.DataPrefix = Model().PageReads ? QByteArray(1, '\0') + char(P / 10) : QByteArray(1, char(P));
        Device().AddFault(fault);
        if (P < 0 && Model().PageReads) {
            fault.Command = 131;
            Device().AddFault(fault);
        }
    }
    bool RowAsked(int P) const
    {
        const QByteArray prefix = Model().PageReads ? QByteArray(1, '\0') + char(P / 10) : QByteArray(1, char(P));
        for (const QByteArray& data : RequestDataOf(Sim.Requests(), Model().PageReads ? 144 : 131))
            if (data.startsWith(prefix))
                return true;
        return false;
    }
    // The second read's failure for the state.
    void FailSecondRead()
    {
        switch (State()) {
        case TRowState::DeviceValue:
        case TRowState::Edit:
        case TRowState::NeverAsked:
            FailReadsOf(Model().Later, false);
            break;
        case TRowState::BesidePartGiven:
            FailReadsOf(Model().Later, false);
            FailReadsOf(Model().Part.P, false);
            break;
        case TRowState::WriteRefused: {
            FailReadsOf(Model().Later, false);
            // "Passed parameter too large" for every write of the row.
            hartsim::SimFault fault;
            fault.FaultKind = hartsim::SimFault::ResponseCode;
            fault.Value = 3;
            fault.Count = -1;
            fault.Command = 132;
            fault.DataPrefix = QByteArray(1, char(Model().SentAs >= 0 ? Model().SentAs : Model().P));
            Device().AddFault(fault);
            break;
        }
        case TRowState::Refused:
            for (const int p : RefusedRows())
                FailReadsOf(p, false);
            break;
        case TRowState::Silent:
            FailReadsOf(Model().P, true);
            // The error question once the resends are used up: Cancel ends the read.
            Dialogs.Answers = { TModalResult::mrCancel, TModalResult::mrCancel, TModalResult::mrCancel };
            break;
        case TRowState::Cancelled:
            FailReadsOf(Model().P, true);
            // The user presses Cancel on the wait dialog as soon as the row's read is out, and confirms.
            Sim.OnTranscript = [this](const hartsim::SimTranscriptEntry& Entry) {
                if (Entry.EntryKind != hartsim::SimTranscriptEntry::Request || !RowAsked(Model().P))
                    return;
                Sim.OnTranscript = nullptr;
                QTimer::singleShot(0, Node, [this] {
                    auto* window = dynamic_cast<THARTGenericPrgWForm*>(QApplication::activeModalWidget());
                    ASSERT_NE(window, nullptr);
                    Dialogs.Answers = { TModalResult::mrYes };
                    window->WaitDialog()->findChild<QPushButton*>(QStringLiteral("CancelGomb"))->click();
                });
            };
            break;
        case TRowState::TakenFromEarlier:
            FailReadsOf(-1, true);
            Dialogs.Answers = { TModalResult::mrCancel, TModalResult::mrCancel, TModalResult::mrCancel };
            break;
        }
    }

    // Every value control of the Basic pages with the row it shows, found by walking the window's widgets:
    // the pages of the maker's family by their frames' control names, the K700's parameter rows by their items.
    static std::vector<TPageControl> PageControls(THARTVtlGenericPrgWForm& Window)
    {
        static const auto listed = ControlParameters();
        std::vector<TPageControl> out;
        QTabWidget* pages = Window.BasicModePageControl();
        for (int i = 0; pages && i < pages->count(); ++i) {
            QWidget* page = pages->widget(i);
            for (QWidget* w : page->findChildren<QWidget*>()) {
                if (!w->isVisibleTo(page))
                    continue;
                if (auto* row = qobject_cast<TMyBaseControlWithPHForDTM*>(w)) {
                    if (row->GetParameterItem())
                        out.push_back({ row, row->GetParameterItem()->GetParameterNumberID(), row->GetUnitLabel() });
                    continue;
                }
                if (auto* box = qobject_cast<TMyPHCheckBox*>(w)) {
                    if (box->GetParameterItem())
                        out.push_back({ box, box->GetParameterItem()->GetParameterNumberID() });
                    continue;
                }
                std::string frame;
                bool inner = false;
                for (QWidget* p = w->parentWidget(); p && p != page && !inner; p = p->parentWidget()) {
                    inner = qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QComboBox*>(p)
                        || qobject_cast<QAbstractItemView*>(p) || qobject_cast<TMyBaseControlWithPHForDTM*>(p);
                    if (frame.empty() && dynamic_cast<IFrameBindingTable*>(p))
                        frame = ClassOf(*p);
                }
                if (inner)
                    continue;
                if (const auto it = listed.find({ frame, w->objectName().toStdString() }); it != listed.end())
                    out.push_back({ w, it->second.first });
            }
        }
        return out;
    }

    // The labels of the Basic pages named as captions or pictures, by objectName.
    static std::map<QString, QLabel*> CaptionLabels(THARTVtlGenericPrgWForm& Window)
    {
        static const QRegularExpression named(QStringLiteral("^Unit.*Label$|UnitLabel$|Image$"));
        std::map<QString, QLabel*> out;
        QTabWidget* pages = Window.BasicModePageControl();
        for (int i = 0; pages && i < pages->count(); ++i)
            for (QLabel* label : pages->widget(i)->findChildren<QLabel*>())
                if (named.match(label->objectName()).hasMatch())
                    out[label->objectName()] = label;
        return out;
    }

    // The value the list's edit dialog offers for row P; none when it offers none or does not open.
    static std::optional<QString> EditDialogOffers(THARTVtlGenericPrgWForm& Window, int P)
    {
        TParameters_Frame* frame = Window.ParametersFrame();
        QTreeWidgetItem* row = frame->RowOf(P);
        if (!row)
            return std::nullopt;
        frame->List()->setCurrentItem(row);
        std::optional<QString> offered;
        auto* look = new QTimer(&Window);
        look->setInterval(5);
        QObject::connect(look, &QTimer::timeout, look, [&offered] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* critical = qobject_cast<TUserFigyKritikusParamChangeForm*>(modal)) {
                critical->findChild<QPushButton*>(QStringLiteral("YesGomb"))->click();
            } else if (auto* editor = qobject_cast<TParameterEditForm*>(modal)) {
                const QString text = editor->findChild<TMySpinEdit*>(QStringLiteral("ParameterValueEdit"))->text();
                if (!text.trimmed().isEmpty())
                    offered = text;
                editor->reject();
            }
        });
        look->start();
        frame->EditSelectedParameter();
        delete look;
        return offered;
    }

    // The window's "Save to file": the file's value of P (NaN when it holds none) and the message.
    std::pair<double, QString> SaveFromWindow(THARTVtlGenericPrgWForm& Window, const QString& Name)
    {
        const QString file = Dir.filePath(Name);
        Dialogs.FileAnswers = { file };
        Dialogs.Shown.clear();
        Window.findChild<QAction*>(QStringLiteral("Action_SaveSettingsToFile"))->trigger();
        return { AppSavedValue(file, Row()), Dialogs.Shown.isEmpty() ? QString() : Dialogs.Shown.last() };
    }

    static bool Names(const QString& Message, const TParameterItem& Item)
    {
        return Message.contains(
            QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(Item.GetNumStr()))));
    }

    // Runs Start (a click, a setting) and the work it sets going on the line to its end; MustStart: Start has to
    // set some going.
    void RunTheWindowsWork(const std::function<void()>& Start, bool MustStart)
    {
        TNetworkWorkWitness work(*Node->GetHartNetwork());
        const bool started = work.StartedWork(Start);
        ASSERT_TRUE(started || !MustStart) << "no work went on the line";
        ASSERT_TRUE(AppNodeSettled(Node, 30000));
        QCoreApplication::processEvents();
    }

    // The views of the second window, checked by the state of the row under test.
    void CheckSecondWindow(THARTVtlGenericPrgWForm& Window, const std::map<QString, QString>& FirstCaptions);

    // The combo box of the part picked (the value combo of a K700 row).
    QComboBox* PartCombo(THARTVtlGenericPrgWForm& Window) const
    {
        QWidget* control = Window.findChild<QWidget*>(QLatin1String(Model().Part.Control));
        if (auto* row = qobject_cast<TMyPHComboBoxForDTMCustom*>(control))
            return row->GetValueComboBox();
        return qobject_cast<QComboBox*>(control);
    }
    // Whether Text is the line of the part picked (a K700 or HZ800 list names its value after "=").
    bool IsPartLine(const QString& Text) const
    {
        const QString line = QLatin1String(Model().Part.Line);
        return Text == line || Text.startsWith(line + u'=');
    }
    static bool IsOrHolds(const QWidget* Control, const QWidget* Inner)
    {
        return Control == Inner || Control->isAncestorOf(Inner);
    }

    // After a Send of the typed row beside a part given: the row is the device's now, the part keeps the
    // user's line and no mark of the device's, and waits: Send cannot write it, the window's Save names it.
    void CheckPartLeftAfterSend(THARTVtlGenericPrgWForm& Window, QComboBox& Part, double Typed);
    // After a Send whose write of the typed row the device refused: the row is still the user's edit in every
    // view, Send offers it again, the window's Save writes it and names it as not sent.
    void CheckAfterRefusedWrite(THARTVtlGenericPrgWForm& Window, double Typed);
    // Every page control of the row shows Typed, with the state icon Icon where it has one.
    void ExpectPageControlsShow(THARTVtlGenericPrgWForm& Window, double Typed, TMyImageIndexType Icon, const char* Why);
    // The page controls of row P.
    std::vector<TPageControl> ControlsOf(THARTVtlGenericPrgWForm& Window, int P) const
    {
        std::vector<TPageControl> out;
        for (const TPageControl& c : PageControls(Window))
            if (c.P == P)
                out.push_back(c);
        return out;
    }
};

void RowStateTableTest::ExpectPageControlsShow(
    THARTVtlGenericPrgWForm& Window, double Typed, TMyImageIndexType Icon, const char* Why)
{
    for (const TPageControl& c : ControlsOf(Window, Row())) {
        SCOPED_TRACE(testing::Message() << "page control " << c.Control->objectName().toStdString());
        const std::optional<QString> shown = Shown(c.Control);
        ASSERT_TRUE(shown.has_value());
        EXPECT_NEAR(NumberIn(*shown), Typed, 1e-4) << shown->toStdString();
        if (const std::optional<TMyImageIndexType> icon = StateIconOf(c.Control)) {
            EXPECT_EQ(*icon, Icon) << Why;
        }
    }
}

void RowStateTableTest::CheckPartLeftAfterSend(THARTVtlGenericPrgWForm& Window, QComboBox& Part, double Typed)
{
    const TModelRow& m = Model();
    const TParameterItem* coded = Item(m.Part.P);
    ExpectPageControlsShow(Window, Typed, TMyImageIndexType::tmi_Valid, "the device took the row");
    EXPECT_TRUE(IsPartLine(Part.currentText())) << "the part picked is gone: " << Part.currentText().toStdString();
    for (const TPageControl& c : ControlsOf(Window, m.Part.P))
        if (IsOrHolds(c.Control, &Part))
            if (const std::optional<TMyImageIndexType> icon = StateIconOf(c.Control)) {
                EXPECT_EQ(*icon, TMyImageIndexType::tmi_Changed) << "the part the device never took shows its mark";
            }
    EXPECT_TRUE(coded->GetValueNotRead()) << "a part alone made a value of P" << m.Part.P;
    const QTreeWidgetItem* listed = Window.ParametersFrame()->RowOf(m.Part.P);
    ASSERT_NE(listed, nullptr);
    EXPECT_TRUE(listed->text(TParameters_Frame::ColValue).isEmpty())
        << listed->text(TParameters_Frame::ColValue).toStdString();
    // The window's Save: nothing of the parameter in the file, and the message names it.
    const QString file = Dir.filePath(QStringLiteral("part.par"));
    Dialogs.FileAnswers = { file };
    Dialogs.Shown.clear();
    Window.findChild<QAction*>(QStringLiteral("Action_SaveSettingsToFile"))->trigger();
    ASSERT_FALSE(Dialogs.Shown.isEmpty());
    EXPECT_TRUE(std::isnan(AppSavedValue(file, m.Part.P))) << "saved a value of P" << m.Part.P << " nobody gave whole";
    EXPECT_NEAR(AppSavedValue(file, Row()), Typed, 1e-4);
    EXPECT_TRUE(Names(Dialogs.Shown.last(), *coded)) << Dialogs.Shown.last().toStdString();
}

void RowStateTableTest::CheckAfterRefusedWrite(THARTVtlGenericPrgWForm& Window, double Typed)
{
    const TParameterItem* item = Item(Row());
    EXPECT_TRUE(TParameterTransfer::IsUnsentEdit(*item)) << "the refused write made the row the device's";
    const QTreeWidgetItem* listed = Window.ParametersFrame()->RowOf(Row());
    ASSERT_NE(listed, nullptr);
    EXPECT_NEAR(NumberIn(listed->text(TParameters_Frame::ColValue)), Typed, 1e-4);
    EXPECT_EQ(listed->text(TParameters_Frame::ColChanged), QStringLiteral("*"));
    const QString status = listed->text(TParameters_Frame::ColStatus);
    EXPECT_FALSE(status.isEmpty() || status == QStringLiteral("OK!")) << status.toStdString();
    ExpectPageControlsShow(Window, Typed, TMyImageIndexType::tmi_Changed, "a value the device refused shows its mark");
    EXPECT_TRUE(Window.findChild<QPushButton*>(QStringLiteral("MentesGomb"))->isEnabled());
    const auto [saved, message] = SaveFromWindow(Window, QStringLiteral("refused.par"));
    EXPECT_NEAR(saved, Typed, 1e-4);
    EXPECT_TRUE(message.contains(QStringLiteral("not sent to the device")) && Names(message, *item))
        << message.toStdString();
}

void RowStateTableTest::CheckSecondWindow(
    THARTVtlGenericPrgWForm& Window, const std::map<QString, QString>& FirstCaptions)
{
    const TModelRow& m = Model();
    const TRowState state = State();
    const int r = Row();
    const double device = m.Base + 0.5;
    const double typed = m.Base + 1.25;
    // The states in which the user types the row in this window.
    const bool edited
        = state == TRowState::Edit || state == TRowState::BesidePartGiven || state == TRowState::WriteRefused;
    Dialogs.Answers.clear();
    if (state == TRowState::NeverAsked) {
        ASSERT_NO_FATAL_FAILURE(RunTheWindowsWork([&] { Window.SetUserSecurityLevel(m.NeverAskedLevel); }, false));
    }
    const std::vector<TPageControl> controls = PageControls(Window);
    std::vector<const TPageControl*> own;
    for (const TPageControl& c : controls)
        if (c.P == r)
            own.push_back(&c);
    if (state != TRowState::NeverAsked) {
        ASSERT_FALSE(own.empty()) << "no Basic page control shows P" << r;
    }
    // Types Value over the first enabled control of the row and leaves it, as a user does.
    const auto type = [&](double Value) {
        QWidget* field = nullptr;
        for (const TPageControl* c : own)
            if (!field && c->Control->isEnabled())
                field = c->Control;
        ASSERT_NE(field, nullptr) << "no enabled control of P" << r;
        if (auto* row = qobject_cast<TMyPHSpinEditForDTMCustom*>(field))
            field = row->GetValueSpinEdit();
        TypeOver(field, TypedNumber(field, Value, 3));
        field->clearFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(TParameterTransfer::IsUnsentEdit(*Item(r))) << "the typed value is no edit of P" << r;
    };
    // The part of the coded parameter, picked as a user picks a line; the parameter stays short of parts.
    QComboBox* part = nullptr;
    if (state == TRowState::BesidePartGiven) {
        ASSERT_TRUE(Item(m.Part.P)->GetValueNotRead());
        part = PartCombo(Window);
        ASSERT_NE(part, nullptr) << m.Part.Control;
        ASSERT_TRUE(part->isEnabled()) << m.Part.Control;
        int line = -1;
        for (int i = 0; i < part->count() && line < 0; ++i)
            if (IsPartLine(part->itemText(i)))
                line = i;
        ASSERT_GE(line, 0) << m.Part.Control << " has no line " << m.Part.Line;
        part->setCurrentIndex(line);
        emit part->activated(line);
        QCoreApplication::processEvents();
        ASSERT_TRUE(Item(m.Part.P)->GetValueNotRead()) << "a part alone made a value of P" << m.Part.P;
        ASSERT_TRUE(IsPartLine(part->currentText())) << part->currentText().toStdString();
    }
    if (edited) {
        ASSERT_NO_FATAL_FAILURE(type(typed));
    }
    const TParameterItem* item = Item(r);
    ASSERT_NE(item, nullptr);
    const bool notRead = !edited && state != TRowState::DeviceValue;
    const QString reason = Reason();

    // The list: its cell, status and changed mark.
    const QTreeWidgetItem* row = Window.ParametersFrame()->RowOf(r);
    ASSERT_NE(row, nullptr) << "P" << r << " is not listed";
    const QString status = row->text(TParameters_Frame::ColStatus);
    {
        SCOPED_TRACE("the list");
        const QString cell = row->text(TParameters_Frame::ColValue);
        if (notRead) {
            EXPECT_TRUE(cell.isEmpty()) << "shows " << cell.toStdString() << " for a row no read of the window gave";
            if (reason.isEmpty()) {
                EXPECT_FALSE(status.isEmpty() || status == QStringLiteral("OK!")) << status.toStdString();
            } else {
                EXPECT_EQ(status.toStdString(), reason.toStdString());
            }
            EXPECT_TRUE(row->text(TParameters_Frame::ColChanged).isEmpty()) << "a mark taken over";
        } else {
            EXPECT_NEAR(NumberIn(cell), edited ? typed : device, 1e-4) << cell.toStdString();
            EXPECT_EQ(row->text(TParameters_Frame::ColChanged), edited ? QStringLiteral("*") : QString());
            if (edited) {
                EXPECT_NE(status.toStdString(), "OK!") << "the status of the device's value beside an edit";
            } else {
                EXPECT_TRUE(status.isEmpty() || status == QStringLiteral("OK!")) << status.toStdString();
            }
        }
    }

    // Every page control: the row's own as its state has it; every other control of a row the read did not
    // give shows no value.
    for (const TPageControl& c : controls) {
        SCOPED_TRACE(testing::Message() << "page control " << c.Control->objectName().toStdString() << " of P" << c.P);
        const std::optional<QString> shown = Shown(c.Control);
        const std::optional<TMyImageIndexType> icon = StateIconOf(c.Control);
        if (c.P == r && !notRead) {
            ASSERT_TRUE(shown.has_value()) << "shows no value";
            EXPECT_NEAR(NumberIn(*shown), edited ? typed : device, 1e-4) << shown->toStdString();
            if (qobject_cast<TMyBaseControlWithPHForDTM*>(c.Control)) {
                ASSERT_TRUE(icon.has_value()) << "shows no state icon of its list";
                EXPECT_EQ(*icon, edited ? TMyImageIndexType::tmi_Changed : TMyImageIndexType::tmi_Valid);
            }
            continue;
        }
        // The part picked shows the user's line (checked after the Send).
        if (part && IsOrHolds(c.Control, part))
            continue;
        if (!NotGiven(c.P))
            continue;
        EXPECT_FALSE(shown.has_value()) << "shows " << shown.value_or(QString()).toStdString()
                                        << ", which no read of this window gave";
        // No mark (valid, changed) taken over.
        if (icon) {
            EXPECT_EQ(*icon, TMyImageIndexType::tmi_Empty);
        }
        if (c.P == r) {
            EXPECT_EQ(c.Control->toolTip().toStdString(), status.toStdString());
        }
        // A unit made from a row not read.
        if (c.Unit && NotGiven(0)) {
            EXPECT_TRUE(c.Unit->text().isEmpty()) << "unit " << c.Unit->text().toStdString();
        }
    }

    // Captions and pictures made from rows.
    const std::map<QString, QLabel*> labels = CaptionLabels(Window);
    for (const auto& [name, label] : labels) {
        bool known = false;
        for (const TCaption& c : m.Captions)
            known = known || name == QLatin1String(c.Label);
        for (const auto& [fixed, why] : m.Fixed)
            known = known || name == QLatin1String(fixed);
        EXPECT_TRUE(known) << m.Name << ": " << name.toStdString() << " shows \"" << LabelShows(label).toStdString()
                           << "\" and is neither a caption made from rows nor one that shows none";
    }
    // (A caption lists every row it may be made from; with one of them refused alone, the mode may make it
    // from the others: the captions of rows not read are walked in the refused state.)
    for (const TCaption& c : state == TRowState::BesidePartGiven ? std::vector<TCaption>() : m.Captions) {
        SCOPED_TRACE(testing::Message() << "caption " << c.Label);
        const auto found = labels.find(QLatin1String(c.Label));
        ASSERT_NE(found, labels.end());
        bool given = true;
        for (const int p : c.From)
            given = given && !NotGiven(p);
        const QString shows = LabelShows(found->second);
        if (given) {
            EXPECT_EQ(shows.toStdString(), FirstCaptions.at(QLatin1String(c.Label)).toStdString());
            if (c.EngineeringUnit) {
                const auto* unit = Window.findChild<QComboBox*>(QStringLiteral("EngineeringUnits_ComboBox"));
                ASSERT_NE(unit, nullptr);
                EXPECT_EQ(shows.toStdString(), unit->currentText().toStdString()) << "not the device's unit";
            }
        } else {
            EXPECT_TRUE(shows.isEmpty()) << "shows \"" << shows.toStdString() << "\" made from a row not read";
        }
    }

    // The edit dialog's current value.
    {
        SCOPED_TRACE("the edit dialog");
        const std::optional<QString> offered = EditDialogOffers(Window, r);
        if (notRead) {
            EXPECT_FALSE(offered.has_value())
                << "offers " << offered.value_or(QString()).toStdString() << " as the current value of a row not read";
        } else {
            ASSERT_TRUE(offered.has_value());
            EXPECT_NEAR(NumberIn(*offered), edited ? typed : device, 1e-4) << offered->toStdString();
        }
    }

    // The window's Save to file: the row's value as the window holds it, an edit named as one; a row not read
    // left out and named with why.
    {
        SCOPED_TRACE("the window's Save");
        if (state == TRowState::NeverAsked)
            Window.findChild<QCheckBox*>(QStringLiteral("SaveAllParametersCheckBox"))->setChecked(true);
        const auto [saved, message] = SaveFromWindow(Window, QStringLiteral("window.par"));
        if (!notRead) {
            EXPECT_NEAR(saved, edited ? typed : device, 1e-4);
            EXPECT_EQ(Names(message, *item), edited)
                << (edited ? "the unsent edit it wrote is not named: " : "") << message.toStdString();
        } else {
            EXPECT_TRUE(std::isnan(saved)) << "saved " << saved << ", which no read of this window gave";
            // A dozen rows left out are named, more only counted: those the save was asked for (every listed row
            // with "Save all parameters" ticked) that the file does not hold, in their order.
            QList<const TParameterItem*> asked;
            TParameterItems* items = DeviceObject()->DeviceParameterHolder()->GetParameters();
            if (state == TRowState::NeverAsked) {
                for (const QTreeWidgetItem* listed : ParameterTreeRows(Window.ParametersFrame()->List()))
                    if (const TParameterItem* i
                        = items->GetItemByPID(ParameterRowNumber(listed->text(TParameters_Frame::ColKey))))
                        asked << i;
            } else {
                for (const TParameterItem* i : DeviceListRows(*items))
                    asked << i;
            }
            QList<const TParameterItem*> leftOut;
            for (const TParameterItem* i : asked)
                if (std::isnan(AppSavedValue(Dir.filePath(QStringLiteral("window.par")), i->GetParameterNumberID())))
                    leftOut << i;
            ASSERT_TRUE(leftOut.contains(item));
            if (leftOut.indexOf(item) < 12) {
                EXPECT_TRUE(message.contains(
                    QStringLiteral("%1 (%2)").arg(item->GetNumStr(), reason.isEmpty() ? status : reason)))
                    << message.toStdString();
            } else {
                EXPECT_TRUE(message.contains(QStringLiteral("and %1 more").arg(leftOut.size() - 12)))
                    << message.toStdString();
            }
        }
    }

    // Send.
    auto* send = Window.findChild<QPushButton*>(QStringLiteral("MentesGomb"));
    ASSERT_NE(send, nullptr);
    if (!edited) {
        EXPECT_FALSE(send->isEnabled()) << "Send offers a row nobody gave";
        return;
    }
    ASSERT_TRUE(send->isEnabled());
    Sim.ClearTranscript();
    std::map<int, double> before;
    for (int p = 0; p < 100; ++p)
        before[p] = Held(p);
    // Every question before the send answered with its first button.
    Dialogs.Answers.clear();
    ASSERT_NO_FATAL_FAILURE(RunTheWindowsWork([&] { send->click(); }, true));
    std::map<int, float> written;
    for (const QByteArray& data : RequestDataOf(Sim.Requests(), 132))
        if (data.size() >= 5) {
            const auto* b = reinterpret_cast<const uint8_t*>(data.constData());
            const uint32_t bits = (uint32_t(b[1]) << 24) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 8) | b[4];
            written[b[0]] = std::bit_cast<float>(bits);
        }
    // The edit, and beside it nothing but what the device held (the HZ800 sends both output assignments).
    const int sentAs = m.SentAs >= 0 ? m.SentAs : r;
    ASSERT_TRUE(written.contains(sentAs)) << "Send did not write the edit";
    EXPECT_FLOAT_EQ(written.at(sentAs), static_cast<float>(typed));
    for (const auto& [p, value] : written)
        if (p != sentAs) {
            EXPECT_NEAR(value, before.at(p), 1e-4) << "Send wrote P" << p << ", which nobody gave";
        }
    if (state == TRowState::WriteRefused) {
        EXPECT_NEAR(Held(sentAs), before.at(sentAs), 1e-4) << "the device took a write it refused";
        ASSERT_NO_FATAL_FAILURE(CheckAfterRefusedWrite(Window, typed));
        return;
    }
    EXPECT_NEAR(Held(sentAs), typed, 1e-4) << "the device does not hold the edit";
    EXPECT_FALSE(send->isEnabled());
    if (state == TRowState::BesidePartGiven) {
        EXPECT_FALSE(written.contains(m.Part.P)) << "Send wrote P" << m.Part.P << ", given in part";
        EXPECT_NEAR(Held(m.Part.P), before.at(m.Part.P), 1e-4);
        ASSERT_NO_FATAL_FAILURE(CheckPartLeftAfterSend(Window, *part, typed));
        return;
    }
    // A second edit, declined when the window closes.
    ASSERT_NO_FATAL_FAILURE(type(m.Base + 1.5));
}

TEST_P(RowStateTableTest, EveryViewShowsTheRowInItsState)
{
    const TModelRow& m = Model();
    const TRowState state = State();
    const int r = Row();
    Held(m.P) = m.Base + 0.25;
    if (m.P00 >= 0)
        Held(0) = m.P00;
    if (m.NeverAsked >= 0)
        Held(m.NeverAsked) = m.NeverAskedValue;

    // The first window reads every row.
    std::map<QString, QString> firstCaptions;
    RunProgWindow<THARTVtlGenericPrgWForm>([&](THARTVtlGenericPrgWForm& Window) {
        const QTreeWidgetItem* row = Window.ParametersFrame()->RowOf(m.P);
        ASSERT_NE(row, nullptr);
        EXPECT_NEAR(NumberIn(row->text(TParameters_Frame::ColValue)), m.Base + 0.25, 1e-4);
        for (const auto& [name, label] : CaptionLabels(Window))
            firstCaptions[name] = LabelShows(label);
    });
    ASSERT_FALSE(HasFatalFailure());

    // The device's value changes, and the second window's read fails.
    Held(m.P) = m.Base + 0.5;
    FailSecondRead();
    Sim.ClearTranscript();
    Dialogs.Shown.clear();
    RunProgWindow<THARTVtlGenericPrgWForm>(
        [&](THARTVtlGenericPrgWForm& Window) { CheckSecondWindow(Window, firstCaptions); });
    Sim.OnTranscript = nullptr;
    // Closing asks to download only what the user left in the window (declined): an edit, a part given, an
    // edit the device refused.
    const bool leftEdits
        = state == TRowState::Edit || state == TRowState::BesidePartGiven || state == TRowState::WriteRefused;
    EXPECT_EQ(Dialogs.Shown.join(u'|').contains(QStringLiteral("The settings changed!")), leftEdits);
    if (!leftEdits) {
        EXPECT_EQ(Writes(), 0) << "the window wrote to the device";
    }
    ASSERT_FALSE(HasFatalFailure());

    // The node list's Save, the window closed: it reads the device again (a refusal stays), and saves the
    // device's value over an edit the window left.
    Held(m.P) = m.Base + 0.75;
    if (state != TRowState::Refused)
        Device().ClearFaults();
    Dialogs.Answers.clear();
    Dialogs.Shown.clear();
    Sim.ClearTranscript();
    const QString file = Dir.filePath(QStringLiteral("node.par"));
    ASSERT_TRUE(AppSaveSettingsToFile(Node, Dialogs, file));
    ASSERT_FALSE(Dialogs.Shown.isEmpty());
    const QString message = Dialogs.Shown.last();
    const TParameterItem* item = Item(r);
    const double saved = AppSavedValue(file, r);
    SCOPED_TRACE(message.toStdString());
    if (state == TRowState::NeverAsked) {
        // A row of its group is no setting a file holds; if it did, the device's.
        if (!std::isnan(saved)) {
            EXPECT_NEAR(saved, m.NeverAskedValue, 1e-4);
        }
        EXPECT_FALSE(message.contains(QStringLiteral("%1 (").arg(item->GetNumStr())));
    } else if (state == TRowState::Refused) {
        EXPECT_TRUE(std::isnan(saved)) << "saved " << saved;
        EXPECT_TRUE(message.contains(QStringLiteral("%1 (INVALID SELECTION!)").arg(item->GetNumStr())));
    } else {
        EXPECT_NEAR(saved, m.Base + 0.75, 1e-4) << "the node list saved no value the device holds";
        EXPECT_FALSE(Names(message, *item));
    }
    EXPECT_EQ(Writes(), 0) << "the node list's Save wrote to the device";
}

INSTANTIATE_TEST_SUITE_P(Models, RowStateTableTest,
    ::testing::Combine(::testing::ValuesIn(ModelRows), ::testing::ValuesIn(RowStates)),
    [](const ::testing::TestParamInfo<std::tuple<TModelRow, TRowStateName>>& Info) {
        return std::string(std::get<0>(Info.param).Name) + "_" + std::get<1>(Info.param).Name;
    });

} // namespace
