#pragma once
// Qt ends the process with abort() and a hint to reinstall the program when no platform plugin can start,
// which on Linux nearly always means that there is no display (no DISPLAY or WAYLAND_DISPLAY, or a display
// that cannot be reached). While a guard lives, that end becomes a plain message saying so and how to run
// the program, and exit code 1; Qt's own lines are kept as details. Meant only around the construction of
// the application object.

#include <QString>

class TDisplayStartGuard {
public:
    explicit TDisplayStartGuard(const QString& ProgramName);
    // The application object exists: Qt's messages go to the previous handler again, and those held back
    // meanwhile are handed to it.
    ~TDisplayStartGuard();
    TDisplayStartGuard(const TDisplayStartGuard&) = delete;
    TDisplayStartGuard& operator=(const TDisplayStartGuard&) = delete;
};

// The message when no display could be opened; Details are Qt's lines, one per entry.
QString NoDisplayMessage(const QString& ProgramName, const QStringList& Details);
