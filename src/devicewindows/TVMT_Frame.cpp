/*
 * Joins the plain table editor to a button panel and passes the requested button states straight
 * to it, with no further condition.
 */
#include "devicewindows/TVMT_Frame.h"

#include "devicewindows/TVMTButtonPanel.h"

#include <QPushButton>

TVMT_Frame::TVMT_Frame(QWidget* Parent)
    : TVMTList_Frame(Parent)
{
    setObjectName(QStringLiteral("TVMT_Frame"));
    FPanel = AddVMTButtonPanel(this);
    // Runs after AddVMTButtonPanel because the update works on the buttons held in FPanel.
    UpdateAllButtons(false);
}

void TVMT_Frame::UpdateSendAndSaveButtons(bool Value)
{
    FPanel.Send->setEnabled(Value);
    FPanel.Save->setEnabled(Value);
}

void TVMT_Frame::UpdateDelAllButton(bool Value)
{
    FPanel.DelAll->setEnabled(Value);
}

void TVMT_Frame::UpdateAllButtons(bool Value)
{
    UpdateVMTButtonPanel(this, FPanel, Value);
}
