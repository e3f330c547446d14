/*
 * Switches the C library's locale, Qt's default and the screen format together and puts them back
 * on destruction. The members capture the old state before the constructor's body changes
 * anything, and FSet tells the destructor whether there is something to undo.
 */
#include "support/ProcessLocale.h"

#include "platform/ScreenFormat.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>

#include <clocale>

QString TestLocaleFolder()
{
    return QStringLiteral(LEVRA_TEST_LOCALE_FOLDER);
}

TScopedProcessLocale::TScopedProcessLocale(const char* Name)
    : FName(Name)
    , FSavedLocale(std::setlocale(LC_ALL, nullptr))
{
    // glibc consults LOCPATH when setlocale loads a locale, so it has to be set before that call;
    // a LOCPATH already in the environment is left alone.
    if (!qEnvironmentVariableIsSet("LOCPATH") && QDir(TestLocaleFolder()).exists()) {
        qputenv("LOCPATH", QFile::encodeName(TestLocaleFolder()));
        FSearchPathSet = true;
    }
    FSet = std::setlocale(LC_ALL, Name) != nullptr;
    if (FSet) {
        QLocale::setDefault(QLocale(QString::fromLatin1(Name)));
        // The screen format as the program takes it at start from the same locale.
        SetDefaultFormatSettings(FormatSettingsOf(QLocale(QString::fromLatin1(Name))));
        return;
    }
    if (FSearchPathSet)
        qunsetenv("LOCPATH");
    FSearchPathSet = false;
}

TScopedProcessLocale::~TScopedProcessLocale()
{
    // After a failed switch the constructor has already taken back its own LOCPATH.
    if (!FSet)
        return;
    if (FSearchPathSet)
        qunsetenv("LOCPATH");
    std::setlocale(LC_ALL, FSavedLocale.c_str());
    QLocale::setDefault(FSavedDefault);
    SetDefaultFormatSettings(FSavedScreenFormat);
}

std::string TScopedProcessLocale::NotSetReason() const
{
    return "the locale " + FName + " is neither on this system nor in " + TestLocaleFolder().toStdString()
        + " (built by the target levra_test_locales from the package locales)";
}
