#include "devicewindows/TVMT_Frame.h"

#include "devicewindows/VMTButtonPanel.h"

#include <QPushButton>

TVMT_Frame::TVMT_Frame(QWidget* Parent)
    : TVMTList_Frame(Parent)
{
    setObjectName(QStringLiteral("TVMT_Frame"));
    const TVMTButtonPanel panel = AddVMTButtonPanel(this);
    GetGomb = panel.Get;
    SendGomb = panel.Send;
    DelAllGomb = panel.DelAll;
    LoadGomb = panel.Load;
    SaveGomb = panel.Save;
    UpdateAllButtons(false);
}

void TVMT_Frame::UpdateSendAndSaveButtons(bool Value)
{
    SendGomb->setEnabled(Value);
    SaveGomb->setEnabled(Value);
}

void TVMT_Frame::UpdateDelAllButton(bool Value)
{
    DelAllGomb->setEnabled(Value);
}

void TVMT_Frame::UpdateAllButtons(bool Value)
{
    UpdateVMTButtonPanel(this, { GetGomb, SendGomb, DelAllGomb, LoadGomb, SaveGomb }, Value);
}
