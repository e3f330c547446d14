#include "app/StartupTrace.h"

#include "app/FirstPaintHook.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

int64_t BootTimeNs()
{
    timespec now {};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The process's start on the boot-time clock: field 22 of /proc/self/stat, in clock ticks since boot. Now
// when it cannot be read.
int64_t ProcessStartNs()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray text = stat.readAll();
        // The command name in brackets may hold spaces; the fields count from its closing bracket (field 2).
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        bool ok = false;
        const qint64 ticks = fields.value(22 - 3).toLongLong(&ok);
        const long hz = sysconf(_SC_CLK_TCK);
        if (ok && hz > 0)
            return ticks * (1000000000 / hz);
    }
    return BootTimeNs();
}

struct TTrace {
    bool On = qEnvironmentVariableIsSet("LEVRA_STARTUP_TRACE");
    int64_t StartNs = On ? ProcessStartNs() : 0;
};

const TTrace& Trace()
{
    static const TTrace trace;
    return trace;
}

} // namespace

namespace StartupTrace {

bool Enabled()
{
    return Trace().On;
}

void Mark(const char* Step)
{
    if (!Trace().On)
        return;
    const double ms = static_cast<double>(BootTimeNs() - Trace().StartNs) / 1e6;
    // QString::number writes a decimal point whatever the process locale, so the trace reads alike everywhere.
    std::fprintf(stderr, "levra start-up: %s ms: %s\n", qPrintable(QString::number(ms, 'f', 1)), Step);
    std::fflush(stderr);
}

void MarkFirstPaint(QWidget* Window, const char* Step)
{
    if (Trace().On && Window)
        new TFirstPaintHook(
            Window, TFirstPaintHook::TWhen::AtPaint, [Step] { Mark(Step); }, Window);
}

} // namespace StartupTrace
