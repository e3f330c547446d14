/*
 * Shows a device's status and error words as two bit lists, each inside a roll-out. InitBitColors
 * supplies the entries' texts and colours, and SetDeviceErrorAndStatus passes a changed pair on to
 * the lists. Header colours depend on both the bits and the collapsed state, so they are
 * recomputed after a change of either.
 */
#include "devicewindows/TVtlGenDeviceStatusANDErrorForm.h"

#include "devicewindows/TBitCheckList.h"
#include "devicewindows/TRollOutGroup.h"

#include <QCoreApplication>

namespace {

QStringList VtlStatusFormTexts(const TStatusBitTexts& Texts)
{
    QStringList out;
    // The table holds source texts; they are translated on each call, in the "StatusBitTables"
    // context.
    for (const char* text : Texts)
        out << QCoreApplication::translate("StatusBitTables", text);
    return out;
}

} // namespace

TVtlGenDeviceStatusANDErrorForm::TVtlGenDeviceStatusANDErrorForm(TComponent* AOwner, int aNodeID, int aDeviceID)
    : TGenDeviceStatusANDErrorForm(AOwner, aNodeID, aDeviceID)
    , StatusCheckListBox(new TBitCheckList)
    , ErrorCheckListBox(new TBitCheckList)
{
    setObjectName(QStringLiteral("TVtlGenDeviceStatusANDErrorForm"));
    StatusCheckListBox->setObjectName(QStringLiteral("StatusCheckListBox"));
    ErrorCheckListBox->setObjectName(QStringLiteral("ErrorCheckListBox"));
    // The last argument is the collapsed state at the start.
    FStatusRollOut = AddRollOut(tr("Status"), StatusCheckListBox, false);
    FStatusRollOut->setObjectName(QStringLiteral("StatusRollOut"));
    FErrorsRollOut = AddRollOut(tr("Errors"), ErrorCheckListBox, true);
    FErrorsRollOut->setObjectName(QStringLiteral("ErrorsRollOut"));
}

void TVtlGenDeviceStatusANDErrorForm::InitBitColors()
{
    // The text and colour getters are virtual, so a derived window's tables are used only if this
    // runs once its construction has got past this class. The colours are copied into the members
    // first, and the entries are then built from those copies.
    FDeviceStatusArrayColor = StatusBitColors();
    FDeviceErrorArrayColor = ErrorBitColors();
    StatusCheckListBox->SetEntries(
        VtlStatusFormTexts(StatusBitTexts()), { FDeviceStatusArrayColor.begin(), FDeviceStatusArrayColor.end() });
    ErrorCheckListBox->SetEntries(
        VtlStatusFormTexts(ErrorBitTexts()), { FDeviceErrorArrayColor.begin(), FDeviceErrorArrayColor.end() });
}

void TVtlGenDeviceStatusANDErrorForm::SetDeviceErrorAndStatus(const THART_ERRSTAT& Value)
{
    // A repeated pair leaves the lists alone; a difference in either half refreshes both.
    if (Value.error == FDeviceStatusAndErrors.error && Value.status == FDeviceStatusAndErrors.status)
        return;
    FDeviceStatusAndErrors = Value;
    DeviceErrorAndStatusRefresh(Value);
}

void TVtlGenDeviceStatusANDErrorForm::DeviceErrorAndStatusRefresh(const THART_ERRSTAT& Value)
{
    StatusCheckListBox->SetBits(Value.status, 16);
    ErrorCheckListBox->SetBits(Value.error, 16);
    // Comes last because the header colours are read from the bits just set.
    ColourRollOutHeaders();
}

void TVtlGenDeviceStatusANDErrorForm::ColourRollOutHeaders()
{
    ColourRollOutHeader(FStatusRollOut, StatusCheckListBox, TWinColor::clLime);
    ColourRollOutHeader(FErrorsRollOut, ErrorCheckListBox, TWinColor::clRed);
}

void TVtlGenDeviceStatusANDErrorForm::ColourRollOutHeader(
    TRollOutGroup* RollOut, const TBitCheckList* List, TWinColor Highlight)
{
    // Example: an error word with one bit set turns the collapsed "Errors" header red; once
    // expanded, the header returns to the plain button colour.
    if (RollOut->IsCollapsed())
        RollOut->SetHeaderColor(List->AnyChecked() ? Highlight : TWinColor::clBtnFace);
    else
        RollOut->SetHeaderColor(TWinColor::clBtnFace);
}

void TVtlGenDeviceStatusANDErrorForm::RollOutCollapsedChanged(TRollOutGroup* RollOut, bool Collapsed)
{
    TGenDeviceStatusANDErrorForm::RollOutCollapsedChanged(RollOut, Collapsed);
    // Recolours both headers; the one whose state did not change gets the same colour again.
    ColourRollOutHeaders();
}

void TVtlGenDeviceStatusANDErrorForm::SetStatusFieldsCollapsedState(bool aCollapsed)
{
    FStatusRollOut->SetCollapsed(aCollapsed);
}

void TVtlGenDeviceStatusANDErrorForm::SetErrorFieldsCollapsedState(bool aCollapsed)
{
    FErrorsRollOut->SetCollapsed(aCollapsed);
}
