// levra-probe: checks over the program's libraries without the GUI (file dumps, checksums, ports, frames).

#include "ProbeCommandLine.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return RunProbeCommandLine(app.arguments().mid(1));
}
