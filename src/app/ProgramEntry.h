#pragma once
// The program: settings-file path, single instance (a later start hands over to the running copy and
// ends), localisation, the main window and the event loop. Returns the process's exit code.

#include <QString>
#include <QStringList>

int LevraMain(int argc, char** argv);

class TLevra2_MainForm;
class TSingleInstance;
class TTerminationSignals;

// A later start: hands its command line over to the running copy. 0 when the running copy took it; else 1,
// and Message names the file the command line asked to open when there was one (empty otherwise).
int HandOverToRunningCopy(
    const TSingleInstance& Instance, const QString& OwnPath, const QStringList& Arguments, QString& Message);

// How the running copy answers a later start that handed over to it: the window is restored (WM_APP), then
// what that start's command line names is queued for opening (one at a time). Until DisconnectHandOver.
void ConnectHandOver(TSingleInstance& Instance, TLevra2_MainForm& MainForm);
void DisconnectHandOver(TSingleInstance& Instance);

// A termination signal ends the program without asking (TTerminationClose): the modal windows end, then the
// main window closes as its close button does (the program ends once the networks have sent their owed
// cancels, within their limit). Called from the loop the main window runs in; until DisconnectTermination.
void ConnectTermination(TTerminationSignals& Signals, TLevra2_MainForm& MainForm);
void DisconnectTermination(TTerminationSignals& Signals);
