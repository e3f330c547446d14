#pragma once
// One port on which a HART modem can be reached (a serial port: plain, USB or Bluetooth serial; or a
// Bluetooth LE device), with the texts the port choosers show, the modem kind recognised on it and who
// holds it; and the owned list of such entries with bulk state changes, visibility filters and lookups.
// The port list fills them; the network setup dialog, the modem settings dialog and the main window
// read them.
//
// Every setter stores a different value only, and then reports the entry as changed.

#include "foundation/TMyCollectionItem.h"
#include "foundation/TMyOwnedCollection.h"

#include <QString>

#include <functional>

class TCommunicationPortListItems;

class TCommunicationPortListItem : public TMyCollectionItem {
public:
    // Entry groups.
    static constexpr int GroupSerial = 1000; // serial ports and USB chips
    static constexpr int GroupBLE = 2000; // Bluetooth LE devices
    static constexpr int GroupSpecInterface = 6000; // the maker's special interface adapters

    // To another entry: every field, without change notifications. Anything else fails as the base does.
    void AssignTo(TPersistent* Dest) override;

    const QString& GetCaption() const { return FCaption; }
    void SetCaption(const QString& Value) { Set(FCaption, Value); }
    const QString& GetComportNev() const { return FComportNev; }
    void SetComportNev(const QString& Value) { Set(FComportNev, Value); }
    const QString& GetAliasName() const { return FAliasName; }
    void SetAliasName(const QString& Value) { Set(FAliasName, Value); }
    bool GetDisabled() const { return FDisabled; }
    void SetDisabled(bool Value) { Set(FDisabled, Value); }
    bool GetUsed() const { return FUsed; }
    void SetUsed(bool Value) { Set(FUsed, Value); }
    bool GetOutUsed() const { return FOutUsed; }
    void SetOutUsed(bool Value) { Set(FOutUsed, Value); }
    // Marked while a refresh runs; the entries still marked at its end are removed.
    bool GetToBeDeleted() const { return FToBeDeleted; }
    void SetToBeDeleted(bool Value) { Set(FToBeDeleted, Value); }
    bool GetItemIsNew() const { return FNewAddItem; }
    void SetItemIsNew(bool Value) { Set(FNewAddItem, Value); }
    bool GetVtlUSBModem() const { return FUsbVtlModem; }
    void SetVtlUSBModem(bool Value) { Set(FUsbVtlModem, Value); }
    bool GetVtlBTModem() const { return FBTVtlModem; }
    void SetVtlBTModem(bool Value) { Set(FBTVtlModem, Value); }
    bool GetVtlBLEModem() const { return FBLEVtlModem; }
    void SetVtlBLEModem(bool Value) { Set(FBLEVtlModem, Value); }
    bool GetVtlSpecInterface() const { return FVtlSpecInterface; }
    void SetVtlSpecInterface(bool Value) { Set(FVtlSpecInterface, Value); }
    int32_t GetVtlSpecInterfaceType() const { return FVtlSpecInterfaceType; }
    void SetVtlSpecInterfaceType(int32_t Value) { Set(FVtlSpecInterfaceType, Value); }
    const QString& GetBLEIdentifier() const { return FBLEIdentifier; }
    void SetBLEIdentifier(const QString& Value) { Set(FBLEIdentifier, Value); }
    bool GetBLEPaired() const { return FBLEPaired; }
    void SetBLEPaired(bool Value) { Set(FBLEPaired, Value); }
    const QString& GetBLEName() const { return FBLEName; }
    void SetBLEName(const QString& Value) { Set(FBLEName, Value); }
    const QString& GetSiblingComportNev() const { return FSiblingComportNev; }
    void SetSiblingComportNev(const QString& Value) { Set(FSiblingComportNev, Value); }
    bool GetDisabledModemDTRChanged() const { return FDisabledDTRChanged; }
    void SetDisabledModemDTRChanged(bool Value) { Set(FDisabledDTRChanged, Value); }
    bool GetHasMoreModemSettings() const { return FHasMoreModemSettings; }
    void SetHasMoreModemSettings(bool Value) { Set(FHasMoreModemSettings, Value); }
    bool GetEnabledMoreModemSettings() const { return FEnabledMoreModemSettings; }
    void SetEnabledMoreModemSettings(bool Value) { Set(FEnabledMoreModemSettings, Value); }
    bool GetBluetoothModem() const { return FBluetoothModem; }
    void SetBluetoothModem(bool Value) { Set(FBluetoothModem, Value); }
    bool GetBLEBluetoothModem() const { return FBLEBluetoothModem; }
    void SetBLEBluetoothModem(bool Value) { Set(FBLEBluetoothModem, Value); }
    int32_t GetTypeID() const { return FTypeID; }
    void SetTypeID(int32_t Value) { Set(FTypeID, Value); }
    int32_t GetSubTypeID() const { return FSubTypeID; }
    void SetSubTypeID(int32_t Value) { Set(FSubTypeID, Value); }
    int32_t GetGroupID() const { return FGoupID; }
    void SetGroupID(int32_t Value) { Set(FGoupID, Value); }
    const QString& GetDescriptionAndCaptionName() const { return FDescriptionAndCaptionName; }
    void SetDescriptionAndCaptionName(const QString& Value) { Set(FDescriptionAndCaptionName, Value); }
    bool GetVisible() const { return FVisible; }
    void SetVisible(bool Value) { Set(FVisible, Value); }
    bool GetTestRefreshCompleted() const { return FTestRefreshCompleted; }
    void SetTestRefreshCompleted(bool Value) { Set(FTestRefreshCompleted, Value); }
    bool GetRealComport() const { return FRealComport; }
    void SetRealComport(bool Value) { Set(FRealComport, Value); }
    // The open test found that the user may not open the port (not another program holding it).
    bool GetAccessDenied() const { return FAccessDenied; }
    // The stable name udev gives the port (/dev/serial/by-id/...), offered beside the kernel name.
    const QString& GetStableName() const { return FStableName; }
    void SetStableName(const QString& Value) { Set(FStableName, Value); }
    void SetAccessDenied(bool Value) { Set(FAccessDenied, Value); }
    const QString& GetShortCaption() const { return FShortCaption; }
    void SetShortCaption(const QString& Value) { Set(FShortCaption, Value); }

