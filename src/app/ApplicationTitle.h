#pragma once
// The program's title, shown in the main window's caption, the task bar and the about dialog.

inline constexpr const char* LevraApplicationTitle = "PYL-PWR-PHX-SW";
