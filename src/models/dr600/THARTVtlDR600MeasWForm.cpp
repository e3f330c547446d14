/*
 * Marks a simulated reading in the measurement window. BeforeMeasValueUpdate asks the engine
 * whether simulation is active, then either tints the primary value, sets the hints and starts the
 * blinking, or puts all of that back. The timer's running state doubles as the record that the
 * warning is already on, so there is no separate flag to keep in step.
 */
#include "models/dr600/THARTVtlDR600MeasWForm.h"

#include "devicewindows/rules/DeviceWindowColors.h"
#include "hart/THART_VtlGeneric.h"

#include <QLabel>
#include <QLayout>

THARTVtlDR600MeasWForm::THARTVtlDR600MeasWForm(
    THART_Generic* AOwner, int MyNodeID, int MyDevID, int mwLeft, int mwTop, int mwWidth, int mwHeight)
    : THARTVtlDx600MeasWForm(AOwner, MyNodeID, MyDevID, mwLeft, mwTop, mwWidth, mwHeight)
    , FSimulationLabel(new QLabel(tr("Simulation mode active!")))
    , FBlinkTimer(BlinkIntervalMs, [this] { BlinkTick(); })
{
    setObjectName(QStringLiteral("THARTVtlDR600MeasWForm"));
    FSimulationLabel->setObjectName(QStringLiteral("SimulationModeActiveLabel"));
    QFont font = FSimulationLabel->font();
    font.setBold(true);
    FSimulationLabel->setFont(font);
    FSimulationLabel->setStyleSheet(QStringLiteral("color: #c00000;"));
    FSimulationLabel->hide();
    // Beside the primary value.
    AddMeasRowWidget(QString(), FSimulationLabel);
    // Without a filled background the label would not paint the Window colour that
    // BeforeMeasValueUpdate puts in its palette.
    PrimaryValueStaticText->setAutoFillBackground(true);
}

void THARTVtlDR600MeasWForm::BeforeMeasValueUpdate()
{
    const auto* engine = dynamic_cast<const THART_VtlGeneric*>(Engine());
    // No engine, or one of another type, counts as not simulating.
    const bool simulating = engine && engine->SimulationIsActive();
    QPalette palette = PrimaryValueStaticText->palette();
    if (simulating) {
        const QString hint = tr("Simulation mode active!\r\nThe displayed value is the value given by the "
                                "simulation (not a real measured value)!");
        PrimaryValueStaticText->setToolTip(hint);
        FSimulationLabel->setToolTip(hint);
        palette.setColor(QPalette::Window, WinColorToQColor(TWinColor::clYellow));
        PrimaryValueStaticText->setPalette(palette);
        // Later updates during the same simulation leave the timer and the label's current blink
        // phase alone.
        if (!FBlinkTimer.IsRunning()) {
            FSimulationLabel->show();
            FBlinkTimer.Start();
        }
        return;
    }
    PrimaryValueStaticText->setToolTip(QString());
    FSimulationLabel->setToolTip(QString());
    // Taking over the window's own palette is what removes the yellow.
    PrimaryValueStaticText->setPalette(this->palette());
    FBlinkTimer.Stop();
    FSimulationLabel->hide();
}

void THARTVtlDR600MeasWForm::BlinkTick()
{
    if (!FBlinkTimer.IsRunning()) {
        FSimulationLabel->hide();
        return;
    }
    // isHidden reads the label's own flag, so the toggle works even while the window itself is not
    // on screen.
    FSimulationLabel->setVisible(FSimulationLabel->isHidden());
}
