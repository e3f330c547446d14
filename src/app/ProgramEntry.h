#pragma once
// The program: settings-file path, single instance (a later start hands over to the running copy and
// ends), localisation, the main window and the event loop. Returns the process's exit code.

int LevraMain(int argc, char** argv);
