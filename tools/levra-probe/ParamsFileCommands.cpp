#include "ParamsFileCommands.h"
#include "ProbeSupport.h"

#include "params/ProgramIniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <cstdio>

namespace {

int RunIniPath(const QStringList& Args)
{
    TProgramIniEnvironment env = TProgramIniEnvironment::System();
    QString netRoot;
    QString defaultName = QStringLiteral("levra2.ini");
    for (int i = 0; i < Args.size(); ++i) {
        const QString& arg = Args[i];
        if ((arg == QLatin1String("--program-dir") || arg == QLatin1String("--net-root")) && i + 1 < Args.size())
            (arg == QLatin1String("--program-dir") ? env.ProgramFolder : netRoot) = Args[++i];
        else if (arg.startsWith(QLatin1String("--")))
            return ProbeFail(QStringLiteral("inipath: unknown option '%1'").arg(arg));
        else
            defaultName = arg;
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
        return RunIniPath(Args.mid(1));
    return -1;
}

const char* const ParamsFileCommandsUsage
    = "  inipath [--program-dir DIR] [--net-root DIR] [DEFAULT_NAME]\n"
      "                   first network adapter and the settings file the program would use (nothing moved)\n";
