#pragma once
// The node window's device list without the widget: one row per device of the network, in device order,
// each with its ten cell texts, its tick and its row state. The window draws what this table says.

#include "hart/HARTTypes.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

enum TDeviceListColumn {
    dlcNo,
    dlcAddress,
    dlcTag,
    dlcDescriptor,
    dlcDate,
    dlcMessage,
    dlcStatus,
    dlcFactory,
    dlcDeviceTypeID,
    dlcDeviceID,
    dlcColumnCount
};

// 0 new, 1 valid device, 2 invalid identifier, 3 identifier 0 allowed, 4 polling address conflict.
enum class TDeviceRowState : uint8_t { New = 0, Valid = 1, InvalidID = 2, ZeroIDAllowed = 3, AddressConflict = 4 };

struct TDeviceRow {
    std::array<QString, dlcColumnCount> Cells;
    bool Checked = false;
    TDeviceRowState State = TDeviceRowState::New;
};

class TNodeDeviceRows {
public:
    static const char* const InvalidDeviceIDText; // "WARNING: Invalid DeviceID!"
    static const char* const AddressConflictText; // "Error! "Polling Address" conflict!"

    int Count() const { return FRows.size(); }
    bool HasRow(int Index) const { return Index >= 0 && Index < FRows.size(); }
    const TDeviceRow& Row(int Index) const { return FRows.at(Index); }
    int DeviceNum() const { return FDeviceNum; }

    void Clear();
    // Appends the row of a found device: running number, address, factory, type, identifier; the state from
    // the identifier (1 when not 0, else 3 when identifier 0 is allowed, else 2 with the warning text).
    void AddRow(const TDevice& Device, const QString& FactoryName, bool ZeroIDAllowed);
    // Sets a cell; false for a missing row.
    bool SetCell(int Index, TDeviceListColumn Column, const QString& Text);
    // The status text; a row of state 3 keeps the warning behind it, a row of state 2 keeps the warning
    // (alone, or behind a non-empty text). False when nothing changed.
    bool SetRowStatusText(int Index, const QString& Text);
    // The state from an identifier (as AddRow); true when the state changed.
    bool SetStateFromDeviceID(int Index, uint32_t DevID, bool ZeroIDAllowed);
    // State 1 empties the status, 4 unticks the row and sets the conflict text, 2 and 3 set the state only.
    void SetRowState(int Index, TDeviceRowState State);
    void SetChecked(int Index, bool Checked);
    // Rows in state 1 or 3 take device actions and ticks.
    bool RowAcceptsActions(int Index) const;

    // Cell background: red status and identifier cells and silver others for states 2 and 3, yellow for
    // state 4, none (the list's own) otherwise; with the modem error every cell takes the list's colour.
    static QColor CellBackground(TDeviceRowState State, int Column, bool ModemError);

    static QString DeviceIDText(uint32_t DevID);
    static QString DeviceTypeText(uint16_t DevTypeID);

private:
    QList<TDeviceRow> FRows;
    int FDeviceNum = 0;
};
