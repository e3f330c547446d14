/*
 * Decides what the echo list frame reads and carries out saving and loading of recordings. The
 * read functions only translate button and box states into a mode. Save and load take the store,
 * settle a file name, call the store and turn its answer into an EchoFileResult code; ShowMessages
 * governs the message boxes, while the file dialogs appear whenever the name is empty.
 */
#include "echowindows/rules/EchoListFrameRules.h"

#include "echo/TEchoInfoStorageHolder.h"
#include "echo/TEchoListItems.h"
#include "echo/TEchoMapItems.h"
#include "echo/TEchoMapsItems.h"
#include "platform/UserDialogs.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
// These free functions have no class of their own to translate under, so the context name is fixed
// here. It must match the one in the translation files, or the texts stay untranslated.
QString FileRulesTr(const char* Text)
{
    return QCoreApplication::translate("TEchoListMapFrame", Text);
}
} // namespace

int EchoListGetMode(bool AutoRefreshChecked, bool GetButtonDown, bool OnlyEchoList)
{
    // Without Auto Refresh the button's position plays no part: each press means one read.
    if (!AutoRefreshChecked)
        return OnlyEchoList ? EchoGetMode::ListOnlyOnce : EchoGetMode::ListAndMapsOnce;
    if (!GetButtonDown)
        return EchoGetMode::Stop;
    return OnlyEchoList ? EchoGetMode::ListOnlyRepeated : EchoGetMode::ListAndMapsRepeated;
}

TEchoDiagramRefresh EchoDiagramRefreshOf(bool Repeating, bool OnlyEchoList)
{
    if (Repeating)
        return { EchoGetMode::Stop, EchoAutoRefreshRefreshesText() };
    // Passing Auto Refresh as off selects a single read whatever the real box says.
    return { EchoListGetMode(false, false, OnlyEchoList), QString() };
}

QString EchoAutoRefreshRefreshesText()
{
    return FileRulesTr("Auto Refresh is on: the diagram is refreshed at every repeated read.");
}

bool EchoListSaveIsPossible(const TEchoInfoStorageHolder* Holder)
{
    if (!Holder)
        return false;
    // One echo in the list is enough; the map samples are counted only when the list is missing or
    // empty.
    const TEchoListItems* list = Holder->GetEchoList();
    if (list && list->GetTableSize() > 0)
        return true;
    const TEchoMapsItems* maps = Holder->GetEchoMaps();
    return maps && maps->CountAllItemsItemCount() > 0;
}

QString EchoRecordingFileName(const QString& Chosen)
{
    // The suffix is the part after the last dot, so "tank.1.csv" becomes "tank.1.dat".
    const QFileInfo info(Chosen);
    const QString suffix = info.suffix();
    QString base = Chosen;
    // For a name that begins with a dot, such as ".echo", the suffix may be the whole name.
    // Chopping it would leave nothing, so ".dat" is appended instead: ".echo.dat". Otherwise the
    // extra 1 removes the dot.
    if (!suffix.isEmpty() && !info.fileName().startsWith(QLatin1Char('.')))
        base.chop(suffix.size() + 1);
    return base + QStringLiteral(".dat");
}

QString EchoRecordingFilter()
{
    return FileRulesTr("Device Echo map data file") + QStringLiteral("|*.dat");
}

