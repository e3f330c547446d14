/*
 * Assembles the programming window shared by the Dx600 models. The constructor creates the frames,
 * hands them to the base window, puts each on its page and then removes or disables the fields
 * that the models or the given options leave out. Later, the measurement mode decides whether the
 * tank and flow pages can be used. The totaliser group on the Special page starts ClearTOT1, which
 * goes from a confirmation through the device password to a command job on the engine.
 */
#include "models/common/TVtlDx600PrgWForm.h"

#include "devicewindows/NoValueControls.h"
#include "devicewindows/TApplication_Frame.h"
#include "devicewindows/TAramlasMeresFrame.h"
#include "devicewindows/TLoggerFrame.h"
#include "devicewindows/TMeasureConfigFrame_Dx600.h"
#include "devicewindows/TMeasureOptimalizeFrame_Dx600.h"
#include "devicewindows/TOutputsFrame_Dx600.h"
#include "devicewindows/TTankSiloAlakFrame.h"
#include "devicewindows/TVMTOnOffWithRightPanel.h"
#include "echowindows/TEchoMapFrame.h"
#include "hart/THART_VtlDx600.h"
#include "platform/UserDialogs.h"
#include "ui_TVtlDx600TotalizerGroup.h"

#include <QGridLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

// Hides a field together with whatever shares its grid row, such as its caption and unit, so that
// no orphaned label remains.
void HideFrameFieldRow(QWidget* Field)
{
    if (!Field)
        return;
    auto* grid = Field->parentWidget() ? qobject_cast<QGridLayout*>(Field->parentWidget()->layout()) : nullptr;
    const int index = grid ? grid->indexOf(Field) : -1;
    // Without a grid, or when the field is not a direct item of it, the row is unknown and only
    // the field itself is hidden.
    if (index < 0) {
        Field->hide();
        return;
    }
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    // itemAtPosition() also returns an item that merely spans into this row, so such a widget is
    // hidden too. For a field several rows high, only its top row is walked.
    for (int c = 0; c < grid->columnCount(); ++c)
        if (QLayoutItem* item = grid->itemAtPosition(row, c); item && item->widget())
            item->widget()->hide();
}

// Hiding changes only the view, so the field is also taken out of the frame's bindings. Name must
// match the widget's object name exactly, as findChild compares it as text.
void HideAndUnbind(TPageFrameBase* Frame, const char* Name)
{
    QWidget* field = Frame->findChild<QWidget*>(QString::fromLatin1(Name));
    HideFrameFieldRow(field);
    Frame->Unbind(field);
}

