/*
 * Stores a gateway's tag and version; Init goes through both setters inside one update bracket,
 * which ties their notifications together.
 */
#include "transport/TDeviceInfo_TUC700.h"

#include "platform/SysUtils.h"

void TDeviceInfo_TUC700::Init()
{
    TBasePropertyHolder::Init();
    BeginUpdate();
    SetDeviceTag(QString());
    SetSW_Version(SW_VersionUnknown);
    EndUpdate();
}

void TDeviceInfo_TUC700::SetDeviceTag(const QString& Value)
{
    if (Value == FDeviceTag)
        return;
    FDeviceTag = Value;
    Changed();
}

void TDeviceInfo_TUC700::SetSW_Version(uint32_t Value)
{
    if (Value == FSW_Version)
        return;
    FSW_Version = Value;
    Changed();
}

QString TDeviceInfo_TUC700::GetSW_VersionInStr() const
{
    if (FSW_Version == SW_VersionUnknown)
        return QString();
    // Each byte is masked out and padded to two decimal digits: 0x01020A gives "01.02.10".
    return Format(QStringLiteral("%0.2d.%0.2d.%0.2d"),
        { (FSW_Version >> 16) & 0xFF, (FSW_Version >> 8) & 0xFF, FSW_Version & 0xFF });
}
