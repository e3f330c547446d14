#pragma once
// Settings of the modem's Bluetooth module: its additional name, PIN and module type. A newer (BLE)
// module's additional name holds three fields separated by BLENameStringSeparator: part number and type
// code, serial number, and the name the user gives it.

#include "platform/Events.h"
#include "platform/TObject.h"

#include <QChar>
#include <QString>

class TZEM908CommandEngine;

class TZEM908BTModulAdditionalSettings : public TPersistent {
public:
    // aOwnerCommandEngine, when given, supplies the firmware version that decides the module name.
    explicit TZEM908BTModulAdditionalSettings(TZEM908CommandEngine* aOwnerCommandEngine = nullptr);

    // Name, PIN and type to their defaults ("", "8527", ""); the changed mark is cleared. No events.
    virtual void Init();

    TZEM908CommandEngine* GetCommandEngine() const { return FOwnerCommandEngine; }

    const QString& GetBTModulAdditionalName() const { return FBluetoothModulAdditionalName; }
    const QString& GetPINCode() const { return FBluetoothModulPINPSW; }
    const QString& GetBluetoothModulType() const { return FBluetoothModulType; }
    QChar GetBLENameStringSeparator() const { return FBLENameStringSeparator; }
    // Each setter stores a different value, marks the change and raises OnChanged outside a bracket.
    void SetBTModulAdditionalName(const QString& Value);
    void SetPINCode(const QString& Value);
    void SetBluetoothModulType(const QString& Value);
    void SetBLENameStringSeparator(QChar Value) { FBLENameStringSeparator = Value; }

    // The module's full name: the additional name with firmware above 7.0, else "ZEM908-BT" followed by it.
    QString BTModulName() const;
    // Fields 0 and 1 of a newer module's additional name (empty when the name has too few separators).
    QString GetPartNumberTypeCodeStr() const;
    QString GetSerialNumberStr() const;
    // Field 2; writing a different value replaces field 2 of the additional name.
    QString BLENameStr() const;
    void SetBLENameStr(const QString& Value);

    bool IsChanged() const { return FChangedSettings; }
    void ClearChangedState() { FChangedSettings = false; }
    // As the configuration's bracket: OnBeginUpdate, then OnChanged (when changed) and OnEndUpdate.
    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const { return FUpdateCount > 0; }

    // False for nil; else whether name and PIN are equal (the type is not compared).
    bool IsEqual(const TZEM908BTModulAdditionalSettings* aBTMASettings) const;
    // Copies name, PIN, type and separator, without events.
    void AssignTo(TPersistent* Dest) override;

    TNotifyEvent OnChanged;
    TNotifyEvent OnBeginUpdate;
    TNotifyEvent OnEndUpdate;

private:
    void Store(QString& Field, const QString& Value);

    TZEM908CommandEngine* FOwnerCommandEngine = nullptr;
    QString FBluetoothModulAdditionalName;
    QString FBluetoothModulPINPSW;
    QString FBluetoothModulType;
    QChar FBLENameStringSeparator = u'*';
    bool FChangedSettings = false;
    int32_t FUpdateCount = 0;
};
