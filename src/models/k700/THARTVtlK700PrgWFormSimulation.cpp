// The "Simulation settings" group of the K700 window's Special page: the device's simulation mode with its
// parameters (P84 to P88), entered, left and read as single-device batches. The fields follow the device:
// every 180 reply, every read of P84 to P88 and the parameter list's refresh put its values in, except into
// a field the user typed and has not sent (the frame keeps it until Activate sends it, Disable stops the
// simulation or the user lets it go when "Read parameters" asks).

#include "models/k700/THARTVtlK700PrgWForm.h"

#include "hart/THART_VtlGenericTypes.h"
#include "models/common/TSzimulaciosSettingsFrame.h"
#include "models/k700/engine/THART_VtlK700.h"
#include "models/k700/rules/K700PrgPageRules.h"
#include "params/TParameterItems.h"
#include "platform/UserDialogs.h"
#include "ui_THARTVtlK700SimulationGroup.h"

#include <QGroupBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

void THARTVtlK700PrgWForm::BuildSimulationGroup()
{
    Ui::THARTVtlK700SimulationGroup ui;
    SimulationSettingsGroupBox = new QGroupBox(SpecialTabSheet);
    ui.setupUi(SimulationSettingsGroupBox);
    SzimulaciosSettingsFrm = ui.SzimulaciosSettingsFrm;
    SimModeRefreshParamValuesFromDevGomb = ui.SimModeRefreshParamValuesFromDevGomb;
    SzimulaciosSettingsFrm->SetModeItems(K700SimulationModeItems());
    SzimulaciosSettingsFrm->SetOverAllTimeEditVisible(true);
    // The simulation starts only with values the device gave or the user typed.
    SzimulaciosSettingsFrm->SetStartButton(ui.SimulationModeOnGomb);
    // Read once, the first time the security level is applied while the Special page is in front.
    SimulationSettingsGroupBox->setProperty("Tag", 0);
    // Between the totalizer and the factory reset groups.
    if (auto* layout = qobject_cast<QVBoxLayout*>(SpecialTabSheet->layout())) {
        const int at = layout->indexOf(FactoryResetGroupBox);
        layout->insertWidget(at >= 0 ? at : layout->count() - 1, SimulationSettingsGroupBox);
    }
    connect(ui.SimulationModeOnGomb, &QPushButton::clicked, this, [this] { ActivateSimulation(); });
    connect(ui.SimulationModeOffGomb, &QPushButton::clicked, this, [this] { DisableSimulation(); });
    connect(SimModeRefreshParamValuesFromDevGomb, &QPushButton::clicked, this, [this] { ReadSimulationParameters(); });
    MakeSpecialPageScrollable();
}

void THARTVtlK700PrgWForm::MakeSpecialPageScrollable()
{
    QLayout* page = SpecialTabSheet->layout();
    if (!page)
        return;
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("SpecialPageContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(page->contentsMargins());
    column->setSpacing(page->spacing());
    while (QLayoutItem* item = page->takeAt(0)) {
        if (QWidget* widget = item->widget())
            widget->setParent(content);
        column->addItem(item);
    }
    page->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(SpecialTabSheet);
    scroll->setObjectName(QStringLiteral("SpecialPageScrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    page->addWidget(scroll);
}

void THARTVtlK700PrgWForm::ActivateSimulation()
{
    THART_VtlK700* engine = K700Engine();
    if (!engine)
        return;
    TSzimulaciosSettingsFrame* frame = SzimulaciosSettingsFrm;
    if (!frame->ValuesKnown())
        return;
    if (!frame->IsSimModeOn()) {
        UserDialogs().MessageDlg(
            tr("Select the appropriate simulation mode!"), TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK });
        return;
    }
    if (StartPrepared(engine->PrepareEnterExitSimulationMode(K700SimulationWordValue(frame->GetSimMode()),
                          K700SimulationWordValue(frame->GetSimCycleTime()), frame->GetSimLowerValue(),
                          frame->GetSimUpperValue(), K700SimulationWordValue(frame->GetSimOverAllTime())),
            TSystemStatus::sys_stat_SendSettings, {}))
        frame->TypedValuesSent();
}

void THARTVtlK700PrgWForm::DisableSimulation()
{
    if (THART_VtlK700* engine = K700Engine())
        if (StartPrepared(engine->PrepareExitSimulationMode(), TSystemStatus::sys_stat_SendSettings, {}))
            SzimulaciosSettingsFrm->SimulationStopped();
}

void THARTVtlK700PrgWForm::ReadSimulationParameters()
{
    THART_VtlK700* engine = K700Engine();
    if (!engine)
        return;
    SzimulaciosSettingsFrm->AskBeforeDeviceRead();
    StartPrepared(engine->PrepareReadSimulationParameters(), TSystemStatus::sys_stat_ReadSettings, {});
}

void THARTVtlK700PrgWForm::RefreshSimulationFieldsFromEngine()
{
    if (const THART_VtlK700* engine = K700Engine())
        for (int p = K700SimModeParam; p <= K700SimOverAllTimeParam; ++p)
            UpdateSimulationParamItem(p, engine->GetParam(p).Value);
}

void THARTVtlK700PrgWForm::UpdateSimulationParamItem(int Index, double Value)
{
    if (Index >= K700SimModeParam && Index <= K700SimOverAllTimeParam)
        SzimulaciosSettingsFrm->ShowDeviceValue(Index - K700SimModeParam, Value, ParameterValueKnown(Index));
}

void THARTVtlK700PrgWForm::ShowSimulationSecurityLevel()
{
    if (SimulationSettingsGroupBox->isHidden())
        return;
    // A change of level is no reply: a value the user typed and has not sent stays as typed.
    RefreshSimulationFieldsFromEngine();
    if (SimulationSettingsGroupBox->property("Tag").toInt() == 0
        && DevicePrgPageControl->currentWidget() == SpecialTabSheet) {
        SimulationSettingsGroupBox->setProperty("Tag", 1);
        // The window reads on its own: it asks nothing, and a value the user typed stays.
        if (THART_VtlK700* engine = K700Engine())
            StartPrepared(engine->PrepareReadSimulationParameters(), TSystemStatus::sys_stat_ReadSettings, {});
    }
}

bool THARTVtlK700PrgWForm::SimulationSettingsShown() const
{
    return !SimulationSettingsGroupBox->isHidden();
}

void THARTVtlK700PrgWForm::UpdateDeviceStatusPanelFromHART_ErrANDStat()
{
    THARTVtlGenericPrgWForm::UpdateDeviceStatusPanelFromHART_ErrANDStat();
    if (const THART_VtlK700* engine = K700Engine(); engine && engine->ReplyChanges().Contains(TReplyChange::Simulation))
        RefreshSimulationFieldsFromEngine();
}

void THARTVtlK700PrgWForm::UpdateParameterListFromParameters()
{
    THARTVtlGenericPrgWForm::UpdateParameterListFromParameters();
    FillSimulationFieldsFromParameterList();
    // A parameter the user may not edit also locks its mask bits.
    ApplyErrorMaskEnabledStates();
}

void THARTVtlK700PrgWForm::FillSimulationFieldsFromParameterList()
{
    // The parameter list's values: those the list holds, each field as it was otherwise.
    if (const TParameterItems* items = ParameterItems())
        for (int p = K700SimModeParam; p <= K700SimOverAllTimeParam; ++p)
            if (float value = 0; items->GetPValue(p, value) >= 0)
                UpdateSimulationParamItem(p, value);
}
