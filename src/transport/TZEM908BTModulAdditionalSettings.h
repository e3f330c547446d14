#pragma once
// Settings of the modem's Bluetooth module: its additional name, PIN and module type. A newer (BLE)
// module's additional name holds three fields separated by BLENameStringSeparator: part number and type
// code, serial number, and the name the user gives it. Listeners register links or set the holder base's
// OnChanged, OnBeginUpdate and OnEndUpdate.

#include "foundation/TBasePropertyHolder.h"

#include <QChar>
#include <QString>

class TZEM908CommandEngine;

class TZEM908BTModulAdditionalSettings : public TBasePropertyHolder {
public:
    // aOwnerCommandEngine, when given, owns the settings and supplies the firmware version that decides
    // the module name. Make with NewObject; the settings start at their defaults either way.
    explicit TZEM908BTModulAdditionalSettings(TZEM908CommandEngine* aOwnerCommandEngine = nullptr);

    // Name, PIN and type to their defaults ("", "8527", ""); the changed mark is cleared. No events.
    void Init() override;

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

    // Set by a change until cleared (ClearChangedState, the outermost BeginUpdate, the end of the
    // outermost bracket); the modem port sends the name while it is set.
    bool IsChanged() const { return FChangedSettings; }
    void ClearChangedState() { FChangedSettings = false; }
    bool IsUpdating() const { return UpdateInProgress(); }

    // False for nil; else whether name and PIN are equal (the type is not compared).
    bool IsEqual(const TZEM908BTModulAdditionalSettings* aBTMASettings) const;
    // Copies name, PIN, type and separator, without events.
    void AssignTo(TPersistent* Dest) override;

protected:
    void Changed() override;
    void DoBeginUpdate() override;
    void DoEndUpdate() override;

private:
    void Store(QString& Field, const QString& Value);

    TZEM908CommandEngine* FOwnerCommandEngine = nullptr;
    QString FBluetoothModulAdditionalName;
    QString FBluetoothModulPINPSW;
    QString FBluetoothModulType;
    QChar FBLENameStringSeparator = u'*';
    bool FChangedSettings = false;
};