TVtlDx600PrgWForm::TVtlDx600PrgWForm(
    THART_VtlGeneric* AOwner, TParameterHolder* aParameterHolder, const TDx600WindowOptions& Options)
    : TVtlModelPrgWForm(AOwner, aParameterHolder)
    , FTotalizerUi(std::make_unique<Ui::TVtlDx600TotalizerGroup>())
    , FTotalizerGroup(new QWidget)
    , FMeasureConfig(NewObject<TMeasureConfigFrame_Dx600>(nullptr))
    , FOutputs(Options.Outputs ? Options.Outputs : NewObject<TOutputsFrame_Dx600>(nullptr))
    , FOptimalize(NewObject<TMeasureOptimalizeFrame_Dx600>(nullptr))
    , FTankSilo(NewObject<TTankSiloAlakFrame>(nullptr))
    , FFlow(NewObject<TAramlasMeresFrame>(nullptr))
    , FVMTOnOff(new TVMTOnOffWithRightPanel)
    , FLogger(NewObject<TLoggerFrame>(nullptr))
{
    // Room for the Special page's model groups and the frames' diagrams without clipping.
    SetSizeAtLeast(860, 680);
    // The group has no parent until AddSpecialGroup places it on the Special page.
    FTotalizerUi->setupUi(FTotalizerGroup);
    AddSpecialGroup(FTotalizerGroup);
    connect(FTotalizerUi->ClearTOT1Gomb, &QPushButton::clicked, this, [this] { ClearTOT1(); });

    TModelFrames frames;
    frames.EchoMap = new TEchoMapFrame;
    frames.Application = NewObject<TApplication_Frame>(nullptr);
    frames.MeasureConfig = FMeasureConfig;
    frames.Outputs = FOutputs;
    frames.Optimalize = FOptimalize;
    frames.TankSilo = FTankSilo;
    frames.Flow = FFlow;
    frames.VMTOnOff = FVMTOnOff;
    frames.Logger = FLogger;
    frames.EchoMap->setObjectName(QStringLiteral("EchoMapFrm"));
    frames.Application->setObjectName(QStringLiteral("Application_Frm"));
    FMeasureConfig->setObjectName(QStringLiteral("MeasureConfig_Frm"));
    FOutputs->setObjectName(QStringLiteral("Outputs_Frm"));
    FOptimalize->setObjectName(QStringLiteral("MeasureOptimalize_Frm"));
    FTankSilo->setObjectName(QStringLiteral("TankSiloAlak_Frm"));
    FFlow->setObjectName(QStringLiteral("AramlasMeres_Frm"));
    FVMTOnOff->setObjectName(QStringLiteral("VMTOnOffFrm"));
    FLogger->setObjectName(QStringLiteral("Logger_Frm"));
    SetFrames(frames);

    AddMainPage(QStringLiteral("EchoMapTabSheet"), tr("Echo map"), frames.EchoMap);
    AddProfilePage(QStringLiteral("ApplicationTabSheet"), tr("Application"), {}, frames.Application);
    AddProfilePage(QStringLiteral("MeasureConfigTabSheet"), tr("Measurement configuration"), {}, FMeasureConfig);
    AddProfilePage(QStringLiteral("OutputsTabSheet"), tr("Outputs"), {}, FOutputs);
    AddProfilePage(QStringLiteral("MeasureOptimalizeTabSheet"), tr("Measurement optimalization"), {}, FOptimalize);
    // This page and the flow page are kept in members because EnablePagesForMode switches them
    // later.
    FTankSiloPage = AddProfilePage(
        QStringLiteral("TankSiloTabSheet"), tr("Tank/Silo parameters"), tr("Volume measurement"), FTankSilo);
    FFlowPage = AddProfilePage(QStringLiteral("FlowTabSheet"), tr("Flow measurement"), {}, FFlow);
    AddProfilePage(QStringLiteral("VMTOnOffTabSheet"), tr("Linearization curve"), tr("VMT"), FVMTOnOff);
    AddProfilePage(QStringLiteral("LoggerTabSheet"), tr("Data logger"), {}, FLogger);

    // The Dx600 models have no angle of repose (P23) and no second disturbing object (P30).
    for (const char* name : { "RezsuSzog_Combobox", "DistanceObject2_SpinEdit" })
        HideAndUnbind(FOptimalize, name);
    // Neither model's parameter list has the manual echo selection (P33): no read gives its control a value
    // and no Send could write one typed into it. Shown (DJ600), it stays disabled and shows no value, its
    // hint saying why, as a field of a row not read does.
    QWidget* manualEcho = FOptimalize->ManualEchoSelectionEdit();
    // Unbound whatever the option says; the option only chooses between a disabled field and a
    // hidden row.
    FOptimalize->Unbind(manualEcho);
    if (Options.ManualEchoSelection) {
        manualEcho->setEnabled(false);
        ShowNoValue(manualEcho, ManualEchoSelectionNotListedText());
    } else
        HideFrameFieldRow(manualEcho);
    if (!Options.BargraphAndRounding)
        for (const char* name : { "BargraphMode_Combobox", "Rounding_Combobox" })
            HideAndUnbind(FMeasureConfig, name);

    // Must agree with Dx600UnitTables, which has six mode captions and six unit lists for each
    // unit system.
    SetMeasureModeCount(6);
    SetModeUnitSource(Dx600ModeUnitSource);
    SetVersionStyle(Options.Versions);
    SetRelayAndLoggerByHardwareCode(true);
    SetEchoMapNoiseSeriesShown(false);
}

TVtlDx600PrgWForm::~TVtlDx600PrgWForm() = default;

