#pragma once
// The program: settings-file path, single instance (a later start hands over to the running copy and
// ends), localisation, the main window and the event loop. Returns the process's exit code.

int LevraMain(int argc, char** argv);

class TLevra2_MainForm;
class TSingleInstance;

// How the running copy answers a later start that handed over to it: the window is restored (WM_APP), then
// what that start's command line names is opened. Until DisconnectHandOver.
void ConnectHandOver(TSingleInstance& Instance, TLevra2_MainForm& MainForm);
void DisconnectHandOver(TSingleInstance& Instance);
