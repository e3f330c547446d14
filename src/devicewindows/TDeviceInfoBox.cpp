/*
 * Shows a device's identity in labels laid out by a form; setters write straight to the labels,
 * and all but the text form of the date also keep the value in a field for the getters.
 */
#include "devicewindows/TDeviceInfoBox.h"
#include "ui_TDeviceInfoBox.h"

#include "platform/SysUtils.h"

#include <QLabel>

TDeviceInfoBox::TDeviceInfoBox(QWidget* Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("TDeviceInfoBox"));
    // Only the pointers in ui are local: the widgets become children of this panel, so the copied
    // pointers outlive it.
    Ui::TDeviceInfoBox ui;
    ui.setupUi(this);
    DeviceImage = ui.DeviceImage;
    DeviceNameStaticText = ui.DeviceNameStaticText;
    ManufacturerStaticText = ui.ManufacturerStaticText;
    SerialNumberStaticText = ui.SerialNumberStaticText;
    DateStaticText = ui.DateStaticText;
    HWVersionStaticText = ui.HWVersionStaticText;
    SWVersionStaticText = ui.SWVersionStaticText;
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
    // FDeviceDate is untouched here, so GetDeviceDateTime still gives the last TDateTime set.
    DateStaticText->setText(Value);
}

void TDeviceInfoBox::SetDeviceDate(TDateTime Value)
{
    // Stored before the conversion, so the date is kept even when its text stays blank.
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
    // Copies of one pixmap share a key, which spares a repeated scaling.
    if (Value.cacheKey() == FPicture.cacheKey())
        return;
    // Kept unscaled for GetDevicePicture.
    FPicture = Value;
    // Fits the label's present size: 400x200 in a 100x100 label becomes 100x50. A null picture
    // clears it.
    DeviceImage->setPixmap(
        Value.isNull() ? Value : Value.scaled(DeviceImage->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
