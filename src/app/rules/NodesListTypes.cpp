/*
 * Makes the tree's captions, reads node numbers back from them and settles tick and menu states.
 * NetworkListCaption cuts "Network 03 [COM4]" to "Network 03", the form NodeIDFromListCaption
 * reads.
 */
#include "app/rules/NodesListTypes.h"

#include "platform/SysUtils.h"

namespace NodesListRules {

QString NetworkCaption(const QString& NetworkWord, int32_t ID, const QString& Port)
{
    return NetworkWord + Format(QStringLiteral(" %0.2d [%s]"), { ID, Port });
}

QString NetworkListCaption(const QString& Caption)
{
    const int at = Caption.indexOf(QStringLiteral(" ["));
    return at < 0 ? Caption : Caption.left(at);
}

QString DeviceCaption(int32_t ID, const QString& DeviceName)
{
    return Format(QStringLiteral("%d [%s]"), { ID + 1, DeviceName });
}

int32_t NodeIDFromListCaption(const QString& NetworkWord, const QString& Caption)
{
    if (!Caption.startsWith(NetworkWord))
        return -1;
    bool ok = false;
    // The whole rest must be a number: " 03" gives 3, but " 03 [COM4]" fails and yields -1, so the
    // port has to be cut off first.
    const int32_t id = Caption.mid(NetworkWord.size()).trimmed().toInt(&ok);
    return ok ? id : -1;
}

bool RootTickAfterCount(int Ticked, int Unticked, bool Current)
{
    if (Ticked > 0 && Unticked == 0)
        return true;
    if (Unticked > 0 && Ticked == 0)
        return false;
    // Reached when ticks are mixed or there are no networks at all.
    return Current;
}

TNodesMenuStates MenuStates(int Networks, bool SelectionIsNetwork, int TickedNetworks)
{
    TNodesMenuStates states;
    // With no networks every state keeps its default, false.
    if (Networks <= 0)
        return states;
    states.DelNetwork = SelectionIsNetwork;
    states.DelAllNetwork = true;
    states.DelSelectedNetwork = TickedNetworks != 0;
    states.ShowAllAndHideAll = true;
    return states;
}

} // namespace NodesListRules
