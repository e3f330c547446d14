/*
 * Builds the DR600 programming window and runs its simulation group, whose frame edits P84 to P87.
 * Values held by the engine flow into the frame after a list refresh, a single parameter's
 * arrival, a reply that changed the simulation, or a user level that shows the group. The buttons
 * work the other way: the engine prepares a batch and the window starts it. The group's Tag
 * property records whether the automatic read has been used up, 0 for not yet and 1 for done.
 */
#include "models/dr600/THARTVtlDR600PrgWForm.h"

#include "hart/THART_VtlDx600.h"
#include "hart/THART_VtlGenericTypes.h"
#include "models/common/TSzimulaciosSettingsFrame.h"
#include "models/common/rules/ModelWindowRules.h"
#include "models/dr600/DR600Identity.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "platform/UserDialogs.h"
#include "ui_THARTVtlDR600SimulationGroup.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The simulation parameters: mode, cycle time, lower and upper value.
constexpr int DR600SimModeParam = 84;
constexpr int DR600SimCycleTimeParam = 85;
constexpr int DR600SimLowerValueParam = 86;
constexpr int DR600SimUpperValueParam = 87;
// The user level from which the group shows while the device does not simulate: at showing, and after a
// parameter-list refresh.
constexpr uint8_t DR600SimGroupLevelAtShow = 17;
constexpr uint8_t DR600SimGroupLevelAtRefresh = 18;

} // namespace

THARTVtlDR600PrgWForm::THARTVtlDR600PrgWForm(THART_VtlGeneric* AOwner, TParameterHolder* aParameterHolder)
    : TVtlDx600PrgWForm(AOwner, aParameterHolder)
    , FSimulationUi(std::make_unique<Ui::THARTVtlDR600SimulationGroup>())
    , FSimulationGroup(new QGroupBox)
{
    setObjectName(QStringLiteral("HARTVtlDR600PrgWForm"));
    SetModelTexts({ tr("Vantrel - DR600 Refl SONA"), tr("Device (DR600 - Refl SONA)"),
        QStringLiteral("DR600 - Refl SONA"), QStringLiteral("Vantrel") });
    SetUnitTables(Dx600UnitTables(QStringLiteral("liter")));

    FSimulationUi->setupUi(FSimulationGroup);
    // The items stand in the order of the mode numbers in their texts: 0, 1, 2.
    FSimulationUi->SzimulaciosSettingsFrm->SetModeItems(
        { tr("Off=0"), tr("Triangle wave - Simulation between parameter values P86, P87 with cycle time P85=1"),
            tr("Fix value (P86)=2") });
    // The cycle time takes what P85 takes, not the form's three digits: a longer cycle read from the device
    // goes back unchanged.
    if (const TParameterItems* items = ParameterItems())
        if (const TParameterItem* cycle = items->GetItemByPID(DR600SimCycleTimeParam)) {
            // Each limit goes in together with its check flag. Without a parameter list, or
            // without P85 in it, the frame keeps the range it came with.
            const TSimCycleTimeRange range = SimCycleTimeRange(
                cycle->GetMinValueCheck(), cycle->GetMinValue(), cycle->GetMaxValueCheck(), cycle->GetMaxValue());
            FSimulationUi->SzimulaciosSettingsFrm->SetSimCycleTimeRange(range.Min, range.Max);
        }
    AddSpecialGroup(FSimulationGroup);
    // The simulation starts only with values the device gave or the user typed.
    FSimulationUi->SzimulaciosSettingsFrm->SetStartButton(FSimulationUi->ActivateSimulationGomb);
    connect(FSimulationUi->ActivateSimulationGomb, &QPushButton::clicked, this, [this] { ActivateSimulation(); });
    connect(FSimulationUi->DisableSimulationGomb, &QPushButton::clicked, this, [this] { DisableSimulation(); });
    connect(FSimulationUi->ReadSimulationParametersGomb, &QPushButton::clicked, this,
        [this] { ReadSimulationParameters(); });
    // Shown from the start only while the device simulates.
    FSimulationGroup->setProperty("Tag", 0);
    SetSimulationGroupVisible(SimulationActive());
}

// Defined here because the unique_ptr needs the complete Ui type to delete it, and the header only
// declares that type.
THARTVtlDR600PrgWForm::~THARTVtlDR600PrgWForm() = default;

TSzimulaciosSettingsFrame* THARTVtlDR600PrgWForm::SimulationFrame() const
{
    return FSimulationUi->SzimulaciosSettingsFrm;
}

THART_VtlDR600* THARTVtlDR600PrgWForm::DR600Engine() const
{
    // Null when the engine is of another type; the buttons and the automatic read then send
    // nothing.
    return dynamic_cast<THART_VtlDR600*>(VtlEngine());
}

bool THARTVtlDR600PrgWForm::SimulationActive() const
{
    // Needs a non-null engine from construction on, since the constructor already calls this.
    return VtlEngine()->SimulationIsActive();
}

void THARTVtlDR600PrgWForm::SetSimulationGroupVisible(bool Value)
{
    FSimulationGroup->setVisible(Value);
}

void THARTVtlDR600PrgWForm::RefreshSimulationFrame()
{
    // The frame counts its rows from 0, so P84 to P87 land in rows 0 to 3: P86 goes to row 86 - 84
    // = 2. Each value travels with the flag that says whether it is known.
    for (int p = DR600SimModeParam; p <= DR600SimUpperValueParam; ++p)
        SimulationFrame()->ShowDeviceValue(
            p - DR600SimModeParam, VtlEngine()->GetParam(p).Value, ParameterValueKnown(p));
}

