/*
 * Builds the button column from its form, places it beside the frame's list and forwards each
 * click to the matching frame method. The returned pointers are what UpdateVMTButtonPanel later
 * needs to switch the buttons.
 */
#include "devicewindows/TVMTButtonPanel.h"
#include "ui_TVMTButtonPanel.h"

#include "devicewindows/TVMTList_Frame.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TVMTButtonPanel AddVMTButtonPanel(TVMTList_Frame* Frame)
{
    auto* host = new QWidget(Frame);
    Ui::TVMTButtonPanel ui;
    ui.setupUi(host);
    const TVMTButtonPanel panel { ui.GetGomb, ui.SendGomb, ui.DelAllGomb, ui.LoadGomb, ui.SaveGomb };
    // The list frame's layout holds the list; the panel goes on its right.
    auto* outer = static_cast<QVBoxLayout*>(Frame->layout());
    auto* row = new QHBoxLayout;
    // The list leaves the outer layout first, as a widget should be managed by one layout at a
    // time.
    outer->removeWidget(Frame->List());
    // Stretch 1 gives the list the spare width; the buttons keep theirs.
    row->addWidget(Frame->List(), 1);
    row->addWidget(host);
    outer->addLayout(row);
    // Frame is the context object of these connections, so they end with it and the captured
    // pointer is not used afterwards.
    QObject::connect(panel.Get, &QPushButton::clicked, Frame, [Frame] { Frame->GetVMTItemsFromDevice(); });
    QObject::connect(panel.Send, &QPushButton::clicked, Frame, [Frame] { Frame->SendVMTItemsToDevice(); });
    QObject::connect(panel.DelAll, &QPushButton::clicked, Frame, [Frame] { Frame->DeleteAllFromDevice(); });
    QObject::connect(panel.Load, &QPushButton::clicked, Frame, [Frame] { Frame->LoadFromFile(); });
    QObject::connect(panel.Save, &QPushButton::clicked, Frame, [Frame] { Frame->SaveToFile(); });
    return panel;
}

void UpdateVMTButtonPanel(TVMTList_Frame* Frame, const TVMTButtonPanel& Panel, bool Value)
{
    Panel.Get->setEnabled(Value);
    Panel.Load->setEnabled(Value);
    if (!Value) {
        Panel.DelAll->setEnabled(false);
        Panel.Send->setEnabled(false);
        Panel.Save->setEnabled(false);
        return;
    }
    // "Del All", "Send" and "Save" depend on more than Value, so the frame works out their state.
    Frame->UpdateDelAllButton(Frame->GetDelAllGombEnabled());
    Frame->RefreshSendAndSaveButtons();
}
