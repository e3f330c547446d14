/*
 * Builds the program's list of communication ports once, adds the paths given on the command line
 * and prints a tab-separated line for each entry. Two helpers turn an item's properties into one
 * word for its kind and one for its state, where the first matching test decides. Log messages and
 * errors go to stderr, so stdout holds only the list. A path that cannot be added does not stop
 * the listing but changes the exit code.
 */
#include "PortCommands.h"
#include "ProbeSupport.h"

#include "transport/TCommunicationPortList.h"

#include <cstdio>

const char* const PortCommandsUsage
    = "  ports [--add PATH]...\n"
      "                   build the port list as the program does (system ports, modems, the paths of\n"
      "                   LEVRA_EXTRA_PORTS and of --add) and print one entry a line: caption, kind and\n"
      "                   state, tab-separated, and the stable /dev/serial/by-id name where there is one;\n"
      "                   exit 2 when a path given cannot be listed\n";

namespace {

class TPrintingPortLog : public ILogSink {
public:
    void Add_Log(const QString& class_str, const QString& log_str, TLogClassType) override
    {
        std::fprintf(stderr, "%s %s\n", qPrintable(class_str), qPrintable(log_str));
    }
};

// The order of the tests matters, as an item can meet several: a user-added port that is also
// compatible is shown as a user port, not as a USB modem.
QString PortKindText(const TCommunicationPortList& List, const TCommunicationPortListItem& Item)
{
    if (Item.GetBLEBluetoothModem())
        return QStringLiteral("bluetooth le modem");
    if (Item.GetBluetoothModem())
        return Item.IsVtlCompatible() ? QStringLiteral("bluetooth serial modem") : QStringLiteral("bluetooth serial");
    if (List.GetUserPorts().contains(Item.GetComportNev()))
        return QString::fromLatin1(UserPortDeviceName);
    if (Item.IsVtlCompatible())
        return QStringLiteral("usb modem");
    return QStringLiteral("serial");
}

// The first state that applies hides the others: a disabled port that is also in use is shown as
// disabled.
QString PortStateText(const TCommunicationPortListItem& Item)
{
    if (Item.GetDisabled())
        return QStringLiteral("disabled");
    if (Item.GetUsed())
        return QStringLiteral("used by a network");
    if (Item.GetAccessDenied())
        return QStringLiteral("permission denied");
    if (Item.GetOutUsed())
        return QStringLiteral("used by another program");
    return QStringLiteral("free");
}

} // namespace

int RunPortCommand(const QStringList& Args)
{
    if (Args.isEmpty() || Args.first() != QLatin1String("ports"))
        return -1;
    // The command line is checked before the list is built.
    TProbeArgs args;
    if (const QString error = SplitProbeArgs(Args.mid(1), {}, { QStringLiteral("--add") }, args); !error.isEmpty())
        return ProbeFail(error);
    if (const QString error = ProbeCheckWords(Args.first(), args.Words, {}); !error.isEmpty())
        return ProbeFail(error);
    QStringList added;
    for (const auto& option : args.Options)
        added << option.second;
    // Declared before the list, which is given a pointer to it, so that it is destroyed after the
    // list.
    TPrintingPortLog log;
    TCommunicationPortList list(nullptr);
    // Set before the list is built, so that messages from building it are printed too.
    list.SetLogSink(&log);
    list.SetAutoCheckDeviceArriveOrRemove(false);
    list.CreateComportListAndRefreshUSBModemToList();
    int exitCode = 0;
    for (const QString& path : added) {
        QString error;
        // The remaining paths are still tried after a failure, and the list is printed in any
        // case; only the exit code keeps the failure.
        if (!list.AddUserPort(path, &error)) {
            std::fprintf(stderr, "levra-probe ports: %s\n", qPrintable(error));
            exitCode = 2;
        }
    }
    const TCommunicationPortListItems& items = *list.GetComportListItems();
    for (int i = 0; i < items.Count(); ++i) {
        const TCommunicationPortListItem& item = *items.GetItem(i);
        QString line = item.GetCaption() + QLatin1Char('\t') + PortKindText(list, item) + QLatin1Char('\t')
            + PortStateText(item);
        // The fourth field is left out, tab included, when there is no stable name, so a line has
        // three or four fields.
        if (!item.GetStableName().isEmpty())
            line += QLatin1Char('\t') + item.GetStableName();
        std::printf("%s\n", qPrintable(line));
    }
    return exitCode;
}
