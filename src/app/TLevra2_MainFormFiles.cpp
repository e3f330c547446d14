// The main window's parameter file editor, opened on a file named on the command line or by a later start.

#include "app/ProgramCommandLine.h"
#include "app/ShowAboveModal.h"
#include "app/TLevra2_MainForm.h"
#include "devicewindows/TDeviceParameterEditorViewerForm.h"
#include "platform/UserDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

TDeviceParameterEditorViewerForm* TLevra2_MainForm::GetParameterEditor() const
{
    return FDeviceParamViewAndEditForm;
}

bool TLevra2_MainForm::LoadParameterFileInEditor(const QString& FileName)
{
    const QFileInfo file(FileName);
    if (!file.isFile() || !file.isReadable()) {
        UserDialogs().MessageDlg(
            tr("The parameter file \"%1\" cannot be read!").arg(QDir::toNativeSeparators(FileName)),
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
    // The editor may run modal while it loads (a question, a set to correct): not inside the hand-over.
    QTimer::singleShot(0, this, [this, par] {
        if (LoadParameterFileInEditor(par))
            ShowTakingInput(*FDeviceParamViewAndEditForm);
    });
}
