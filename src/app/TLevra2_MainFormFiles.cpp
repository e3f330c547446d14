// The main window's parameter file editor, opened on a file named on the command line or by a later start.

#include "app/ProgramCommandLine.h"
#include "app/ShowAboveModal.h"
#include "app/TLevra2_MainForm.h"
#include "app/rules/THandOverQueue.h"
#include "devicewindows/TDeviceParameterEditorViewerForm.h"
#include "params/SettingsFileErrorTexts.h"
#include "platform/UserDialogs.h"

#include <QDir>

TDeviceParameterEditorViewerForm* TLevra2_MainForm::GetParameterEditor() const
{
    return FDeviceParamViewAndEditForm;
}

bool TLevra2_MainForm::LoadParameterFileInEditor(const QString& FileName)
{
    // A name that is no file this user may read is refused here, named, with the reason the loads give.
    if (const QString fault = SettingsFileReadFault(FileName); !fault.isEmpty()) {
        UserDialogs().MessageDlg(tr("The parameter file \"%1\" cannot be read!").arg(QDir::toNativeSeparators(FileName))
                + QStringLiteral("\r\n") + fault,
            TMsgDlgType::mtError, { TMsgDlgBtn::mbOK });
        return false;
    }
    if (!FDeviceParamViewAndEditForm)
        FDeviceParamViewAndEditForm = new TDeviceParameterEditorViewerForm(nullptr, this);
    // The viewer never downloads; it shows itself for correction when the set does not fit its model.
    return FDeviceParamViewAndEditForm->LoadFromFile(false, FileName) == 1;
}

void TLevra2_MainForm::OpenHandedOverParameterFile(const QStringList& Arguments)
{
    const QString par = ProgramCommandLineParameterFile(Arguments);
    if (par.isEmpty())
        return;
    // The editor may run modal while it loads (a question, a set to correct); the hand-over queue runs this
    // from the event loop, one command line at a time.
    if (LoadParameterFileInEditor(par))
        ShowTakingInput(*FDeviceParamViewAndEditForm);
}

bool TLevra2_MainForm::QueueHandedOverArguments(const QStringList& Arguments)
{
    if (!FHandOverQueue)
        FHandOverQueue
            = new THandOverQueue([this](const QStringList& Queued) { OpenHandedOverArguments(Queued); }, this);
    return FHandOverQueue->Add(Arguments);
}

int TLevra2_MainForm::HandOversPending() const
{
    return FHandOverQueue ? FHandOverQueue->Pending() : 0;
}