// ---- Family operations ----

bool THARTVtlDR600PrgWForm::SimulationSettingsShown() const
{
    // isHidden reads the group's own flag, so the answer stays true while another tab page covers
    // the group; isVisible would turn false there.
    return !FSimulationGroup->isHidden();
}

void THARTVtlDR600PrgWForm::ShowUserSecurityLevel(uint8_t Level)
{
    TVtlDx600PrgWForm::ShowUserSecurityLevel(Level);
    // A simulating device keeps the group on view at any level, so the disable button stays in
    // reach. Level 16 shows it only during simulation, level 17 shows it either way.
    const bool visible = Level >= DR600SimGroupLevelAtShow || SimulationActive();
    SetSimulationGroupVisible(visible);
    if (!visible)
        return;
    RefreshSimulationFrame();
    // The device's values are read once per window, the first time the group shows on the Special page. The
    // window reads on its own: it asks nothing, and a value the user typed stays.
    if (FSimulationGroup->property("Tag").toInt() == 0 && DevicePrgPageControl->currentWidget() == SpecialTabSheet) {
        // The mark is set before the batch starts and whatever comes of it, so a read that could
        // not start is not tried again by itself; the read button remains for that.
        FSimulationGroup->setProperty("Tag", 1);
        if (THART_VtlDR600* engine = DR600Engine())
            StartPreparedBatch(engine->PrepareReadSimulationParameters(), TSystemStatus::sys_stat_ReadSettings);
    }
}

void THARTVtlDR600PrgWForm::UpdateDeviceStatusPanelFromHART_ErrANDStat()
{
    TVtlDx600PrgWForm::UpdateDeviceStatusPanelFromHART_ErrANDStat();
    UpdateDeviceStatusPanel();
    // An ordinary status reply leaves the frame as it is; only one that reports a simulation
    // change rewrites it.
    if (VtlEngine()->ReplyChanges().Contains(TReplyChange::Simulation))
        RefreshSimulationFrame();
}

void THARTVtlDR600PrgWForm::UpdateParameterListFromParameters()
{
    TVtlDx600PrgWForm::UpdateParameterListFromParameters();
    RefreshSimulationFrame();
    // Decided anew after each refresh, with the higher of the two levels: at level 17 without
    // simulation the group is hidden here, at level 18 it stays.
    SetSimulationGroupVisible(GetUserSecurityLevel() >= DR600SimGroupLevelAtRefresh || SimulationActive());
}

void THARTVtlDR600PrgWForm::UpdateDeviceInfoParamItem(int Index, const THART_VtlGenericParamItem& Item)
{
    TVtlDx600PrgWForm::UpdateDeviceInfoParamItem(Index, Item);
    // The value comes from the arriving item, not from the engine's store. P85, for example,
    // updates row 85 - 84 = 1 and leaves the other three rows alone.
    if (Index >= DR600SimModeParam && Index <= DR600SimUpperValueParam)
        SimulationFrame()->ShowDeviceValue(Index - DR600SimModeParam, Item.Value, ParameterValueKnown(Index));
}

// ---- Simulation buttons ----

void THARTVtlDR600PrgWForm::ActivateSimulation()
{
    TSzimulaciosSettingsFrame* frame = SimulationFrame();
    THART_VtlDR600* engine = DR600Engine();
    // This method is public, so it checks the values itself and does not rely on the state of the
    // start button. It returns without a message.
    if (!frame->ValuesKnown())
        return;
    if (!frame->IsSimModeOn()) {
        UserDialogs().MessageDlg(
            tr("Select the appropriate simulation mode!"), TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK });
        return;
    }
    if (!engine)
        return;
    // Mode and cycle time are cast to 16 bits, so 65535 is the largest cycle time that passes
    // unchanged. The frame is told that its typed values were sent only if the batch really
    // started.
    if (StartPreparedBatch(
            engine->PrepareEnterExitSimulationMode(static_cast<uint16_t>(frame->GetSimMode()),
                static_cast<uint16_t>(frame->GetSimCycleTime()), frame->GetSimLowerValue(), frame->GetSimUpperValue()),
            TSystemStatus::sys_stat_SendSettings))
        frame->TypedValuesSent();
}

void THARTVtlDR600PrgWForm::DisableSimulation()
{
    // Leaving simulation takes no values from the frame, so none are checked. The frame changes to
    // stopped only once the batch has started.
    if (THART_VtlDR600* engine = DR600Engine())
        if (StartPreparedBatch(engine->PrepareExitSimulationMode(), TSystemStatus::sys_stat_SendSettings))
            SimulationFrame()->SimulationStopped();
}

void THARTVtlDR600PrgWForm::ReadSimulationParameters()
{
    THART_VtlDR600* engine = DR600Engine();
    if (!engine)
        return;
    // Belongs to a read the user asks for. The automatic read in ShowUserSecurityLevel leaves this
    // call out, which is why typed values stay there.
    SimulationFrame()->AskBeforeDeviceRead();
    StartPreparedBatch(engine->PrepareReadSimulationParameters(), TSystemStatus::sys_stat_ReadSettings);
}

// ---- Edition form ----
