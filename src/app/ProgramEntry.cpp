#include "app/ProgramEntry.h"

#include "app/TLevra2_MainForm.h"
#include "app/TLevraLocalizationPack.h"
#include "app/TSingleInstance.h"
#include "app/rules/ProgramSettingsFile.h"
#include "devicewindows/TWidgetUserDialogs.h"
#include "params/ProgramIniFile.h"
#include "platform/WindowMessage.h"

#include <QApplication>

#include <memory>

namespace {

const QString programEntryMutexName = QStringLiteral("OneCopyLR2Pelkor");
const QString programEntryLocalizationRoot = QStringLiteral("Software\\Pelkor");

} // namespace

int LevraMain(int argc, char** argv)
{
    QApplication application(argc, argv);
    // The settings file of an older installation ("levra2.ini") is taken over under the new name.
    InitProgramIniFileName(QStringLiteral("levra2.ini"));
    const QString settingsPath = ProgramIniFileName();
    const QString ownPath = QApplication::applicationFilePath();

    std::unique_ptr<TSingleInstance> instance;
    if (ProgramSettingsFile::ReadOnlyBeStartOnce(settingsPath)) {
        instance = std::make_unique<TSingleInstance>(programEntryMutexName);
        if (!instance->TryAcquire(ownPath)) {
            instance->HandOver(ownPath);
            return 0;
        }
    }

    TLevraLocalizationPack localization(programEntryLocalizationRoot);
    localization.ApplyStoredLanguage();
    SetLocalizationPack(&localization);
    QApplication::setApplicationName(QStringLiteral("Levra"));
    QApplication::setApplicationDisplayName(QString::fromLatin1(LevraApplicationTitle));

    TLevra2MainFormSetup setup;
    setup.SettingsPath = settingsPath;
    setup.Arguments = QApplication::arguments().mid(1);
    setup.Localization = &localization;
    int result = 0;
    {
        TWidgetUserDialogs dialogs;
        SetUserDialogs(&dialogs);
        TLevra2_MainForm mainForm(setup);
        if (instance)
            instance->OnRestoreRequested = [&mainForm] { PostWindowMessage(&mainForm, WindowMessages::WM_APP); };
        mainForm.show();
        result = QApplication::exec();
        if (instance)
            instance->OnRestoreRequested = nullptr;
        SetUserDialogs(nullptr);
    }
    SetLocalizationPack(nullptr);
    return result;
}
