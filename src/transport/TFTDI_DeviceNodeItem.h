#pragma once
// One FTDI USB-serial chip of the device list, and the list. The chip-type numbers are FTDI's.

#include "foundation/TBaseItem.h"
#include "foundation/TBaseItems.h"

#include <QString>

enum class ftdiDeviceChipType {
    ftdiDevice232BM = 0,
    ftdiDevice232AM = 1,
    ftdiDevice100AX = 2,
    ftdiDeviceUnknown = 3,
    ftdiDevice2232C = 4,
    ftdiDevice232R = 5,
    ftdiDevice2232H = 6,
    ftdiDevice4232H = 7,
    ftdiDevice232H = 8,
    ftdiDeviceXSeries = 9,
};

// A chip-type number as FTDI reports it: 0, 2 and 4 to 9 give their own member, every other number
// (1 included) ftdiDeviceUnknown.
ftdiDeviceChipType FTDIChipTypeFromNumber(int aNumber);

class TFTDI_DeviceNodeItem : public TBaseItem {
public:
    static constexpr int MaxSerialNumberLength = 16;
    static constexpr int MaxDescriptionLength = 64;

    // To another node: every field. Anything else fails as the base does.
    void AssignTo(TPersistent* Dest) override;

    uint32_t GetFlags() const { return FFlags; } // bit 0: opened by some process
    void SetFlags(uint32_t Value) { FFlags = Value; }
    ftdiDeviceChipType GetDeviceType() const { return FDeviceType; }
    void SetDeviceType(ftdiDeviceChipType Value) { FDeviceType = Value; }
    uint32_t GetID() const { return FID; } // vendor id << 16 | product id
    void SetID(uint32_t Value) { FID = Value; }
    uint32_t GetLocID() const { return FLocID; } // USB bus number << 16 | device address
    void SetLocID(uint32_t Value) { FLocID = Value; }
    uint16_t GetPID() const { return FPID; }
    void SetPID(uint16_t Value) { FPID = Value; }
    uint16_t GetVID() const { return FVID; }
    void SetVID(uint16_t Value) { FVID = Value; }
    const QString& GetSerialNumber() const { return FSerialNumber; }
    // Cuts longer texts to 16 characters; always reports a change.
    void SetSerialNumber(const QString& Value);
    const QString& GetDescription() const { return FDescription; }
    // Cuts longer texts to 64 characters; always reports a change.
    void SetDescription(const QString& Value);
    uint32_t GetftDeviceHandle() const { return FftDeviceHandle; }
    void SetftDeviceHandle(uint32_t Value) { FftDeviceHandle = Value; }
    // The chip's serial port (its device file), empty when it has none.
    const QString& GetComportName() const { return FComportName; }
    void SetComportName(const QString& Value) { FComportName = Value; }

    void ClearSerialNumDescComportName();

protected:
    void Init() override;

private:
    uint32_t FFlags = 0;
    ftdiDeviceChipType FDeviceType = ftdiDeviceChipType::ftdiDeviceUnknown;
    uint32_t FID = 0;
    uint32_t FLocID = 0;
    uint16_t FPID = 0;
    uint16_t FVID = 0;
    QString FSerialNumber;
    QString FDescription;
    uint32_t FftDeviceHandle = 0;
    QString FComportName;
};

class TFTDI_DeviceNodeItems : public TBaseItems {
public:
    explicit TFTDI_DeviceNodeItems(TPersistent* AOwner);

    TFTDI_DeviceNodeItem* GetItem(int Index) const;
    // Writing adds empty nodes at the end or deletes nodes from the end; the others keep their contents.
    void SetCount(int Value);
    TFTDI_DeviceNodeItem* AddNewItem();
    TFTDI_DeviceNodeItem* AddNewItem(uint32_t aFlags, int aDevType, uint32_t aID, uint32_t aLocID, uint16_t aPID,
        uint16_t aVID, const QString& aSerialNumber, const QString& aDescription, uint32_t aDeviceHandle,
        const QString& aComportName);
    TFTDI_DeviceNodeItem* InsertNewItem(int aIndex, uint32_t aFlags, int aDevType, uint32_t aID, uint32_t aLocID,
        uint16_t aPID, uint16_t aVID, const QString& aSerialNumber, const QString& aDescription, uint32_t aDeviceHandle,
        const QString& aComportName);
    // A copy of aOtherItem; false for null or another class.
    bool AddFromOtherItem(TCollectionItem* aOtherItem);
    bool DelItem(int aIndex) { return Delete(aIndex); }
    TFTDI_DeviceNodeItem* FirstItem() const { return GetItem(0); }
    TFTDI_DeviceNodeItem* LastItem() const { return GetItem(Count() - 1); }
    bool MoveItem(int aIndex, int aNewItemPoz) { return MoveIndexTo(aIndex, aNewItemPoz); }
    // First exact match, or null.
    TFTDI_DeviceNodeItem* FoundItemBySerialNumber(const QString& aSerialNumber) const;
    TFTDI_DeviceNodeItem* FoundItemByComportName(const QString& aComportName) const;

private:
    static void Fill(TFTDI_DeviceNodeItem* aItem, uint32_t aFlags, int aDevType, uint32_t aID, uint32_t aLocID,
        uint16_t aPID, uint16_t aVID, const QString& aSerialNumber, const QString& aDescription, uint32_t aDeviceHandle,
        const QString& aComportName);
};
