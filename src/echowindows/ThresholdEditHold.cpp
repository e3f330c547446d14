/*
 * Ties the user's threshold edits to the store's held flag. An accepted point edit sets the flag
 * and starts the map recalculation, while a loaded file sets only the flag, and only when it
 * changed the set. Two questions guard the held edits: the one before a discard clears the flag on
 * Yes, the one at close just reports the choice and leaves the flag to the caller. The rules
 * supply the question texts, and an empty text means there is nothing to ask.
 */
#include "echowindows/ThresholdEditHold.h"

#include "echo/TBaseThresholdCurveDescriptorSettings.h"
#include "echo/TEchoInfoStorageHolder.h"
#include "echo/ThresholdSetContent.h"
#include "echowindows/TThresholdSettingsItemEditForm.h"
#include "echowindows/rules/K700EchoDiagramRules.h"
#include "echowindows/rules/ThresholdFileRules.h"
#include "platform/UserDialogs.h"

void HoldThresholdEdits(TEchoInfoStorageHolder& Store)
{
    Store.SetThresholdEditsHeld(true);
    Store.StartReCalcThresholdMaps();
}

bool MayDiscardThresholdEdits(TEchoInfoStorageHolder* Store)
{
    if (!Store)
        return true;
    const QString question = K700DiscardThresholdEditsQuestion(Store->GetThresholdEditsHeld());
    if (question.isEmpty())
        return true;
    if (UserDialogs().MessageDlg(question, TMsgDlgType::mtConfirmation, { TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo })
        != TModalResult::mrYes)
        return false;
    // Reached on Yes alone; closing the box in any other way leaves the edits held.
    Store->SetThresholdEditsHeld(false);
    return true;
}

THeldThresholdEditsAtClose AskAboutHeldThresholdEditsAtClose(TEchoInfoStorageHolder* Store)
{
    const QString question = K700UnsentThresholdEditsQuestion(Store && Store->GetThresholdEditsHeld());
    if (question.isEmpty())
        return THeldThresholdEditsAtClose::Close;
    switch (UserDialogs().MessageDlg(
        question, TMsgDlgType::mtConfirmation, { TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel })) {
    case TModalResult::mrYes:
        return THeldThresholdEditsAtClose::Send;
    case TModalResult::mrNo:
        return THeldThresholdEditsAtClose::Close;
    // Cancel, or a box ended without a button, keeps the window open, the outcome that decides
    // nothing about the edits.
    default:
        return THeldThresholdEditsAtClose::Stay;
    }
}

bool EditHeldThresholdPoint(QWidget* Parent, TThresholdSettingsItem* Item, TEchoInfoStorageHolder* Store)
{
    TThresholdSettingsItemEditForm editor(Parent);
    editor.SetThresholdSettingsItem(Item);
    const bool accepted = editor.exec() == QDialog::Accepted;
    if (accepted && Store)
        HoldThresholdEdits(*Store);
    return accepted;
}

int32_t LoadHeldThresholdSettingsFile(TEchoInfoStorageHolder* Store)
{
    // Looks the descriptor up anew on each call, so the second reading does not depend on a
    // pointer taken before the load. Without a store or descriptor the content counts as empty.
    const auto content = [Store] {
        const TBaseThresholdCurveDescriptorSettings* descriptor
            = Store ? Store->GetThresholdCurveDescriptorSettings() : nullptr;
        return descriptor ? ThresholdSetContent(*descriptor->GetUserSettingsSet()) : QList<double>();
    };
    // Has to be taken before the load, or there is no old content left to compare with.
    const QList<double> before = content();
    const int32_t result = LoadThresholdSettingsFile(Store);
    // A failed load leaves the set as it was, and a file holding what the set held changes nothing: nothing
    // new to hold.
    if (result > 0 && !SameThresholdSetContent(before, content()))
        Store->SetThresholdEditsHeld(true);
    return result;
}