    // The entry of the same list whose port name is SiblingComportNev; null when that name is empty, the
    // sibling has gone, or this entry is in no port list.
    TCommunicationPortListItem* SiblingItem() const;
    // A modem of the maker (USB, Bluetooth serial, Bluetooth LE) or one of its special interfaces.
    bool IsVtlCompatible() const;
    // Neither used by a network nor by another program nor disabled, and visible.
    bool IsFree() const { return !FUsed && !FOutUsed && !FDisabled && FVisible; }

private:
    template <class T> void Set(T& Field, const T& Value)
    {
        if (Field != Value) {
            Field = Value;
            Changed(false);
        }
    }

    QString FCaption;
    QString FComportNev;
    QString FAliasName;
    bool FDisabled = false;
    bool FUsed = false;
    bool FOutUsed = false;
    bool FToBeDeleted = false;
    bool FNewAddItem = true;
    bool FUsbVtlModem = false;
    bool FBTVtlModem = false;
    bool FBLEVtlModem = false;
    bool FVtlSpecInterface = false;
    int32_t FVtlSpecInterfaceType = -1;
    QString FBLEIdentifier;
    bool FBLEPaired = false;
    QString FBLEName;
    QString FSiblingComportNev;
    bool FDisabledDTRChanged = false;
    bool FHasMoreModemSettings = false;
    bool FEnabledMoreModemSettings = false;
    bool FBluetoothModem = false;
    bool FBLEBluetoothModem = false;
    int32_t FTypeID = -1;
    int32_t FSubTypeID = -1;
    int32_t FGoupID = 0;
    QString FDescriptionAndCaptionName;
    bool FVisible = true;
    bool FTestRefreshCompleted = false;
    bool FRealComport = false;
    QString FShortCaption;
    bool FAccessDenied = false;
    QString FStableName;
};

// Added to the caption of an entry the user may not open.
constexpr const char* PermissionDeniedCaption = " (permission denied: not in the dialout group)";

