/*
 * Shows the engine's measurement block in the window and runs the blinking label of the simulation
 * mode. Each update takes the block, has K700MeasRowsOf turn it into finished row texts, and
 * derives the look of the primary value from the simulation flag and the value's validity. That
 * look also starts or stops the blinking, and the timer's running state is the record of whether
 * the window blinks. A polling state without answer can write over the status row, which then
 * keeps that text until the next update.
 */
#include "models/k700/THARTVtlK700MeasWForm.h"

#include "models/k700/engine/THART_VtlK700.h"
#include "models/k700/engine/THART_VtlK700MeasBlock.h"
#include "models/k700/rules/K700MeasWindowRules.h"
#include "platform/Clock.h"
#include "platform/TClockTimer.h"
#include "platform/TDateTime.h"

#include <QGroupBox>
#include <QLabel>
#include <QLayout>

namespace {
constexpr int K700BlinkingMs = 800;
} // namespace

// The rows are made by the member initialisers, so the declaration order in the class, not the
// order written here, decides in which order AddMeasRow runs.
THARTVtlK700MeasWForm::THARTVtlK700MeasWForm(
    THART_Generic* AOwner, int MyNodeID, int MyDevID, int mwLeft, int mwTop, int mwWidth, int mwHeight)
    : TGenericMeasWFormGenGraphic(AOwner, MyNodeID, MyDevID, mwLeft, mwTop, mwWidth, mwHeight)
    , PrimaryValueStaticText(AddMeasRow(tr("Primary value:"), QStringLiteral("PrimaryValueStaticText")))
    , CurrentValueStaticText(AddMeasRow(tr("Current:"), QStringLiteral("CurrentValueStaticText")))
    , LevelValueStaticText(AddMeasRow(tr("Level:"), QStringLiteral("LevelValueStaticText")))
    , TOT1TOT2StaticText(AddMeasRow(QString(), QStringLiteral("TOT1TOT2StaticText")))
    , ERStatusStaticText(AddMeasRow(tr("Status:"), QStringLiteral("ERStatusStaticText")))
    , MeasurementModeStaticText(AddMeasRow(tr("Measurement mode:"), QStringLiteral("MeasurementModeStaticText")))
    , SimModeOnBlinkingInfoMsgLabel(new QLabel(tr("Simulation mode active!"), MeresiErtek))
    , BlinkingTimer(std::make_unique<TClockTimer>(K700BlinkingMs, [this] { BlinkingTimerTimer(); }))
{
    setObjectName(QStringLiteral("THARTVtlK700MeasWForm"));
    TOT1TOT2StaticText->setAccessibleName(tr("Totalizers"));
    SimModeOnBlinkingInfoMsgLabel->setObjectName(QStringLiteral("SimModeOnBlinkingInfoMsgLabel"));
    SimModeOnBlinkingInfoMsgLabel->setStyleSheet(QStringLiteral("QLabel { color: red; font-weight: bold; }"));
    // The label's row is kept while it is hidden: blinking, and coming and going with the simulation,
    // moves nothing under the pointer.
    QSizePolicy policy = SimModeOnBlinkingInfoMsgLabel->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    SimModeOnBlinkingInfoMsgLabel->setSizePolicy(policy);
    SimModeOnBlinkingInfoMsgLabel->setVisible(false);
    // Under the value rows, above the bottom strip.
    if (auto* box = qobject_cast<QBoxLayout*>(MeresiErtek->layout()))
        box->insertWidget(1, SimModeOnBlinkingInfoMsgLabel);
    // A label does not paint its palette's Window colour unless it fills its background, so
    // without this the yellow from SetPrimaryValueLook would not show.
    PrimaryValueStaticText->setAutoFillBackground(true);
}

// Defined here because the header only forward-declares TClockTimer, and the unique_ptr needs the
// complete type to delete it.
THARTVtlK700MeasWForm::~THARTVtlK700MeasWForm() = default;

THART_VtlK700* THARTVtlK700MeasWForm::K700Engine() const
{
    return dynamic_cast<THART_VtlK700*>(Engine());
}

