/*
 * Runs the dialogs around loading and saving threshold settings files and the question before
 * applying a doubtful set. The storage holder does the file work; its result goes back to the
 * caller unchanged, and a result of 0 or less is also shown to the user. Backing out of a file
 * dialog ends quietly with NoFileChosen. Saving settles the final name before testing whether the
 * file exists, so the question concerns the file that will be written.
 */
#include "echowindows/rules/ThresholdFileRules.h"

#include "echo/TBaseThresholdCurveDescriptorSettings.h"
#include "echo/TEchoInfoStorageHolder.h"
#include "echowindows/rules/ThresholdDragRules.h"
#include "platform/UserDialogs.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
QString ThresholdFileTr(const char* Text)
{
    // The first argument is the translation context; a text not found under it comes back
    // untranslated.
    return QCoreApplication::translate("TK700EchoListMapWForm", Text);
}
} // namespace

QString ThresholdSettingsFilter()
{
    // Descriptions and patterns alternate, separated by bars; only the descriptions are
    // translated.
    return ThresholdFileTr("Threshold settings data file") + QStringLiteral("|*.ths|") + ThresholdFileTr("Any file")
        + QStringLiteral("|*.*");
}

QString ThresholdSettingsLoadTitle()
{
    return ThresholdFileTr("Load Threshold settings from file...");
}

QString ThresholdSettingsSaveTitle()
{
    return ThresholdFileTr("Save Threshold settings to file...");
}

QString ThresholdSettingsFileName(const QString& Chosen)
{
    const QFileInfo info(Chosen);
    const QString suffix = info.suffix();
    QString base = Chosen;
    // The suffix is what follows the last dot, and one more character goes for the dot itself:
    // "a.b.txt" becomes "a.b.ths". A name starting with a dot is left whole, since ".ths" would
    // otherwise lose its entire name; ".setup" becomes ".setup.ths".
    if (!suffix.isEmpty() && !info.fileName().startsWith(QLatin1Char('.')))
        base.chop(suffix.size() + 1);
    return base + QStringLiteral(".ths");
}

int32_t LoadThresholdSettingsFile(TEchoInfoStorageHolder* Holder)
{
    if (!Holder)
        return ThresholdFileResult::NoHolder;
    const std::optional<QString> chosen
        = UserDialogs().OpenFileName(ThresholdSettingsLoadTitle(), ThresholdSettingsFilter(), {});
    if (!chosen || chosen->isEmpty())
        return ThresholdFileResult::NoFileChosen;
    const int32_t result = Holder->LoadOnlyThresholdDescriptorSettingsValuesFromFile(*chosen, false);
    if (result <= 0) {
        // The reason is fetched after the load, as it describes the last attempt. Without a
        // descriptor or a reason the message ends with the file name.
        const TBaseThresholdCurveDescriptorSettings* descriptor = Holder->GetThresholdCurveDescriptorSettings();
        const QString reason = descriptor ? descriptor->GetLastLoadErrorText() : QString();
        UserDialogs().MessageDlg(ThresholdFileTr("Loading the \"threshold\" setting data from a file failed!")
                + QStringLiteral("\r\n") + *chosen + (reason.isEmpty() ? QString() : QStringLiteral("\r\n") + reason),
            TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK });
    }
    return result;
}

int32_t SaveThresholdSettingsFile(TEchoInfoStorageHolder* Holder)
{
    return SaveThresholdSettingsFile(Holder, ThresholdFileTr("The specified file already exists!\r\nOverwrite?"));
}

int32_t SaveThresholdSettingsFile(TEchoInfoStorageHolder* Holder, const QString& OverwriteQuestion)
{
    if (!Holder)
        return ThresholdFileResult::NoHolder;
    // The loop ends when the file dialog is cancelled or a save was tried, whether or not it
    // succeeded. Only a refused overwrite comes round again.
    for (;;) {
        const std::optional<TSaveFileChoice> chosen
            = UserDialogs().SaveFileNameAndFilter(ThresholdSettingsSaveTitle(), ThresholdSettingsFilter(), {});
        if (!chosen || chosen->FileName.isEmpty())
            return ThresholdFileResult::NoFileChosen;
        // From here on only the adjusted name counts: choosing "set.txt" tests and writes
        // "set.ths".
        const QString name = ThresholdSettingsFileName(chosen->FileName);
        bool overwrite = false;
        if (QFileInfo::exists(name)) {
            const TModalResult answer = UserDialogs().MessageDlg(
                OverwriteQuestion, TMsgDlgType::mtWarning, { TMsgDlgBtn::mbYes, TMsgDlgBtn::mbCancel });
            // Any answer but Yes, closing the box included, leads back to the file dialog.
            if (answer != TModalResult::mrYes)
                continue;
            // The holder is told to overwrite only after the user agreed; for a name that was free
            // it gets false.
            overwrite = true;
        }
        const int32_t result = Holder->SaveToFileOnlyUserThresholdDescriptorSettings(name, overwrite, true);
        if (result <= 0)
            UserDialogs().MessageDlg(ThresholdFileTr("Saving the \"threshold\" setting data to a file failed!"),
                TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK });
        return result;
    }
}

bool ConfirmApplyThresholdSettings(const TEchoInfoStorageHolder* Holder)
{
    const TBaseThresholdCurveDescriptorSettings* descriptor
        = Holder ? Holder->GetThresholdCurveDescriptorSettings() : nullptr;
    // Without a holder or descriptor there is nothing to judge and no question is put. A
    // descriptor without a user set does ask, because ThresholdUserSetValid answers false for
    // null.
    if (!descriptor || ThresholdUserSetValid(descriptor->GetUserSettingsSet()))
        return true;
    // No is listed first: it is the default answer of the box and of an unattended run.
    return UserDialogs().MessageDlg(
               ThresholdFileTr("The threshold settings seems to be incorrect!\r\nPoints that are not valid go "
                               "back to the device as it sent them, with their own A/D value; a point that "
                               "is not valid and was edited stops the write.\r\nApply them anyway?"),
               TMsgDlgType::mtWarning, { TMsgDlgBtn::mbNo, TMsgDlgBtn::mbYes })
        == TModalResult::mrYes;
}
