#include "app/ProgramEntry.h"

#include "app/ApplicationTitle.h"
#include "app/DisplayStartGuard.h"
#include "app/ProgramCommandLine.h"
#include "app/StartupTrace.h"
#include "app/TLevra2_MainForm.h"
#include "app/TLevraLocalizationPack.h"
#include "app/TSingleInstance.h"
#include "app/TTerminationClose.h"
#include "app/TTerminationSignals.h"
#include "app/rules/ProgramSettingsFile.h"
#include "controls/TMnemonicKeeper.h"
#include "devicewindows/TWidgetUserDialogs.h"
#include "params/ProgramIniFile.h"
#include "platform/FormatSettings.h"
#include "platform/WindowMessage.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

const QString programEntryMutexName = QStringLiteral("OneCopyLR2Pelkor");
const QString programEntryLocalizationRoot = QStringLiteral("Software\\Pelkor");

QString ProgramName(char** argv)
{
    return argv && argv[0] ? QFileInfo(QString::fromLocal8Bit(argv[0])).fileName() : QStringLiteral("levra");
}

// The command line without the program name, as given (Qt's own options included).
QStringList RawArguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Answers "--help" and "--version" on standard output; true when the program should end there. Runs before
// the application object, so it needs no display.
bool AnswerInformationRequest(int argc, char** argv)
{
    QString text;
    switch (ProgramCommandLineRequest(RawArguments(argc, argv))) {
    case TProgramCommandLineRequest::Run:
        return false;
    case TProgramCommandLineRequest::Help:
        text = ProgramCommandLineHelpText(ProgramName(argv));
        break;
    case TProgramCommandLineRequest::Version:
        text = ProgramCommandLineVersionText();
        break;
    }
    std::fputs(text.toLocal8Bit().constData(), stdout);
    return true;
}

// An option the program does not know ends it with the usage line on standard error; true when it did.
// Asked before the application object, so that it is answered with or without a display.
bool RejectUnknownOption(int argc, char** argv)
{
    const QString option = ProgramCommandLineUnknownOption(RawArguments(argc, argv));
    if (option.isEmpty())
        return false;
    const QString name = ProgramName(argv);
    std::fprintf(stderr, "%s\n",
        qPrintable(QStringLiteral("%1: unknown option '%2'\n%3\nTry '%1 --help' for more.")
                       .arg(name, option, ProgramCommandLineUsageLine(name))));
    return true;
}

} // namespace

void ConnectHandOver(TSingleInstance& Instance, TLevra2_MainForm& MainForm)
{
    Instance.OnRestoreRequested = [&MainForm] { PostWindowMessage(&MainForm, WindowMessages::WM_APP); };
    Instance.OnArgumentsHandedOver
        = [&MainForm](const QStringList& Arguments) { return MainForm.QueueHandedOverArguments(Arguments); };
}

void DisconnectHandOver(TSingleInstance& Instance)
{
    Instance.OnRestoreRequested = nullptr;
    Instance.OnArgumentsHandedOver = nullptr;
}

void ConnectTermination(TTerminationSignals& Signals, TLevra2_MainForm& MainForm)
{
    auto close = std::make_shared<TTerminationClose>(MainForm);
    Signals.SetOnTerminationRequested([close](int) { close->Request(); });
}

void DisconnectTermination(TTerminationSignals& Signals)
{
    Signals.SetOnTerminationRequested(nullptr);
}

int HandOverToRunningCopy(
    const TSingleInstance& Instance, const QString& OwnPath, const QStringList& Arguments, QString& Message)
{
    Message.clear();
    if (Instance.HandOver(OwnPath, Arguments))
        return 0;
    // Without a file nothing is lost: the start ends without a word, as when no copy could be brought forward.
    QString file = ProgramCommandLineEchoFile(Arguments);
    if (file.isEmpty())
        file = ProgramCommandLineParameterFile(Arguments);
    if (!file.isEmpty())
        Message = QStringLiteral("The running copy of the program did not take \"%1\"; it was not opened.")
                      .arg(QDir::toNativeSeparators(file));
    return 1;
}

int LevraMain(int argc, char** argv)
{
    StartupTrace::Mark("main");
    if (argc > 0 && AnswerInformationRequest(argc, argv))
        return 0;
    if (RejectUnknownOption(argc, argv))
        return 2;
    std::optional<TDisplayStartGuard> displayGuard(std::in_place, ProgramName(argv));
    QApplication application(argc, argv);
    displayGuard.reset();
    // The screen shows and reads numbers, dates and times in the user's regional format; files, device
    // values and logs name their own.
    SetDefaultFormatSettings(SystemFormatSettings());
    StartupTrace::Mark("application object made");
    application.installEventFilter(new TMnemonicKeeper(&application));
    // The settings file of an older installation ("levra2.ini") is taken over under the new name.
    InitProgramIniFileName(QStringLiteral("levra2.ini"));
    const QString settingsPath = ProgramIniFileName();
    const QString ownPath = QApplication::applicationFilePath();
    StartupTrace::Mark("settings file chosen");

    std::unique_ptr<TSingleInstance> instance;
    if (ProgramSettingsFile::ReadOnlyBeStartOnce(settingsPath)) {
        instance = std::make_unique<TSingleInstance>(programEntryMutexName);
        if (!instance->TryAcquire(ownPath)) {
            // A file named on this start's command line opens in the running copy (the desktop entry
            // starts the program with the file it is asked to open).
            QString message;
            const int code = HandOverToRunningCopy(*instance, ownPath,
                ProgramCommandLineForHandOver(QApplication::arguments().mid(1), QDir::currentPath()), message);
            if (!message.isEmpty())
                std::fprintf(stderr, "%s: %s\n", qPrintable(ProgramName(argv)), qPrintable(message));
            return code;
        }
    }

    StartupTrace::Mark("single instance checked");
    // From here a termination signal closes the main window once it is up, rather than killing the program.
    TTerminationSignals terminationSignals;
    TLevraLocalizationPack localization(programEntryLocalizationRoot);
    localization.ApplyStoredLanguage();
    SetLocalizationPack(&localization);
    // No application display name: Qt would append it to every window title, and the titles are the
    // program's own.
    QApplication::setApplicationName(QStringLiteral("Levra"));

    TLevra2MainFormSetup setup;
    setup.SettingsPath = settingsPath;
    setup.Arguments = QApplication::arguments().mid(1);
    setup.Localization = &localization;
    int result = 0;
    {
        StartupTrace::Mark("localisation applied");
        TWidgetUserDialogs dialogs(nullptr, QString::fromLatin1(LevraApplicationTitle));
        SetUserDialogs(&dialogs);
        TLevra2_MainForm mainForm(setup);
        if (instance)
            ConnectHandOver(*instance, mainForm);
        StartupTrace::MarkFirstPaint(&mainForm, "main window shown");
        mainForm.show();
        // From inside the loop, which the end tells from the loops of modal windows and waits.
        QTimer::singleShot(0, &mainForm, [&] { ConnectTermination(terminationSignals, mainForm); });
        result = QApplication::exec();
        DisconnectTermination(terminationSignals);
        if (instance)
            DisconnectHandOver(*instance);
        SetUserDialogs(nullptr);
    }
    SetLocalizationPack(nullptr);
    return result;
}