QString TVtlDx600PrgWForm::ManualEchoSelectionNotListedText()
{
    return tr("The model's parameter list has no P33: the window neither reads the manual echo selection nor "
              "sends it.");
}

void TVtlDx600PrgWForm::EnablePagesForMode(int Mode)
{
    // A mode without an entry leaves both pages as they were.
    const std::optional<TDx600ModePages> pages = Dx600PagesOfMode(Mode);
    if (!pages)
        return;
    FTankSiloPage->setEnabled(pages->TankSilo);
    FFlowPage->setEnabled(pages->Flow);
    QTabWidget* tabs = BasicModePageControl();
    // The tab is looked up by its page, so the order of the pages can change freely. For a page
    // that is not in this tab widget, indexOf() gives -1, which setTabEnabled() ignores.
    tabs->setTabEnabled(tabs->indexOf(FTankSiloPage), pages->TankSilo);
    tabs->setTabEnabled(tabs->indexOf(FFlowPage), pages->Flow);
}

void TVtlDx600PrgWForm::AddSpecialGroup(QWidget* Group)
{
    // The last layout item is taken to be the stretch. With only the stretch there, the first
    // group goes to position 0 and the next to 1, so groups appear in the order they were added;
    // max() covers an empty layout, where count - 1 would be -1. Without a vertical box layout the
    // group just becomes a child of the page.
    auto* layout = qobject_cast<QVBoxLayout*>(SpecialTabSheet->layout());
    if (!layout) {
        Group->setParent(SpecialTabSheet);
        return;
    }
    // Before the closing stretch.
    layout->insertWidget(std::max(0, layout->count() - 1), Group);
}

TModelUnitTables TVtlDx600PrgWForm::Dx600UnitTables(const QString& Litre)
{
    // The lists are matched by position: metric before imperial, and within each system one unit
    // list per mode in the order of the captions. The empty third and fifth lists belong to the
    // two percentage modes and must stay, or the volume and flow units would move to the wrong
    // mode. The caller supplies the word for litre, which is used only in the metric lists.
    return {
        { tr("Metric (EU)"), tr("Imperial (US)") },
        { { QStringLiteral("m"), QStringLiteral("cm") }, { QStringLiteral("ft"), QStringLiteral("inch") } },
        { tr("Distance"), tr("Level"), tr("Level percentage"), tr("Volume"), tr("Volume percentage"), tr("Flow") },
        { { ModeUnitFromEngineeringUnit }, { ModeUnitFromEngineeringUnit }, {},
            { QStringLiteral("m3\\tons"), Litre + QStringLiteral("\\tons") }, {},
            { QStringLiteral("m3/time"), Litre + QStringLiteral("/time") } },
        { { ModeUnitFromEngineeringUnit }, { ModeUnitFromEngineeringUnit }, {},
            { QStringLiteral("ft3\\lb (pound)"), QStringLiteral("gallon\\tons") }, {},
            { QStringLiteral("ft3/time"), QStringLiteral("gallon/time") } },
        { tr("Level measurement") },
    };
}

QPushButton* TVtlDx600PrgWForm::ClearTOT1Button() const
{
    return FTotalizerUi->ClearTOT1Gomb;
}

THART_VtlDx600* TVtlDx600PrgWForm::Dx600Engine() const
{
    // Null when the window runs on an engine of another class, so callers must test the result.
    return dynamic_cast<THART_VtlDx600*>(VtlEngine());
}

bool TVtlDx600PrgWForm::ClearTOT1()
{
    THART_VtlDx600* engine = Dx600Engine();
    // Tested before the question, so the user is not asked to confirm something that cannot be
    // sent.
    if (!engine)
        return false;
    if (UserDialogs().MessageDlg(
            tr("Really delete the value TOT1?"), TMsgDlgType::mtWarning, { TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo })
        != TModalResult::mrYes)
        return false;
    // Stays false if the password step does not run the job. The job writes to this local by
    // reference, so it has to run before RunWithDevicePassword returns.
    bool sent = false;
    RunWithDevicePassword([&] { sent = SendOneCommandJob([engine] { engine->PrepareTOT1ClearBatch(); }); });
    return sent;
}
