/*
 * Interprets the program's arguments as plain functions over a string list, with no state kept
 * between calls. One group decides whether to print help or version text and finds the first
 * option that neither the program nor Qt knows. Another picks the echo or parameter file to open,
 * and the last rewrites file arguments so that they stay valid in a process with another working
 * folder. File arguments are recognised throughout by containing ".dat" or ".par", not by a check
 * on disk.
 */
#include "app/ProgramCommandLine.h"

#include "app/ApplicationTitle.h"
#include "foundation/ProgramFile.h"

#include <QDir>

#include <algorithm>

TProgramCommandLineRequest ProgramCommandLineRequest(const QStringList& Arguments)
{
    // The first match in argument order decides: "--version -h" gives Version, "-h --version"
    // gives Help.
    for (const QString& argument : Arguments) {
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            return TProgramCommandLineRequest::Help;
        if (argument == QLatin1String("--version"))
            return TProgramCommandLineRequest::Version;
    }
    return TProgramCommandLineRequest::Run;
}

namespace {

// The options Qt's application object takes for itself (any platform's, "-x" or "--x"): those followed by a
// value, and those that stand alone or carry their value after "=".
const QStringList programCommandLineQtValueOptions { QStringLiteral("platform"), QStringLiteral("platformpluginpath"),
    QStringLiteral("platformtheme"), QStringLiteral("plugin"), QStringLiteral("qwindowgeometry"),
    QStringLiteral("geometry"), QStringLiteral("qwindowtitle"), QStringLiteral("title"), QStringLiteral("qwindowicon"),
    QStringLiteral("icon"), QStringLiteral("session"), QStringLiteral("display"), QStringLiteral("name"),
    QStringLiteral("visual"), QStringLiteral("ncols"), QStringLiteral("cmap"), QStringLiteral("style"),
    QStringLiteral("stylesheet"), QStringLiteral("im"), QStringLiteral("inputstyle") };
const QStringList programCommandLineQtFlags { QStringLiteral("reverse"), QStringLiteral("widgetcount"),
    QStringLiteral("testability"), QStringLiteral("nograb"), QStringLiteral("dograb"), QStringLiteral("sync") };
const QStringList programCommandLineQtAssignedOptions { QStringLiteral("style="), QStringLiteral("stylesheet="),
    QStringLiteral("qmljsdebugger=") };

// The option's name without its leading dashes ("-x" and "--x" alike).
QString ProgramCommandLineOptionName(const QString& Argument)
{
    // At most two dashes are removed, so a lone "-" yields an empty name, which matches no list
    // and is reported as unknown.
    return Argument.mid(Argument.startsWith(QLatin1String("--")) ? 2 : 1);
}

} // namespace

QString ProgramCommandLineUnknownOption(const QStringList& Arguments)
{
    for (qsizetype i = 0; i < Arguments.size(); ++i) {
        const QString& argument = Arguments[i];
        // Words without a leading dash are never reported, and a dashed argument such as
        // "-old.dat" passes as a file.
        if (!argument.startsWith(QLatin1Char('-')) || argument.contains(QLatin1String(".dat"))
            || argument.contains(QLatin1String(".par")))
            continue;
        const QString name = ProgramCommandLineOptionName(argument);
        if (programCommandLineQtValueOptions.contains(name)) {
            // For "-platform offscreen" the value is stepped over, so even a value that begins
            // with a dash is not taken for an option. If the option comes last, the index passes
            // the end and the loop simply stops.
            ++i; // its value
            continue;
        }
        if (programCommandLineQtFlags.contains(name)
            || std::any_of(programCommandLineQtAssignedOptions.begin(), programCommandLineQtAssignedOptions.end(),
                [&name](const QString& Prefix) { return name.startsWith(Prefix); }))
            continue;
        // Asking about this one argument alone reuses the list of help and version options, so a
        // new one added there is accepted here too.
        if (ProgramCommandLineRequest({ argument }) == TProgramCommandLineRequest::Run)
            return argument;
    }
    return {};
}

QString ProgramCommandLineUsageLine(const QString& ProgramName)
{
    return QStringLiteral("Usage: %1 [LOG_FORM_ON] [DEVID=0] [FILE]").arg(ProgramName);
}

QString ProgramCommandLineHelpText(const QString& ProgramName)
{
    // The call to arg binds to the second literal before the +, so the title fills that literal's
    // %1 and leaves the finished usage line untouched.
    return ProgramCommandLineUsageLine(ProgramName)
        + QStringLiteral("\n"
                         "%1: configures, monitors and records HART level and flow transmitters.\n"
                         "\n"
                         "Arguments:\n"
                         "  LOG_FORM_ON   show the system log window at start\n"
                         "  DEVID=0       let networks accept the device identifier 0\n"
                         "  FILE.dat      open an echo recording in the echo file viewer\n"
                         "  FILE.par      open a parameter file in the parameter file editor\n"
                         "  -h, --help    print this text and end\n"
                         "  --version     print the version and end\n")
              .arg(QString::fromLatin1(LevraApplicationTitle));
}

QString ProgramCommandLineVersionText()
{
    return QString::fromLatin1(LevraApplicationTitle) + QLatin1Char(' ') + GetProgramFileVersion() + QLatin1Char('\n');
}

namespace {

// The only argument that contains Extension (case-sensitive, anywhere); empty when none or more than one does.
QString programCommandLineOnlyFile(const QStringList& Arguments, const QString& Extension)
{
    // Matches by substring, so two recordings give two entries and neither is chosen.
    const QStringList files = Arguments.filter(Extension, Qt::CaseSensitive);
    return files.size() == 1 ? files.first() : QString();
}

} // namespace

QString ProgramCommandLineEchoFile(const QStringList& Arguments)
{
    return programCommandLineOnlyFile(Arguments, QStringLiteral(".dat"));
}

QString ProgramCommandLineParameterFile(const QStringList& Arguments)
{
    // An echo file takes precedence: "a.dat b.par" yields no parameter file. With "a.dat b.dat
    // c.par" the echo choice is empty, so c.par is returned.
    if (!ProgramCommandLineEchoFile(Arguments).isEmpty())
        return QString();
    return programCommandLineOnlyFile(Arguments, QStringLiteral(".par"));
}

QStringList ProgramCommandLineForHandOver(const QStringList& Arguments, const QString& WorkingFolder)
{
    QStringList result;
    for (const QString& argument : Arguments) {
        const bool file = argument.contains(QLatin1String(".dat")) || argument.contains(QLatin1String(".par"));
        // A relative "a.dat" with folder "/work" becomes "/work/a.dat"; an absolute path stays as
        // it is. Other arguments pass unchanged and in order.
        result << (file ? QDir(WorkingFolder).absoluteFilePath(argument) : argument);
    }
    return result;
}
