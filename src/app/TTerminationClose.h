#pragma once
// How the program ends on a termination signal, which comes when no one is there to answer (a logout, a
// shutdown, a service manager). From the first signal on, every question is answered without being shown
// (its own unattended answer where it names one, otherwise UnattendedAnswer: declined, nothing written),
// also one that was on screen, and every file dialog as cancelled. A write under way ends at once as the
// user's Cancel answered Yes ends it (nothing written after the signal, the remote mode cancelled where that
// end cancels it). The modal windows end from the innermost out, each as its close button would end it and,
// when it still refuses, without its consent; the main window closes once every modal loop has returned,
// as its close button closes it (settings saved, a batch still ending and the owed cancels awaited within
// the closing limit, ports given back). A further signal goes on with the same end; it never starts a second
// one nor cuts the first short.

#include "platform/UserDialogs.h"

#include <QObject>

#include <memory>

class TLevra2_MainForm;
class QWidget;

class TTerminationClose : public QObject {
public:
    // Made from the loop the main window runs in.
    explicit TTerminationClose(TLevra2_MainForm& MainForm);
    // Gives the questions back to the service that answered them before the first signal.
    ~TTerminationClose() override;
    TTerminationClose(const TTerminationClose&) = delete;
    TTerminationClose& operator=(const TTerminationClose&) = delete;

    void Request();

private:
    class TUnattendedDialogs;

    // Every network's running single-device batch ends as for the program's end.
    void EndRunningBatches();
    void Step();
    void PostStep(int Ms);
    static void EndModal(QWidget& Modal);

    TLevra2_MainForm& FMainForm;
    std::unique_ptr<TUnattendedDialogs> FDialogs;
    IUserDialogs* FDialogsBefore = nullptr;
    // The level of the loop the main window runs in: it closes only there, once every loop further in (a
    // modal window's, a wait's) has returned to the code that ran it.
    int FBaseLoopLevel = 0;
    bool FStepPosted = false;
    bool FMainClosed = false;
};
