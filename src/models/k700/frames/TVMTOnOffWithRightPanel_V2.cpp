/*
 * Puts a button panel to the right of the table list and enables its buttons by the table's state.
 * Clicks go straight to the inherited get, send, delete, load and save actions. The three Update
 * methods override the base class's hooks; each asks Decide for a full set of button states and
 * lets Apply write only the group it is responsible for.
 */
#include "models/k700/frames/TVMTOnOffWithRightPanel_V2.h"

#include "models/k700/rules/K700FrameRules.h"
#include "params/TVMTHolder.h"

#include "ui_TVMTRightPanel_V2.h"

#include <QHBoxLayout>
#include <QTreeWidget>
#include <QVBoxLayout>

TVMTOnOffWithRightPanel_V2::TVMTOnOffWithRightPanel_V2(QWidget* Parent)
    : TVMTOnOff_Frame_V2(Parent)
    , FUi(std::make_unique<Ui::TVMTRightPanel_V2>())
    , FPanel(new QWidget(this))
{
    setObjectName(QStringLiteral("TVMTOnOffWithRightPanel_V2"));
    FUi->setupUi(FPanel);
    FPanel->layout()->setContentsMargins(0, 0, 0, 0);
    // The list goes into a row with the panel on its right.
    auto* outer = static_cast<QVBoxLayout*>(layout());
    auto* row = new QHBoxLayout;
    // Only ends the outer layout's hold on the list; the widget and its parent stay. The list then
    // gets stretch 1 in the row and the row stretch 1 in the page, so spare room goes to the list
    // rather than to the panel.
    outer->removeWidget(List());
    row->addWidget(List(), 1);
    row->addWidget(FPanel);
    outer->addLayout(row, 1);
    connect(FUi->GetGomb, &QPushButton::clicked, this, [this] { GetVMTItemsFromDevice(); });
    connect(FUi->SendGomb, &QPushButton::clicked, this, [this] { SendVMTItemsToDevice(); });
    connect(FUi->DelAllGomb, &QPushButton::clicked, this, [this] { DeleteAllFromDevice(); });
    connect(FUi->LoadGomb, &QPushButton::clicked, this, [this] { LoadFromFile(); });
    connect(FUi->SaveGomb, &QPushButton::clicked, this, [this] { SaveToFile(); });
    for (QPushButton* off : { FUi->SendGomb, FUi->SaveGomb, FUi->DelAllGomb })
        off->setEnabled(false);
    // While the base constructor ran, virtual calls could not reach this class's overrides, so the
    // buttons get their first state here, after the panel exists.
    UpdateAllButtons(FButtonsEnabled && GetVMTEnabled());
}

TVMTOnOffWithRightPanel_V2::~TVMTOnOffWithRightPanel_V2() = default;

bool TVMTOnOffWithRightPanel_V2::HasItems() const
{
    return List()->topLevelItemCount() > 0;
}

TVMTRightPanelButtons TVMTOnOffWithRightPanel_V2::Decide(bool On, bool Items, bool DelAllAsked) const
{
    return VMTRightPanelButtons(On, Items, GetVMTEnabled(), DelAllAsked);
}

// The three flags choose which groups are written; buttons of the other groups keep their state,
// so a caller may pass Decide placeholder arguments for them.
void TVMTOnOffWithRightPanel_V2::Apply(
    const TVMTRightPanelButtons& Buttons, bool SendAndSave, bool DelAll, bool GetAndLoad)
{
    if (SendAndSave) {
        FUi->SendGomb->setEnabled(Buttons.Send);
        FUi->SaveGomb->setEnabled(Buttons.Save);
    }
    if (DelAll)
        FUi->DelAllGomb->setEnabled(Buttons.DelAll);
    if (GetAndLoad) {
        FUi->GetGomb->setEnabled(Buttons.Get);
        FUi->LoadGomb->setEnabled(Buttons.Load);
    }
}

void TVMTOnOffWithRightPanel_V2::UpdateSendAndSaveButtons(bool Items)
{
    if (FUi)
        Apply(Decide(true, Items, false), true, false, false);
}

void TVMTOnOffWithRightPanel_V2::UpdateDelAllButton(bool Asked)
{
    // Items is passed as false because only the DelAll result is used; UpdateAllButtons has
    // already put the test for items into Asked.
    if (FUi)
        Apply(Decide(true, false, Asked), false, true, false);
}

// The buttons serve a bound table that is in use.
void TVMTOnOffWithRightPanel_V2::UpdateAllButtons(bool Value)
{
    if (!FUi)
        return;
    const bool On = Value && FButtonsEnabled && GetVMTEnabled();
    // When off, all five buttons are written here. When on, only Get and Load are, since the
    // others depend on the table's contents and are settled by the two calls below; the false
    // arguments then do not reach them.
    Apply(Decide(On, false, false), !On, !On, true);
    if (!On)
        return;
    RefreshSendAndSaveButtons();
    UpdateDelAllButton(GetDelAllGombEnabled() && HasItems());
}

QPushButton* TVMTOnOffWithRightPanel_V2::GetButton() const
{
    return FUi->GetGomb;
}
QPushButton* TVMTOnOffWithRightPanel_V2::SendButton() const
{
    return FUi->SendGomb;
}
QPushButton* TVMTOnOffWithRightPanel_V2::DelAllButton() const
{
    return FUi->DelAllGomb;
}
QPushButton* TVMTOnOffWithRightPanel_V2::LoadButton() const
{
    return FUi->LoadGomb;
}
QPushButton* TVMTOnOffWithRightPanel_V2::SaveButton() const
{
    return FUi->SaveGomb;
}
