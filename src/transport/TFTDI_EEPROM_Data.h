#pragma once
// The EEPROM image of an FTDI chip: the program-data record in the layout of FTDI's version 2
// (FT232R extensions), with its four texts in buffers of their own that the record's text pointers point
// into. Texts are kept as 8-bit characters; a text with a character the chip cannot store raises
// EConvertError "Conversion from string to PAnsiChar failed!" instead of being stored changed.

#include "platform/TObject.h"
#include "platform/TUpdateCount.h"

#include <QString>

#include <array>
#include <cstdint>

struct TFTDI_Program_Data {
    uint32_t Signature1 = 0;
    uint32_t Signature2 = 0xFFFFFFFF;
    uint32_t Version = 2;
    uint16_t VendorId = 0;
    uint16_t ProductId = 0;
    char* Manufacturer = nullptr;
    char* ManufacturerId = nullptr;
    char* Description = nullptr;
    char* SerialNumber = nullptr;
    uint16_t MaxPower = 0;
    uint16_t PnP = 0;
    uint16_t SelfPowered = 0;
    uint16_t RemoteWakeup = 0;
    // FT232B extensions
    uint8_t Rev4 = 0, IsoIn = 0, IsoOut = 0, PullDownEnable = 0, SerNumEnable = 0, USBVersionEnable = 0;
    uint16_t USBVersion = 0;
    // FT2232 extensions
    uint8_t Rev5 = 0, IsoInA = 0, IsoInB = 0, IsoOutA = 0, IsoOutB = 0, PullDownEnable5 = 0, SerNumEnable5 = 0,
            USBVersionEnable5 = 0;
    uint16_t USBVersion5 = 0;
    uint8_t AIsHighCurrent = 0, BIsHighCurrent = 0, IFAIsFifo = 0, IFAIsFifoTar = 0, IFAIsFastSer = 0, AIsVCP = 0,
            IFBIsFifo = 0, IFBIsFifoTar = 0, IFBIsFastSer = 0, BIsVCP = 0;
    // FT232R extensions
    uint8_t UseExtOsc = 0, HighDriveIOs = 0, EndpointSize = 0, PullDownEnableR = 0, SerNumEnableR = 0, InvertTXD = 0,
            InvertRXD = 0, InvertRTS = 0, InvertCTS = 0, InvertDTR = 0, InvertDSR = 0, InvertDCD = 0, InvertRI = 0,
            Cbus0 = 0, Cbus1 = 0, Cbus2 = 0, Cbus3 = 0, Cbus4 = 0, RIsVCP = 0;
};

// The text of aValue as the chip stores it (one byte a character); raises EConvertError when a character
// has no such byte.
QByteArray FTDIChipText(const QString& aValue);

class TFTDI_EEPROM_Data : public TPersistent {
public:
    static constexpr int ManufacturerBufferSize = 8;
    static constexpr int ManufacturerIdBufferSize = 8;
    static constexpr int DescriptionBufferSize = 32;
    static constexpr int SerialNumberBufferSize = 12;
    static constexpr int MaxSerialNumberLength = 8;
    static constexpr uint32_t MaxVersion = 5;
    static constexpr uint16_t MaxMaxPower = 500;

    TFTDI_EEPROM_Data();
    TFTDI_EEPROM_Data(const TFTDI_EEPROM_Data&) = delete;
    TFTDI_EEPROM_Data& operator=(const TFTDI_EEPROM_Data&) = delete;

    bool GetValid() const { return FValid; }
    void SetValid(bool Value) { FValid = Value; }
    bool GetWriteSuccessfull() const { return FWriteSuccessfull; }
    void SetWriteSuccessfull(bool Value) { FWriteSuccessfull = Value; }
    // The whole record; writing copies its values and texts (the text pointers stay on this image's buffers).
    const TFTDI_Program_Data& GetEEPROMData() const { return FEEPROMData; }
    void SetEEPROMData(const TFTDI_Program_Data& Value);

    uint32_t GetVersion() const { return FEEPROMData.Version; }
    void SetVersion(uint32_t Value); // above MaxVersion ignored
    uint16_t GetVendorID() const { return FEEPROMData.VendorId; }
    void SetVendorID(uint16_t Value) { FEEPROMData.VendorId = Value; }
    uint16_t GetProductID() const { return FEEPROMData.ProductId; }
    void SetProductID(uint16_t Value) { FEEPROMData.ProductId = Value; }
    QString GetManufacturer() const;
    void SetManufacturer(const QString& Value); // at most 7 characters kept
    QString GetDescription() const;
    void SetDescription(const QString& Value); // at most 31
    QString GetSerialNumber() const;
    void SetSerialNumber(const QString& Value); // at most 8
    uint16_t GetMaxPower() const { return FEEPROMData.MaxPower; } // mA
    void SetMaxPower(uint16_t Value); // above MaxMaxPower ignored
    bool GetPnP() const { return FEEPROMData.PnP != 0; }
    void SetPnP(bool Value) { FEEPROMData.PnP = Value ? 1 : 0; }
    bool GetSelfPowered() const { return FEEPROMData.SelfPowered != 0; }
    void SetSelfPowered(bool Value) { FEEPROMData.SelfPowered = Value ? 1 : 0; }
    bool GetRemoteWakeup() const { return FEEPROMData.RemoteWakeup != 0; }
    void SetRemoteWakeup(bool Value) { FEEPROMData.RemoteWakeup = Value ? 1 : 0; }
    bool GetHighCurrent() const { return FEEPROMData.HighDriveIOs != 0; }
    void SetHighCurrent(bool Value) { FEEPROMData.HighDriveIOs = Value ? 1 : 0; }

    void BeginUpdate() { FUpdate.Begin(); }
    void EndUpdate() { FUpdate.End(); }
    bool UpdateInProgress() const { return FUpdate.Active(); }

    // Copies Valid and the record into another image; anything else fails as the base does.
    void AssignTo(TPersistent* Dest) override;

private:
    void PointTexts();

    bool FValid = false;
    bool FWriteSuccessfull = false;
    TUpdateCount FUpdate;
    TFTDI_Program_Data FEEPROMData;
    std::array<char, ManufacturerBufferSize> FManufacturer {};
    std::array<char, ManufacturerIdBufferSize> FManufacturerId {};
    std::array<char, DescriptionBufferSize> FDescription {};
    std::array<char, SerialNumberBufferSize> FSerialNumber {};
};
