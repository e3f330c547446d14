/*
 * Fills a form built from a designer layout with a device's identity, polling state and measured
 * values. The constructor connects the two check boxes to the base class setters, which come back
 * through the refresh overrides here to update the widgets. Derived windows add their value rows
 * to the measurement grid. The identity texts are written only while the device box is on, so
 * switching it on triggers a refill.
 */
#include "devicewindows/TGenericMeasWFormGenGraphic.h"
#include "ui_TGenericMeasWFormGenGraphic.h"

#include "devicewindows/TLedIndicator.h"
#include "devicewindows/rules/MeasWindowTexts.h"
#include "hart/THART_Generic.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace {

// A measured value: as wide as the device box's values, selectable for copying.
QLabel* GenGraphicValueText(const QString& Name, QWidget* Parent)
{
    auto* label = new QLabel(Parent);
    label->setObjectName(Name);
    label->setMinimumWidth(150);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

TGenericMeasWFormGenGraphic::TGenericMeasWFormGenGraphic(
    THART_Generic* AOwner, int MyNodeID, int MyDevID, int mwLeft, int mwTop, int mwWidth, int mwHeight)
    : TGenericMeasWForm(AOwner, MyNodeID, MyDevID, mwLeft, mwTop, mwWidth, mwHeight)
{
    setObjectName(QStringLiteral("TGenericMeasWFormGenGraphic"));
    // The Ui object is only a local holder of pointers. The widgets belong to the form, so the
    // pointers copied below stay valid after it is gone.
    Ui::TGenericMeasWFormGenGraphic ui;
    ui.setupUi(this);
    EszkozInfo = ui.EszkozInfo;
    RelayGroupBox = ui.RelayGroupBox;
    MeresiErtek = ui.MeresiErtek;
    RelayStateStaticText = ui.RelayStateStaticText;
    DeviceIDStaticText = ui.DeviceIDStaticText;
    FactoryIDStaticText = ui.FactoryIDStaticText;
    DeviceTypeStaticText = ui.DeviceTypeStaticText;
    TagStaticText = ui.TagStaticText;
    DescriptorStaticText = ui.DescriptorStaticText;
    LastUpdateStaticText = ui.LastUpdateStaticText;
    PollingLed = ui.PollingLed;
    DeviceInfoCheckBox = ui.DeviceInfoCheckBox;
    DeviceStatusWinCheckBox = ui.DeviceStatusWinCheckBox;
    FMeasGrid = ui.MeasGrid;

    // clicked is emitted for user clicks and not for setChecked, so the refresh methods can set
    // the boxes without calling the setters again.
    connect(DeviceInfoCheckBox, &QCheckBox::clicked, this, [this](bool Checked) { SetDeviceInfoBoxOn(Checked); });
    connect(
        DeviceStatusWinCheckBox, &QCheckBox::clicked, this, [this](bool Checked) { SetDeviceStatusWinOn(Checked); });
}

QLabel* TGenericMeasWFormGenGraphic::AddMeasRow(const QString& Caption, const QString& Name)
{
    QLabel* value = GenGraphicValueText(Name, MeresiErtek);
    AddMeasRowWidget(Caption, value);
    return value;
}

void TGenericMeasWFormGenGraphic::AddMeasRowWidget(const QString& Caption, QWidget* Widget)
{
    // Read once before anything is added, because the caption already enlarges the grid. With 4
    // rows, caption and value both land in row 4, counted from zero.
    const int row = FMeasGrid->rowCount();
    FMeasGrid->addWidget(new QLabel(Caption, MeresiErtek), row, 0, Qt::AlignLeft | Qt::AlignVCenter);
    FMeasGrid->addWidget(Widget, row, 1);
}

void TGenericMeasWFormGenGraphic::RefreshDeviceStatusWinCheckBox(bool Value)
{
    DeviceStatusWinCheckBox->setChecked(Value);
}

void TGenericMeasWFormGenGraphic::DeviceInfoPanelRefresh(bool state_on)
{
    DeviceInfoCheckBox->setChecked(state_on);
    EszkozInfo->setVisible(state_on);
    // The texts were skipped while the box was off. RefreshMeasWindowCaption checks the stored
    // flag, so SetDeviceInfoBoxOn must set it before this refresh.
    if (state_on)
        RefreshMeasWindowCaption();
}

void TGenericMeasWFormGenGraphic::DeviceErrorModeRefresh(bool error_on)
{
    QPalette palette = MeresiErtek->palette();
    // Only the background colour signals the error here; the message text is not shown by this
    // class.
    palette.setColor(QPalette::Window, WinColorToQColor(error_on ? TWinColor::clRed : TWinColor::clBtnFace));
    MeresiErtek->setPalette(palette);
}

void TGenericMeasWFormGenGraphic::RefreshPollingState(int p_state)
{
    PollingLed->SetColor(PollingStateLedColor(p_state));
}

void TGenericMeasWFormGenGraphic::RefreshMeasWindowCaption()
{
    const THART_Generic* engine = Engine();
    // Without an engine the title and texts stay as they are.
    if (!engine)
        return;
    const TDeviceIdentData& id = *engine->DeviceIdentData();
    setWindowTitle(MeasWindowCaption(MyConnectID().MyNodeID, id, engine->GetTag()));
    // The title is updated either way; only the box texts depend on the switch.
    if (!GetDeviceInfoBoxOn())
        return;
    const TMeasDeviceBoxTexts texts = MeasDeviceBoxTexts(id, engine->GetTag(), engine->GetDescriptor());
    DeviceIDStaticText->setText(texts.DeviceID);
    FactoryIDStaticText->setText(texts.FactoryID);
    DeviceTypeStaticText->setText(texts.DeviceType);
    TagStaticText->setText(texts.Tag);
    DescriptorStaticText->setText(texts.Descriptor);
}

bool TGenericMeasWFormGenGraphic::GetRelayBoxOn() const
{
    // Asks the box's own state, so the answer also holds while the window is not shown.
    return !RelayGroupBox->isHidden();
}

void TGenericMeasWFormGenGraphic::SetRelayBoxOn(bool Value)
{
    RelayGroupBox->setVisible(Value);
    // Called after the visibility has changed, so GetRelayBoxOn already returns the new value
    // there. It runs on each call, even when the value is the same.
    RelayBoxOnChanged(Value);
}
