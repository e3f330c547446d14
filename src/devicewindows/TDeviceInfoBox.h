#pragma once
// A read-only panel with the device's name, manufacturer, serial number, date, hardware and software
// versions, and a picture (the model windows supply it; empty until set).

#include "platform/TDateTime.h"

#include <QPixmap>
#include <QWidget>

class QLabel;

class TDeviceInfoBox : public QWidget {
    Q_OBJECT
public:
    explicit TDeviceInfoBox(QWidget* Parent = nullptr);

    QString GetDeviceName() const { return FDeviceName; }
    void SetDeviceName(const QString& Value);
    QString GetDeviceFactoryName() const { return FDeviceManufactory; }
    void SetDeviceFactoryName(const QString& Value);
    QString GetDeviceSerialNumber() const { return FDeviceSerialNum; }
    void SetDeviceSerialNumber(const QString& Value);
    QString GetDeviceHW_Version() const { return FDeviceHWVerzio; }
    void SetDeviceHW_Version(const QString& Value);
    QString GetDeviceSW_Version() const { return FDeviceSWFWVerzio; }
    void SetDeviceSW_Version(const QString& Value);
    // The date as shown (read and written directly).
    QString GetDeviceDate() const;
    void SetDeviceDate(const QString& Value);
    // Stores the date and shows it as a short date; a date that cannot be shown leaves the text empty.
    void SetDeviceDate(TDateTime Value);
    TDateTime GetDeviceDateTime() const { return FDeviceDate; }
    QPixmap GetDevicePicture() const { return FPicture; }
    void SetDevicePicture(const QPixmap& Value);

private:
    QString FDeviceName;
    QString FDeviceManufactory;
    QString FDeviceSerialNum;
    QString FDeviceHWVerzio;
    QString FDeviceSWFWVerzio;
    TDateTime FDeviceDate = 0;
    QPixmap FPicture;
    QLabel* DeviceImage;
    QLabel* DeviceNameStaticText;
    QLabel* ManufacturerStaticText;
    QLabel* SerialNumberStaticText;
    QLabel* DateStaticText;
    QLabel* HWVersionStaticText;
    QLabel* SWVersionStaticText;
};
