/*
 * Keeps the device list as rows of texts plus a state, and keeps the two in step. AddRow derives
 * the state from the identifier; SetRowStatusText then uses that state to decide how a new status
 * is worded, and RowAcceptsActions and CellBackground also go by the state. Methods that take an
 * index ignore a missing row, so a late reply for a removed row does no harm; those with a result
 * return false for it.
 */
#include "app/rules/TNodeDeviceRows.h"

#include "platform/SysUtils.h"

const char* const TNodeDeviceRows::InvalidDeviceIDText = "WARNING: Invalid DeviceID!";
const char* const TNodeDeviceRows::AddressConflictText = "Error! \"Polling Address\" conflict!";

void TNodeDeviceRows::Clear()
{
    FRows.clear();
    FDeviceNum = 0;
}

QString TNodeDeviceRows::DeviceIDText(uint32_t DevID)
{
    // At least six hexadecimal digits, padded with zeros: 0x123 becomes "000123".
    return Format(QStringLiteral("%0.6x"), { DevID });
}

QString TNodeDeviceRows::DeviceTypeText(uint16_t DevTypeID)
{
    // At least two decimal digits: 7 becomes "07", 123 stays "123".
    return Format(QStringLiteral("%0.2d"), { DevTypeID });
}

void TNodeDeviceRows::AddRow(const TDevice& Device, const QString& FactoryName, bool ZeroIDAllowed)
{
    TDeviceRow row;
    row.Cells[dlcNo] = QString::number(FDeviceNum + 1);
    row.Cells[dlcAddress] = QString::number(Device.Saddress);
    row.Cells[dlcFactory] = FactoryName;
    row.Cells[dlcDeviceTypeID] = DeviceTypeText(Device.DevTypeID);
    row.Cells[dlcDeviceID] = DeviceIDText(Device.DevID);
    FRows.append(row);
    ++FDeviceNum;
    const int index = FRows.size() - 1;
    // The row has to be in the list already, since the state is set by index.
    SetStateFromDeviceID(index, Device.DevID, ZeroIDAllowed);
    // Written straight into the cell: through SetRowStatusText a row with identifier 0 allowed
    // would show the warning behind a " BUT ".
    if (Device.DevID == 0)
        FRows[index].Cells[dlcStatus] = QString::fromLatin1(InvalidDeviceIDText);
}

bool TNodeDeviceRows::SetCell(int Index, TDeviceListColumn Column, const QString& Text)
{
    if (!HasRow(Index))
        return false;
    FRows[Index].Cells[Column] = Text;
    return true;
}

// Turns a reply's text into what the row shows. With identifier 0 allowed, "OK" becomes "OK BUT
// WARNING: Invalid DeviceID!"; in the states New, Valid and AddressConflict the text is stored as
// given.
bool TNodeDeviceRows::SetRowStatusText(int Index, const QString& Text)
{
    if (!HasRow(Index) || FRows[Index].Cells[dlcStatus] == Text)
        return false;
    TDeviceRow& row = FRows[Index];
    const QString warning = QString::fromLatin1(InvalidDeviceIDText);
    QString shown = Text;
    if (row.State == TDeviceRowState::ZeroIDAllowed)
        shown = Text + QStringLiteral(" BUT ") + warning;
    // A device that cannot be used keeps telling why: a later reply's text must not hide the warning.
    else if (row.State == TDeviceRowState::InvalidID)
        shown = Text.isEmpty() || Text == warning ? warning : Text + QStringLiteral(" BUT ") + warning;
    // Compared again after the wording: a repeated "OK" differs from the stored long text but
    // leads to the same one, so nothing changed.
    if (row.Cells[dlcStatus] == shown)
        return false;
    row.Cells[dlcStatus] = shown;
    return true;
}

// Sets the state only; the status text and the tick stay as they are.
bool TNodeDeviceRows::SetStateFromDeviceID(int Index, uint32_t DevID, bool ZeroIDAllowed)
{
    if (!HasRow(Index))
        return false;
    TDeviceRowState state = TDeviceRowState::Valid;
    if (DevID == 0)
        state = ZeroIDAllowed ? TDeviceRowState::ZeroIDAllowed : TDeviceRowState::InvalidID;
    const bool changed = FRows[Index].State != state;
    FRows[Index].State = state;
    return changed;
}

void TNodeDeviceRows::SetRowState(int Index, TDeviceRowState State)
{
    if (!HasRow(Index))
        return;
    TDeviceRow& row = FRows[Index];
    // A row with an address conflict takes no actions, so its tick must not remain.
    if (State == TDeviceRowState::AddressConflict)
        row.Checked = false;
    row.State = State;
    // A row that becomes valid loses the conflict's text, not the last reply's status.
    if (State == TDeviceRowState::Valid && row.Cells[dlcStatus] == QLatin1String(AddressConflictText))
        row.Cells[dlcStatus].clear();
    else if (State == TDeviceRowState::AddressConflict)
        row.Cells[dlcStatus] = QString::fromLatin1(AddressConflictText);
}

void TNodeDeviceRows::SetChecked(int Index, bool Checked)
{
    if (HasRow(Index))
        FRows[Index].Checked = Checked;
}

bool TNodeDeviceRows::RowAcceptsActions(int Index) const
{
    if (!HasRow(Index))
        return false;
    const TDeviceRowState state = FRows[Index].State;
    return state == TDeviceRowState::Valid || state == TDeviceRowState::ZeroIDAllowed;
}

QColor TNodeDeviceRows::CellBackground(TDeviceRowState State, int Column, bool ModemError)
{
    // The modem error comes before the row state, so it greys even conflict and invalid rows.
    if (ModemError)
        return QColor(128, 128, 128);
    switch (State) {
    case TDeviceRowState::InvalidID:
    case TDeviceRowState::ZeroIDAllowed:
        return Column == dlcStatus || Column == dlcDeviceID ? QColor(Qt::red) : QColor(192, 192, 192);
    case TDeviceRowState::AddressConflict:
        return QColor(Qt::yellow);
    default:
        // An invalid QColor stands for "no colour of its own"; new and valid rows end here.
        return QColor();
    }
}
