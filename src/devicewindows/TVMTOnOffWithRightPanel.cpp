/*
 * Adds the button panel to the editor with the selector, and combines each requested Send, Save or
 * Del All state with whether the table is in use.
 */
#include "devicewindows/TVMTOnOffWithRightPanel.h"

#include "devicewindows/TVMTButtonPanel.h"

#include <QPushButton>

TVMTOnOffWithRightPanel::TVMTOnOffWithRightPanel(QWidget* Parent)
    : TVMTOnOffList_Frame(Parent)
{
    setObjectName(QStringLiteral("TVMTOnOffWithRightPanel"));
    FPanel = AddVMTButtonPanel(this);
    UpdateAllButtons(false);
}

void TVMTOnOffWithRightPanel::UpdateSendAndSaveButtons(bool Value)
{
    // With the table out of use, both buttons stay disabled even when Value is true.
    FPanel.Send->setEnabled(Value && GetVMTEnabled());
    FPanel.Save->setEnabled(Value && GetVMTEnabled());
}

void TVMTOnOffWithRightPanel::UpdateDelAllButton(bool Value)
{
    FPanel.DelAll->setEnabled(Value && GetVMTEnabled());
}

void TVMTOnOffWithRightPanel::UpdateAllButtons(bool Value)
{
    UpdateVMTButtonPanel(this, FPanel, Value);
}
