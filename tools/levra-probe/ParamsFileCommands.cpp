#include "ParamsFileCommands.h"
#include "ProbeSupport.h"

#include "params/ProgramIniFile.h"
#include "params/SettingsFileErrorTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

namespace {

// The longest name of a file in a folder (NAME_MAX of Linux file systems), in bytes of its encoded form.
constexpr qsizetype MaxFileNameBytes = 255;

int RunIniPath(const QStringList& Args)
{
    TProbeArgs args;
    QString error
        = SplitProbeArgs(Args.mid(1), {}, { QStringLiteral("--program-dir"), QStringLiteral("--net-root") }, args);
    if (error.isEmpty())
        error = ProbeCheckWords(Args.first(), args.Words, {}, 1);
    if (!error.isEmpty())
        return ProbeFail(error);
    TProgramIniEnvironment env = TProgramIniEnvironment::System();
    QString netRoot;
    const QString defaultName = args.Words.value(0, QStringLiteral("levra2.ini"));
    // The settings file is named in the program's folder: a name, not a path, that a folder can hold.
    if (defaultName.isEmpty() || defaultName.contains(u'/') || defaultName == QLatin1String(".")
        || defaultName == QLatin1String("..") || QFile::encodeName(defaultName).size() > MaxFileNameBytes)
        return ProbeFail(ProbeBadWord(QStringLiteral("DEFAULT_NAME"),
            QStringLiteral("a file name without a folder, of at most %1 bytes").arg(MaxFileNameBytes),
            SettingsFileQuote(defaultName)));
    for (const auto& [option, value] : args.Options) {
        // A folder that is not there would name a settings file the program could never use.
        if (const QFileInfo folder(value); !folder.isDir())
            return ProbeFail(folder.exists() ? QStringLiteral("%1 takes a folder, not the file '%2'").arg(option, value)
                                             : ProbeBadValue(option, QStringLiteral("a folder that exists"), value));
        (option == QLatin1String("--program-dir") ? env.ProgramFolder : netRoot) = value;
    }
    if (!netRoot.isEmpty())
        env.Adapters = ReadNetworkAdapters(netRoot);
    const QStringList addresses = GetMacAddressList(env.Adapters);
    QTextStream out(stdout);
    out << "adapter: " << (addresses.isEmpty() ? QStringLiteral("none") : addresses.first()) << '\n';
    out << "program folder: " << QDir::cleanPath(env.ProgramFolder) << '\n';
    out << "ini file: " << ResolveProgramIniFileName(defaultName, env, false) << '\n';
    return 0;
}

} // namespace

int RunParamsFileCommand(const QStringList& Args)
{
    if (Args.value(0) == QLatin1String("inipath"))
        return RunIniPath(Args);
    return -1;
}

const char* const ParamsFileCommandsUsage
    = "  inipath [--program-dir DIR] [--net-root DIR] [DEFAULT_NAME]\n"
      "                   first network adapter and the settings file the program would use (nothing moved)\n";
