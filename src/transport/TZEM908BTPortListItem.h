#pragma once
// The maker's modems that the computer has paired as Bluetooth devices: name, device address and the
// serial port of the device (the port list fills them from the paired-device records).

#include "foundation/TMyCollectionItem.h"
#include "foundation/TMyOwnedCollection.h"

#include <QString>

class TZEM908BTPortListItem : public TMyCollectionItem {
public:
    // The model word that precedes the name the user gave the modem.
    static constexpr const char* ModelWord = "ZEM908-BT";

    void AssignTo(TPersistent* Dest) override;

    const QString& GetBTName() const { return FBTName; }
    void SetBTName(const QString& Value) { Set(FBTName, Value); }
    const QString& GetBTAssocBdAddr() const { return FBTAssocBdAddr; }
    void SetBTAssocBdAddr(const QString& Value) { Set(FBTAssocBdAddr, Value); }
    const QString& GetBTComPortName() const { return FBTComPortName; }
    void SetBTComPortName(const QString& Value) { Set(FBTComPortName, Value); }
    bool GetSelDel() const { return FSelDel; }
    void SetSelDel(bool Value) { Set(FSelDel, Value); }
    bool GetBLEModulType() const { return FBLEModulType; }
    void SetBLEModulType(bool Value) { Set(FBLEModulType, Value); }

    // What follows the first ModelWord in BTName (its leading blank kept); empty without the word.
    QString GetBTNameByUser() const;

private:
    template <class T> void Set(T& Field, const T& Value)
    {
        if (Field != Value) {
            Field = Value;
            Changed(false);
        }
    }

    QString FBTName;
    QString FBTAssocBdAddr;
    QString FBTComPortName;
    bool FSelDel = false;
    bool FBLEModulType = false;
};

class TZEM908BTPortListItems : public TMyOwnedCollection {
public:
    explicit TZEM908BTPortListItems(TPersistent* AOwner);

    TZEM908BTPortListItem* GetItem(int Index) const;
    TZEM908BTPortListItem* Add();
    TZEM908BTPortListItem* Insert(int Index);
    TZEM908BTPortListItem* FirstItem() const { return GetItem(0); }
    TZEM908BTPortListItem* LastItem() const { return GetItem(Count() - 1); }

    // Always adds (a device with two serial ports has two entries), not marked for deletion.
    TZEM908BTPortListItem* AddNewItem(
        const QString& aBTName, const QString& aBTAssocBdAddr, const QString& aBTComportName);

    // First exact match, or null.
    TZEM908BTPortListItem* FindItemByBTName(const QString& aBTName) const;
    TZEM908BTPortListItem* FindItemByBTAssocBdAddr(const QString& aBTAssocBdAddr) const;
    TZEM908BTPortListItem* FindItemByBTComportName(const QString& aBTComportName) const;

    void SetAllItemSelDelState(bool aSelDelState);
    void DelAllSelDelItem();

private:
    template <class Pred> TZEM908BTPortListItem* FindFirst(Pred pred) const
    {
        for (int i = 0; i < Count(); ++i)
            if (TZEM908BTPortListItem* item = GetItem(i); pred(*item))
                return item;
        return nullptr;
    }
};
