// Echo list and echo map download of the table-page engine.

#include "hart/THART_VtlGenWithRWTableCmds.h"

bool THART_VtlGenWithRWTableCmds::Process_RDECHOLISTPAIR()
{
    return false;
}

bool THART_VtlGenWithRWTableCmds::Process_RDDEVVARSEXT()
{
    return false;
}

bool THART_VtlGenWithRWTableCmds::ProcessEchoListPage(const QByteArray&, uint8_t)
{
    return false;
}

bool THART_VtlGenWithRWTableCmds::ProcessLFEchoMapPage(const QByteArray&)
{
    return false;
}

bool THART_VtlGenWithRWTableCmds::ProcessSFEchoMapPage(const QByteArray&)
{
    return false;
}

bool THART_VtlGenWithRWTableCmds::ProcessLWEchoMapPage(const QByteArray&)
{
    return false;
}

bool THART_VtlGenWithRWTableCmds::ProcessSWEchoMapPage(const QByteArray&)
{
    return false;
}
