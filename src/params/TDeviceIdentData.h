#pragma once
// Everything that identifies one HART field device: revision, manufacturer and type with their display
// names, identifier, serial number, tags, descriptor, message, date, polling address, firmware versions and
// the maker's further identification texts.
//
// Every setter compares first and does nothing when the value is unchanged. A setter that "notifies" sets
// Valid and then calls OnChanged(this). Valid is false after creation and after ClearInit and becomes true
// with the first notification.

#include "params/ManufacturerIDs.h"
#include "platform/Events.h"
#include "platform/TComponent.h"
#include "platform/TDateTime.h"

#include <QString>

#include <cstdint>

struct TDevInfoFwVersionType {
    uint16_t MajorVer = 0;
    uint16_t MinorVer = 0;
    uint16_t ReleaseVer = 0;
    uint16_t BuildVer = 0;
    uint16_t SpecVer = 0;
    bool operator==(const TDevInfoFwVersionType&) const = default;
};

// The main controller and up to four sub-controllers, each sub-controller with a flag that it is present.
struct TDevInfoDevStaticControllersFwVersionsType {
    TDevInfoFwVersionType MainCFwVer;
    bool SubC01Used = false;
    TDevInfoFwVersionType SubC01FwVer;
    bool SubC02Used = false;
    TDevInfoFwVersionType SubC02FwVer;
    bool SubC03Used = false;
    TDevInfoFwVersionType SubC03FwVer;
    bool SubC04Used = false;
    TDevInfoFwVersionType SubC04FwVer;
    bool operator==(const TDevInfoDevStaticControllersFwVersionsType&) const = default;
};

class TDeviceIdentData : public TComponent {
public:
    // Revision 5, the maker with its name, type 0, maximum polling address 63, the serial number
    // following the device identifier, both name auto-completions on. No notification.
    explicit TDeviceIdentData(TComponent* AOwner);

    // With both auto-completions off: manufacturer identifiers, type code, names, serial text, tags,
    // descriptor, message, date, polling address, firmware record and the maker's texts return to empty or
    // 0. Revision, device identifier, maximum polling address, final assembly number, sub-type,
    // distributor code and the serial-number mode always stay. Valid becomes false in every case; no
    // notification.
    void ClearInit();

    // Into another identity: copies every value directly (the effective serial number, Valid included; not
    // the auto-completion flags nor the event), then notifies Dest. Anything else raises EConvertError.
    void AssignTo(TPersistent* Dest) override;

    uint16_t GetDateYear() const;
    uint16_t GetDateMonth() const;
    uint16_t GetDateDay() const;