class TCommunicationPortListItems : public TMyOwnedCollection {
public:
    // Device-name marks that classify a port (see AddNewItem).
    static constexpr const char* SerialDeviceMark = "\\Device\\Serial";
    static constexpr const char* BluetoothDeviceMark = "\\Device\\BthModem";

    explicit TCommunicationPortListItems(TPersistent* AOwner);

    TCommunicationPortListItem* GetItem(int Index) const;
    void SetItem(int Index, TCommunicationPortListItem* Value) { TMyCollection::SetItem(Index, Value); }
    TCommunicationPortListItem* Add();
    TCommunicationPortListItem* Insert(int Index);
    TCommunicationPortListItem* FirstItem() const { return GetItem(0); }
    TCommunicationPortListItem* LastItem() const { return GetItem(Count() - 1); }

    // A new entry for a port, or null when the port name or the device name is empty or the port is
    // listed already. A device name with SerialDeviceMark gives the caption "<port> [serial port]" and
    // RealComport; any other gives "<port> [<device name>]"; BluetoothDeviceMark also sets BluetoothModem.
    TCommunicationPortListItem* AddNewItem(
        const QString& aComportNev, const QString& aCaptionStr, const QString& aShortCaptionStr = QString());

    void SetAllItemTorlendoState(bool aValue);
    void SetAllItemTestRefreshCompletedState(bool aValue);
    void SetAllBLEItemTorlendoState(bool aSetTorlendoValue);
    void SetAllItemNewAddState(bool aValue);
    void DelAllTorlendoItem();
    void DelAllBLEItem();
    bool DelItemByComportNev(const QString& aComportNev);

    // Visibility filters; aGroupID -1 means every group, otherwise entries of other groups are hidden.
    void SetAllItemVisibleState(bool aValue, int aGroupID = -1);
    void SetVisibleOnAll(int aGroupID = -1) { SetAllItemVisibleState(true, aGroupID); }
    void SetVisibleOnOnlyVtlCompatible(int aGroupID = -1);
    void SetVisibleOnOnlyCompatible(int aGroupID = -1);
    void SetVisibleOnOnlyNotCompatible(int aGroupID = -1);

    // The first free entry (see IsFree) that meets each condition, or null.
    TCommunicationPortListItem* GetFirstUnUsedModemItem() const;
    // USB and Bluetooth LE modems come before Bluetooth serial modems, whatever their order.
    TCommunicationPortListItem* GetFirstUnUsedVantrelModemItem() const;
    TCommunicationPortListItem* GetFirstUnUsedVantrelBTModemItem() const;
    TCommunicationPortListItem* GetFirstUnUsedVantrelBLEModemItem() const;
    TCommunicationPortListItem* GetFirstUnUsedVantrelSpecInterfaceItem() const;
    TCommunicationPortListItem* GetFirstUnUsedModemItemBySubTypeID(int aSubTypeID) const;

    // Exact, case-sensitive lookups; the first match in list order, or null.
    TCommunicationPortListItem* FoundItemByComportNev(const QString& aComportNev) const;
    TCommunicationPortListItem* FoundItemBySiblingComportNev(const QString& aComportNev) const;
    TCommunicationPortListItem* FoundUsedItemByComportNev(const QString& aComportNev) const;
    TCommunicationPortListItem* FoundItemByBLEIdentifier(const QString& aIDValue) const;
    TCommunicationPortListItem* FoundItemByBLEName(const QString& aBLEName) const;

    int BLEPairedCount() const;

protected:
    // Sorting orders by port name, case-insensitively.
    int CompareItems(TMyCollectionItem* Item1, TMyCollectionItem* Item2) override;

private:
    template <class Pred> TCommunicationPortListItem* FindFirst(Pred pred) const
    {
        for (int i = 0; i < Count(); ++i)
            if (TCommunicationPortListItem* item = GetItem(i); item && pred(*item))
                return item;
        return nullptr;
    }
    template <class Fn> void ForEachInUpdate(Fn fn)
    {
        BeginUpdate();
        for (int i = 0; i < Count(); ++i)
            fn(*GetItem(i));
        EndUpdate();
    }
    void SetVisibleWhere(int aGroupID, const std::function<bool(const TCommunicationPortListItem&)>& Pred);
    void DeleteWhere(const std::function<bool(const TCommunicationPortListItem&)>& Pred);
};
