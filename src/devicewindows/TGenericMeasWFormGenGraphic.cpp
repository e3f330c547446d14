#include "devicewindows/TGenericMeasWFormGenGraphic.h"

#include "devicewindows/TLedIndicator.h"
#include "devicewindows/rules/MeasWindowTexts.h"
#include "hart/THART_Generic.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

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
    , EszkozInfo(new QGroupBox(tr("Device:"), this))
    , RelayGroupBox(new QGroupBox(tr("Relay"), this))
    , MeresiErtek(new QGroupBox(tr("Measurements:"), this))
    , RelayStateStaticText(GenGraphicValueText(QStringLiteral("RelayStateStaticText"), RelayGroupBox))
    , DeviceIDStaticText(GenGraphicValueText(QStringLiteral("DeviceIDStaticText"), EszkozInfo))
    , FactoryIDStaticText(GenGraphicValueText(QStringLiteral("FactoryIDStaticText"), EszkozInfo))
    , DeviceTypeStaticText(GenGraphicValueText(QStringLiteral("DeviceTypeStaticText"), EszkozInfo))
    , TagStaticText(GenGraphicValueText(QStringLiteral("TagStaticText"), EszkozInfo))
    , DescriptorStaticText(GenGraphicValueText(QStringLiteral("DescriptorStaticText"), EszkozInfo))
    , LastUpdateStaticText(GenGraphicValueText(QStringLiteral("LastUpdateStaticText"), EszkozInfo))
    , PollingLed(new TLedIndicator(MeresiErtek))
    , DeviceInfoCheckBox(new QCheckBox(tr("Show Device info window"), MeresiErtek))
    , DeviceStatusWinCheckBox(new QCheckBox(tr("Show Device Status window"), MeresiErtek))
    , FMeasGrid(new QGridLayout)
{
    setObjectName(QStringLiteral("TGenericMeasWFormGenGraphic"));
    EszkozInfo->setObjectName(QStringLiteral("EszkozInfo"));
    RelayGroupBox->setObjectName(QStringLiteral("RelayGroupBox"));
    MeresiErtek->setObjectName(QStringLiteral("MeresiErtek"));
    PollingLed->setObjectName(QStringLiteral("PollingLed"));
    PollingLed->setToolTip(tr("Polling status"));
    DeviceInfoCheckBox->setObjectName(QStringLiteral("DeviceInfoCheckBox"));
    DeviceStatusWinCheckBox->setObjectName(QStringLiteral("DeviceStatusWinCheckBox"));

    auto* info = new QGridLayout(EszkozInfo);
    const std::pair<QString, QLabel*> infoRows[] = {
        { tr("Device ID:"), DeviceIDStaticText },
        { tr("Factory ID:"), FactoryIDStaticText },
        { tr("Device Type:"), DeviceTypeStaticText },
        { tr("Tag:"), TagStaticText },
        { tr("Descriptor:"), DescriptorStaticText },
        { tr("Last update:"), LastUpdateStaticText },
    };
    int row = 0;
    for (const auto& [caption, value] : infoRows) {
        info->addWidget(new QLabel(caption, EszkozInfo), row, 0);
        info->addWidget(value, row++, 1);
    }
    EszkozInfo->setVisible(false);

    auto* relay = new QVBoxLayout(RelayGroupBox);
    relay->addWidget(RelayStateStaticText);
    RelayGroupBox->setVisible(false);

    auto* strip = new QHBoxLayout;
    strip->addWidget(PollingLed);
    strip->addWidget(DeviceInfoCheckBox);
    strip->addWidget(DeviceStatusWinCheckBox);
    strip->addStretch(1);
    auto* meas = new QVBoxLayout(MeresiErtek);
    meas->addLayout(FMeasGrid);
    meas->addStretch(1);
    meas->addLayout(strip);
    MeresiErtek->setAutoFillBackground(true);

    auto* body = new QHBoxLayout;
    body->addWidget(RelayGroupBox, 0, Qt::AlignTop);
    body->addWidget(MeresiErtek, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(EszkozInfo);
    layout->addLayout(body);
    layout->setSizeConstraint(QLayout::SetFixedSize);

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
    if (state_on)
        RefreshMeasWindowCaption();
}

void TGenericMeasWFormGenGraphic::DeviceErrorModeRefresh(bool error_on)
{
    QPalette palette = MeresiErtek->palette();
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
    if (!engine)
        return;
    const TDeviceIdentData& id = *engine->DeviceIdentData();
    setWindowTitle(MeasWindowCaption(MyConnectID().MyNodeID, id, engine->GetTag()));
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
    return !RelayGroupBox->isHidden();
}

void TGenericMeasWFormGenGraphic::SetRelayBoxOn(bool Value)
{
    RelayGroupBox->setVisible(Value);
    RelayBoxOnChanged(Value);
}
