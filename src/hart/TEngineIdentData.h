#pragma once
// The identity a device engine keeps: the fields of the parameter library's device identity that the
// engines read and write, with the same names and the same rules. It stands in until that identity is
// available here; then this class goes and TEngineIdentData names the parameter library's class.
//
// Every setter compares first and does nothing when the value is unchanged; a setter that notifies sets
// Valid and then calls OnChanged(this).

#include "platform/Events.h"
#include "platform/TComponent.h"
#include "platform/TDateTime.h"

#include <QString>

#include <cstdint>

class TEngineIdentData : public TComponent {
public:
    // Revision 5, manufacturer 151 with its name, type 0, maximum polling address 63, the serial number
    // following the device identifier, both name auto-completions on. No notification.
    explicit TEngineIdentData(TComponent* AOwner);

    // Into another identity: every value (Valid included; not the auto-completion flags nor the event),
    // then Dest notifies. Anything else raises EConvertError.
    void AssignTo(TPersistent* Dest) override;

    int32_t GetDeviceHARTRev() const { return FDeviceHARTRev; }
    // Revisions above 5 allow polling addresses up to 63, older ones up to 15.
    void SetDeviceHARTRev(int32_t Value);
    uint16_t GetFactoryID() const { return FDeviceFactoryID; }
    void SetFactoryID(uint16_t Value);
    uint16_t GetOrigFactoryID() const { return FDeviceOrigFactoryID; }
    void SetOrigFactoryID(uint16_t Value);
    const QString& GetFactoryName() const { return FDeviceFactoryName; }
    // Taken only while the name is not derived (auto-completion off or identifier 0).
    void SetFactoryName(const QString& Value);
    uint16_t GetTypeID() const { return FDeviceTypeID; }
    void SetTypeID(uint16_t Value);
    const QString& GetTypeName() const { return FDeviceTypeName; }
    // Taken only while the name is not derived (auto-completion off or type code 0).
    void SetTypeName(const QString& Value);
    uint32_t GetDevID() const { return FDeviceDevID; }
    void SetDevID(uint32_t Value);
    // The device identifier in decimal while the serial number follows it, else the stored text.
    QString GetSerialNumber() const;
    bool GetDevSerialNumberEQDevID() const { return FDeviceSerNumEQDevID; }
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
    uint16_t GetPrivateLabelDistributorCode() const { return FPrivateLabelDistributorCode; }
    void SetPrivateLabelDistributorCode(uint16_t Value);

    bool GetFactoryNameAutoComplementByFactoryID() const { return FAutoFindFactoryNameByFactID; }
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
    uint16_t FDeviceOrigFactoryID = 151;
    uint16_t FDeviceFactoryID = 151;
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
    uint16_t FPrivateLabelDistributorCode = 0;
    bool FOkValid = false;
    bool FAutoFindFactoryNameByFactID = true;
    bool FAutoFindDeviceTypeNameByTypeID = true;
    TNotifyEvent FOnChanged;
};
