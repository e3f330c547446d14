#include "devicewindows/TDeviceInfoBox.h"

#include "platform/SysUtils.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {

QLabel* InfoBoxStaticText(const char* Name, QWidget* Parent)
{
    auto* label = new QLabel(Parent);
    label->setObjectName(QString::fromLatin1(Name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

TDeviceInfoBox::TDeviceInfoBox(QWidget* Parent)
    : QWidget(Parent)
    , DeviceImage(new QLabel(this))
    , DeviceNameStaticText(InfoBoxStaticText("DeviceNameStaticText", this))
    , ManufacturerStaticText(InfoBoxStaticText("ManufacturerStaticText", this))
    , SerialNumberStaticText(InfoBoxStaticText("SerialNumberStaticText", this))
    , DateStaticText(InfoBoxStaticText("DateStaticText", this))
    , HWVersionStaticText(InfoBoxStaticText("HWVersionStaticText", this))
    , SWVersionStaticText(InfoBoxStaticText("SWVersionStaticText", this))
{
    setObjectName(QStringLiteral("TDeviceInfoBox"));
    DeviceImage->setObjectName(QStringLiteral("DeviceImage"));
    DeviceImage->setAlignment(Qt::AlignCenter);
    DeviceImage->setFixedSize(96, 96);

    auto* grid = new QGridLayout;
    const std::pair<QString, QLabel*> rows[] = {
        { tr("Device:"), DeviceNameStaticText },
        { tr("Manufacturer:"), ManufacturerStaticText },
        { tr("Serial Number:"), SerialNumberStaticText },
        { tr("Date:"), DateStaticText },
        { tr("HW Ver:"), HWVersionStaticText },
        { tr("SW Ver:"), SWVersionStaticText },
    };
    int row = 0;
    for (const auto& [caption, value] : rows) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        grid->addWidget(value, row++, 1);
    }
    grid->setColumnStretch(1, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(DeviceImage, 0, Qt::AlignTop);
    layout->addLayout(grid, 1);
}

void TDeviceInfoBox::SetDeviceName(const QString& Value)
{
    FDeviceName = Value;
    DeviceNameStaticText->setText(Value);
}

void TDeviceInfoBox::SetDeviceFactoryName(const QString& Value)
{
    FDeviceManufactory = Value;
    ManufacturerStaticText->setText(Value);
}

void TDeviceInfoBox::SetDeviceSerialNumber(const QString& Value)
{
    FDeviceSerialNum = Value;
    SerialNumberStaticText->setText(Value);
}

void TDeviceInfoBox::SetDeviceHW_Version(const QString& Value)
{
    FDeviceHWVerzio = Value;
    HWVersionStaticText->setText(Value);
}

void TDeviceInfoBox::SetDeviceSW_Version(const QString& Value)
{
    FDeviceSWFWVerzio = Value;
    SWVersionStaticText->setText(Value);
}

QString TDeviceInfoBox::GetDeviceDate() const
{
    return DateStaticText->text();
}

void TDeviceInfoBox::SetDeviceDate(const QString& Value)
{
    DateStaticText->setText(Value);
}

void TDeviceInfoBox::SetDeviceDate(TDateTime Value)
{
    FDeviceDate = Value;
    QString text;
    try {
        text = DateToStr(Value);
    } catch (const Exception&) {
        // A date the platform cannot show stays blank rather than failing the caller.
    }
    DateStaticText->setText(text);
}

void TDeviceInfoBox::SetDevicePicture(const QPixmap& Value)
{
    if (Value.cacheKey() == FPicture.cacheKey())
        return;
    FPicture = Value;
    DeviceImage->setPixmap(
        Value.isNull() ? Value : Value.scaled(DeviceImage->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
