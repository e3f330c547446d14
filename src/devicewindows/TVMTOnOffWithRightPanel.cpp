#include "devicewindows/TVMTOnOffWithRightPanel.h"

#include "devicewindows/VMTButtonPanel.h"

#include <QPushButton>

TVMTOnOffWithRightPanel::TVMTOnOffWithRightPanel(QWidget* Parent)
    : TVMTOnOffList_Frame(Parent)
{
    setObjectName(QStringLiteral("TVMTOnOffWithRightPanel"));
    const TVMTButtonPanel panel = AddVMTButtonPanel(this);
    GetGomb = panel.Get;
    SendGomb = panel.Send;
    DelAllGomb = panel.DelAll;
    LoadGomb = panel.Load;
    SaveGomb = panel.Save;
    UpdateAllButtons(false);
}

void TVMTOnOffWithRightPanel::UpdateSendAndSaveButtons(bool Value)
{
    SendGomb->setEnabled(Value && GetVMTEnabled());
    SaveGomb->setEnabled(Value && GetVMTEnabled());
}

void TVMTOnOffWithRightPanel::UpdateDelAllButton(bool Value)
{
    DelAllGomb->setEnabled(Value && GetVMTEnabled());
}

void TVMTOnOffWithRightPanel::UpdateAllButtons(bool Value)
{
    UpdateVMTButtonPanel(this, { GetGomb, SendGomb, DelAllGomb, LoadGomb, SaveGomb }, Value);
}