    int32_t GetDeviceHARTRev() const { return FDeviceHARTRev; }
    // Revisions above 5 allow polling addresses up to 63, older ones up to 15.
    void SetDeviceHARTRev(int32_t Value);
    uint16_t GetFactoryID() const { return FDeviceFactoryID; }
    void SetFactoryID(uint16_t Value);
    uint16_t GetOrigFactoryID() const { return FDeviceOrigFactoryID; }
    void SetOrigFactoryID(uint16_t Value);
    const QString& GetFactoryName() const { return FDeviceFactoryName; }
    // Taken only while the name is not derived (auto-completion off or identifier 0); a known name also
    // sets the identifier.
    void SetFactoryName(const QString& Value);
    uint16_t GetTypeID() const { return FDeviceTypeID; }
    void SetTypeID(uint16_t Value);
    const QString& GetTypeName() const { return FDeviceTypeName; }
    // Taken only while the name is not derived (auto-completion off or type code 0); a known model name
    // also sets the type code.
    void SetTypeName(const QString& Value);
    uint32_t GetDevID() const { return FDeviceDevID; }
    void SetDevID(uint32_t Value);
    // The device identifier in decimal while the serial number follows it, else the stored text.
    QString GetSerialNumber() const;
    // Taken only while the serial number does not follow the device identifier.
    void SetSerialNumber(const QString& Value);
    bool GetDevSerialNumberEQDevID() const { return FDeviceSerNumEQDevID; }
    // Switching on stores the identifier's decimal text. Neither notifies nor changes Valid.
    void SetDevSerialNumberEQDevID(bool Value);
    const QString& GetTag() const { return FDeviceTag; }
    void SetTag(const QString& Value);
    const QString& GetLongTag() const { return FDeviceLongTag; }
    void SetLongTag(const QString& Value);
    const QString& GetDescriptor() const { return FDeviceDescriptor; }
    void SetDescriptor(const QString& Value);
    const QString& GetMessages() const { return FDeviceMessages; }
    void SetMessages(const QString& Value);
    TDateTime GetDate() const { return FDeviceDate; }
    void SetDate(TDateTime Value);
    uint8_t GetShortAddress() const { return FDeviceShortAddress; }
    // An address above MaxPossibleDevShortAddress is ignored.
    void SetShortAddress(uint8_t Value);
    uint8_t GetMaxPossibleDevShortAddress() const { return FMaxPossibleDevShortAddress; }
    // Notifies only when it has to lower the polling address to the new maximum.
    void SetMaxPossibleDevShortAddress(uint8_t Value);
    uint32_t GetFinalAssemblyNumber() const { return FDeviceFinalAssemblyNumber; }
    void SetFinalAssemblyNumber(uint32_t Value);
    uint16_t GetSubTypeID() const { return FDeviceSubTypeID; }
    void SetSubTypeID(uint16_t Value);
    const QString& GetSubTypeName() const { return FDeviceSubTypeName; }
    void SetSubTypeName(const QString& Value);
    uint16_t GetPrivateLabelDistributorCode() const { return FPrivateLabelDistributorCode; }
    void SetPrivateLabelDistributorCode(uint16_t Value);
    const TDevInfoDevStaticControllersFwVersionsType& GetDevFwInfo() const { return FDevFwInfo; }
    void SetDevFwInfo(const TDevInfoDevStaticControllersFwVersionsType& Value);
    const QString& GetDevicePartNumber() const { return FDevicePartNumber; }
    void SetDevicePartNumber(const QString& Value);
    // The maker's differing-number text ("Eltero szam").
    const QString& GetDeviceElteroSzam() const { return FDeviceElteroSzam; }
    void SetDeviceElteroSzam(const QString& Value);
    const QString& GetDeviceSensorSerialNumber() const { return FDeviceSensorSerialNumber; }
    void SetDeviceSensorSerialNumber(const QString& Value);

    bool GetFactoryNameAutoComplementByFactoryID() const { return FAutoFindFactoryNameByFactID; }
    // Switching on derives the name from the identifier and notifies when it changed.
    void SetFactoryNameAutoComplementByFactoryID(bool Value);
    bool GetDeviceTypeNameAutoComplementByDeviceTypeID() const { return FAutoFindDeviceTypeNameByTypeID; }
    void SetDeviceTypeNameAutoComplementByDeviceTypeID(bool Value);

    bool GetValid() const { return FOkValid; }
    const TNotifyEvent& GetOnChanged() const { return FOnChanged; }
    void SetOnChanged(TNotifyEvent Value) { FOnChanged = std::move(Value); }

protected:
    void Changed();

private:
    void SetTextField(QString& Field, const QString& Value);

    int32_t FDeviceHARTRev = 5;
    uint16_t FDeviceOrigFactoryID = MakerManufacturerID;
    uint16_t FDeviceFactoryID = MakerManufacturerID;
    QString FDeviceFactoryName;
    uint16_t FDeviceTypeID = 0;
    QString FDeviceTypeName;
    uint32_t FDeviceDevID = 0;
    QString FDeviceSerialNumber;
    bool FDeviceSerNumEQDevID = true;
    uint32_t FDeviceFinalAssemblyNumber = 0;
    QString FDeviceTag;
    QString FDeviceLongTag;
    QString FDeviceDescriptor;
    QString FDeviceMessages;
    TDateTime FDeviceDate = 0;
    uint8_t FDeviceShortAddress = 0;
    uint8_t FMaxPossibleDevShortAddress = 63;
    uint16_t FDeviceSubTypeID = 0;
    QString FDeviceSubTypeName;
    uint16_t FPrivateLabelDistributorCode = 0;
    TDevInfoDevStaticControllersFwVersionsType FDevFwInfo;
    QString FDevicePartNumber;
    QString FDeviceElteroSzam;
    QString FDeviceSensorSerialNumber;
    bool FOkValid = false;
    bool FAutoFindFactoryNameByFactID = true;
    bool FAutoFindDeviceTypeNameByTypeID = true;
    TNotifyEvent FOnChanged;
};
