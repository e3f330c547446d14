#include "app/TTerminationClose.h"

#include "app/TLevra2_MainForm.h"
#include "app/TNodeListForm.h"
#include "app/TOneNetworksNodeItem.h"
#include "app/rules/UnattendedAnswer.h"
#include "hart/TBaseHARTNetwork.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace {

// How soon the end looks again while a loop further in than the main window's has not yet returned.
constexpr int unwindLookMs = 10;

int LoopLevel()
{
    return QThread::currentThread()->loopLevel();
}

} // namespace

// Answers for the user who is not there; what it was asked goes to the program's output.
class TTerminationClose::TUnattendedDialogs : public IUserDialogs {
public:
    TModalResult MessageDlg(const QString& Msg, TMsgDlgType, const QList<TMsgDlgBtn>& Buttons) override
    {
        qInfo("Ending on a termination signal, not asked: %s", qPrintable(Msg));
        return UnattendedAnswer(Buttons);
    }
    bool AnswersUnattended() const override { return true; }
    void ShowMessage(const QString& Msg) override
    {
        qInfo("Ending on a termination signal, not shown: %s", qPrintable(Msg));
    }
    std::optional<QString> OpenFileName(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    std::optional<QString> SaveFileName(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    std::optional<TSaveFileChoice> SaveFileNameAndFilter(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
};

TTerminationClose::TTerminationClose(TLevra2_MainForm& MainForm)
    : FMainForm(MainForm)
    , FBaseLoopLevel(LoopLevel())
{
}

TTerminationClose::~TTerminationClose()
{
    if (FDialogs && &UserDialogs() == FDialogs.get())
        SetUserDialogs(FDialogsBefore);
}

void TTerminationClose::Request()
{
    if (!FDialogs) {
        FDialogsBefore = &UserDialogs();
        FDialogs = std::make_unique<TUnattendedDialogs>();
        SetUserDialogs(FDialogs.get());
        EndRunningBatches();
    }
    // A signal while the end is under way: it goes on from where it is.
    if (!FStepPosted)
        Step();
}

void TTerminationClose::EndRunningBatches()
{
    for (int i = 0; i < FMainForm.NetworkCount(); ++i)
        if (const TOneNetworksNodeItem* item = FMainForm.GetNetworkItem(i); item && item->NodeForm)
            if (TBaseHARTNetwork* network = item->NodeForm->GetHartNetwork())
                network->CancelSingleBatchForClose();
}

void TTerminationClose::Step()
{
    FStepPosted = false;
    if (QWidget* modal = QApplication::activeModalWidget()) {
        EndModal(*modal);
        PostStep(0);
        return;
    }
    // A loop further in still runs (an ended window's, before the code that ran it has gone on).
    if (LoopLevel() > FBaseLoopLevel) {
        PostStep(unwindLookMs);
        return;
    }
    if (!std::exchange(FMainClosed, true))
        FMainForm.close();
}

void TTerminationClose::PostStep(int Ms)
{
    FStepPosted = true;
    QTimer::singleShot(Ms, this, [this] { Step(); });
}

void TTerminationClose::EndModal(QWidget& Modal)
{
    // As its close button would: its own questions are answered unattended.
    const QPointer<QWidget> modal(&Modal);
    modal->close();
    if (!modal || !modal->isVisible())
        return;
    // It refused (it keeps an edit it asked about): it ends without its consent, nothing sent.
    if (auto* dialog = qobject_cast<QDialog*>(modal.data()))
        dialog->done(QDialog::Rejected);
    else
        modal->hide();
}