int32_t SaveEchoRecording(
    TEchoInfoStorageHolder* Holder, bool FullDiagnostic, const QString& FileName, bool ShowMessages)
{
    if (!Holder)
        return EchoFileResult::NoHolder;
    const TEchoMapItems* lw = Holder->GetLWEchoMap();
    // A full diagnostic save needs this map's samples when the map is checked and enabled. If it
    // is still empty the save stops here, before any file is chosen or written.
    if (FullDiagnostic && lw && lw->GetUplDwlChecked() && lw->Count() == 0 && lw->GetEnabled()) {
        if (ShowMessages)
            UserDialogs().MessageDlg(
                FileRulesTr("You must read the data again to save the extended data!\r\nPlease read the "
                            "data again and press the save button again!"),
                TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK });
        return EchoFileResult::Refused;
    }
    QString name = FileName;
    // Every path through the loop returns except Cancel on the overwrite question, which starts
    // another pass.
    for (;;) {
        if (name.isEmpty()) {
            const std::optional<QString> chosen = UserDialogs().SaveFileName({}, EchoRecordingFilter(), {});
            // Only a name from the dialog gets the ".dat" extension; a name passed in is used as
            // it stands.
            if (chosen && !chosen->isEmpty())
                name = EchoRecordingFileName(*chosen);
        }
        // Still empty means the dialog was dismissed, and this is the user's way out of the loop.
        if (name.isEmpty())
            return EchoFileResult::NoFileChosen;
        if (!QFileInfo::exists(name)) {
            // The second argument is false for a new file and true only after the overwrite was
            // confirmed. A result of 0 or below counts as failure.
            if (Holder->SaveToFile(name, false, true) <= 0)
                return EchoFileResult::Failed;
            if (ShowMessages)
                UserDialogs().MessageDlg(
                    FileRulesTr("Save successful!"), TMsgDlgType::mtInformation, { TMsgDlgBtn::mbOK });
            return EchoFileResult::Done;
        }
        // With nobody to ask, the answer is No: the existing file stays and the caller gets
        // NotDone.
        const TModalResult answer = ShowMessages
            ? UserDialogs().MessageDlg(FileRulesTr("The specified file already exists!\r\nOverwrite?"),
                TMsgDlgType::mtWarning, { TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel })
            : TModalResult::mrNo;
        if (answer == TModalResult::mrYes) {
            if (Holder->SaveToFile(name, true, true) <= 0)
                return EchoFileResult::Failed;
            if (ShowMessages)
                UserDialogs().MessageDlg(
                    FileRulesTr("Save successful!"), TMsgDlgType::mtInformation, { TMsgDlgBtn::mbOK });
            return EchoFileResult::Done;
        }
        if (answer != TModalResult::mrCancel)
            return EchoFileResult::NotDone;
        // An empty name makes the next pass open the save dialog, even if the first name came from
        // the caller.
        name.clear();
    }
}

QString EchoRecordingLoadErrorText(const TEchoInfoStorageHolder& Holder)
{
    // A wrong checksum takes precedence over any reason text the store holds.
    if (Holder.GetLastLoadedCRCIsError())
        return FileRulesTr("Error loading file") + QStringLiteral(" :") + FileRulesTr("incorrect checksum")
            + QStringLiteral("!\r\n") + FileRulesTr("Loading failed!");
    const QString& reason = Holder.GetLastLoadErrorText();
    // A reason gets a line of its own between the two fixed texts; without one they follow each
    // other directly.
    return FileRulesTr("Error loading file") + QStringLiteral("!\r\n")
        + (reason.isEmpty() ? QString() : reason + QStringLiteral("\r\n")) + FileRulesTr("Loading failed!");
}

int32_t LoadEchoRecording(TEchoInfoStorageHolder* Holder, const QString& FileName, bool ShowMessages)
{
    if (!Holder)
        return EchoFileResult::NoHolder;
    QString name = FileName;
    if (name.isEmpty()) {
        const std::optional<QString> chosen = UserDialogs().OpenFileName({}, EchoRecordingFilter(), {});
        if (chosen)
            name = *chosen;
    }
    if (name.isEmpty())
        return EchoFileResult::NoFileChosen;
    const int32_t loaded = Holder->LoadOnlyValuesFromFile(name, true);
    // A checksum error is a failure even when the load reports a positive result.
    if (Holder->GetLastLoadedCRCIsError() || loaded <= 0) {
        if (ShowMessages)
            UserDialogs().MessageDlg(EchoRecordingLoadErrorText(*Holder), TMsgDlgType::mtError, { TMsgDlgBtn::mbOK });
        return Holder->GetLastLoadedCRCIsError() ? EchoFileResult::Refused : EchoFileResult::NotDone;
    }
    if (ShowMessages)
        UserDialogs().MessageDlg(FileRulesTr("Load successful!"), TMsgDlgType::mtInformation, { TMsgDlgBtn::mbOK });
    return EchoFileResult::Done;
}
