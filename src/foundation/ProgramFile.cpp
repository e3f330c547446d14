/*
 * Turns the version and build time compiled in as macros into display text and a date-time; the
 * two getters only feed the converters below, which also work on other input.
 */
#include "foundation/ProgramFile.h"

#include <QStringList>

// The build passes these to this file only (src/foundation/CMakeLists.txt).
#ifndef LEVRA_VERSION
#define LEVRA_VERSION ""
#endif
#ifndef LEVRA_BUILD_EPOCH
#define LEVRA_BUILD_EPOCH 0
#endif

QString GetProgramFileVersion()
{
    return FileVersionText(QStringLiteral(LEVRA_VERSION));
}

TDateTime GetProgramLinkDateTime()
{
    const int64_t seconds = LEVRA_BUILD_EPOCH;
    return seconds > 0 ? UnixSecondsToDateTime(seconds) : 0;
}

QString FileVersionText(const QString& ProjectVersion)
{
    const QStringList parts = ProjectVersion.split(QLatin1Char('.'));
    if (ProjectVersion.isEmpty() || parts.size() > 4)
        return QString();
    QStringList numbers;
    for (const QString& part : parts) {
        bool ok = false;
        const uint value = part.toUInt(&ok);
        // toUInt accepts a leading plus, so that is refused separately; an empty part, as in
        // "1..2", already fails the conversion.
        if (!ok || value > 0xFFFF || part.startsWith(QLatin1Char('+')))
            return QString();
        numbers << QString::number(value);
    }
    while (numbers.size() < 4)
        numbers << QStringLiteral("0");
    return numbers.join(QLatin1Char('.'));
}

TDateTime UnixSecondsToDateTime(int64_t Seconds)
{
    // Dividing as double keeps the time of day: 43200 seconds give 25569.5.
    return static_cast<double>(Seconds) / SecsPerDay + UnixDateDelta;
}
