#pragma once
// What the program reports about itself: its version text and the time it was built.

#include "platform/TDateTime.h"

#include <QString>

#include <cstdint>

// Four decimal numbers "major.minor.release.build" from the build's project version (missing parts are
// 0); the empty text when the build carries no valid version. Used as the settings files' automatic
// version number, the version written to the settings ini and the one shown in the main window.
QString GetProgramFileVersion();
// When the program was built, as a date-time counted from 1970-01-01 00:00 UTC (seconds / 86400 + 25569);
// 0 when the build carries no time.
TDateTime GetProgramLinkDateTime();

// The version text for a project version such as "1.0.0.1" or "2.5": up to four numbers of 0 to 65535;
// anything else gives the empty text.
QString FileVersionText(const QString& ProjectVersion);
// Seconds since 1970-01-01 00:00 UTC as a date-time.
TDateTime UnixSecondsToDateTime(int64_t Seconds);