void THARTVtlK700MeasWForm::UpdateMeasValueInWindow()
{
    const THART_VtlK700* engine = K700Engine();
    const THART_VtlK700MeasBlock* block = engine ? engine->GetK700MeasBlock() : nullptr;
    // Without a K700 engine or its block the rows keep their last texts and the update time stands
    // still. A block implies an engine, so engine is not tested again below.
    if (!block)
        return;
    BeforeMeasValueUpdate();
    LastUpdateStaticText->setText(FormatDateTime(QStringLiteral("hh:nn:ss"), Now()));
    const TK700MeasRows rows = K700MeasRowsOf(*block);
    PrimaryValueStaticText->setText(rows.PrimaryValue);
    const TK700PVLook look = K700PVLook(engine->SimulationIsActive(), block->GetPV_Valid());
    if (look == TK700PVLook::Simulated) {
        SetPrimaryValueLook(true, K700PVHint(look));
        StartBlinking(K700PVHint(look));
    } else {
        // Reached on every update without simulation, so StopBlinking also runs when nothing
        // blinks.
        StopBlinking();
        SetPrimaryValueLook(look == TK700PVLook::NotValid, K700PVHint(look));
    }
    CurrentValueStaticText->setText(rows.Current);
    LevelValueStaticText->setText(rows.Level);
    TOT1TOT2StaticText->setText(rows.Totalisers);
    ERStatusStaticText->setText(rows.Status);
    ERStatusStaticText->setToolTip(rows.Status);
    MeasurementModeStaticText->setText(rows.Mode);
    SetRelayBoxOn(rows.RelayPresent);
    RelayStateStaticText->setText(rows.Relay);
    AfterMeasValueUpdate();
}

// Without Highlight the colour is taken from the surrounding group and not from a constant, so the
// label blends in again after a yellow phase.
void THARTVtlK700MeasWForm::SetPrimaryValueLook(bool Highlight, const QString& Hint)
{
    PrimaryValueStaticText->setToolTip(Hint);
    QPalette palette = PrimaryValueStaticText->palette();
    if (Highlight)
        palette.setColor(QPalette::Window, Qt::yellow);
    else
        palette.setColor(QPalette::Window, MeresiErtek->palette().color(QPalette::Window));
    PrimaryValueStaticText->setPalette(palette);
}

// Only the text is replaced: the tooltip still holds the status of the last measurement update.
void THARTVtlK700MeasWForm::RefreshPollingState(int p_state)
{
    TGenericMeasWFormGenGraphic::RefreshPollingState(p_state);
    if (K700ShowsNoAnswer(p_state, GetDeviceErrorModeOn()))
        ERStatusStaticText->setText(K700NoAnswerText());
}

bool THARTVtlK700MeasWForm::IsBlinking() const
{
    return BlinkingTimer->IsRunning();
}

// Called on every update while the simulation lasts. A running timer only gets the new hint;
// showing the label again each time would disturb the blink rhythm and could keep it lit when
// updates come faster than 800 ms.
void THARTVtlK700MeasWForm::StartBlinking(const QString& Hint)
{
    SimModeOnBlinkingInfoMsgLabel->setToolTip(Hint);
    if (BlinkingTimer->IsRunning())
        return;
    SimModeOnBlinkingInfoMsgLabel->setVisible(true);
    BlinkingTimer->Start();
}

void THARTVtlK700MeasWForm::StopBlinking()
{
    BlinkingTimer->Stop();
    // The label's row is kept while it is hidden: blinking, and coming and going with the simulation,
    // moves nothing under the pointer.
    QSizePolicy policy = SimModeOnBlinkingInfoMsgLabel->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    SimModeOnBlinkingInfoMsgLabel->setSizePolicy(policy);
    SimModeOnBlinkingInfoMsgLabel->setVisible(false);
    SimModeOnBlinkingInfoMsgLabel->setToolTip(QString());
}

void THARTVtlK700MeasWForm::BlinkingTimerTimer()
{
    if (!BlinkingTimer->IsRunning()) {
        StopBlinking();
        return;
    }
    // isHidden tells the label's own flag. isVisible would be false whenever the whole window is
    // not shown, and each step would then ask for the label to be shown instead of toggling it.
    SimModeOnBlinkingInfoMsgLabel->setVisible(SimModeOnBlinkingInfoMsgLabel->isHidden());
}
