#pragma once
// Every question and message box the program puts to the user goes through this service, so that tests
// can answer in advance and no modal path needs a person.

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum class TModalResult {
    mrNone,
    mrOk,
    mrCancel,
    mrAbort,
    mrRetry,
    mrIgnore,
    mrYes,
    mrNo,
    mrAll,
    mrNoToAll,
    mrYesToAll
};

enum class TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll };

// A file chosen in the save dialog and the filter that was selected (1 = the first pair of the filter
// "Text|*.ext|Text|*.ext").
struct TSaveFileChoice {
    QString FileName;
    int FilterIndex = 1;
};

// The 1-based filter of Filter whose patterns match FileName's extension; 1 when none does.
int FilterIndexOfFile(const QString& Filter, const QString& FileName);

// A question about something that may end while it is open (a device batch that its cancel's time-out or a
// lost port ends): whoever asks opens a scope around the asking, and every question a dialog service opens
// meanwhile belongs to the innermost scope alive. Withdraw closes those of them still open, each answering
// mrCancel as its close box would, for nothing is left to answer; a question opened after the withdrawal is
// asked as any other. Main thread only.
class TQuestionScope {
public:
    TQuestionScope();
    ~TQuestionScope();
    TQuestionScope(const TQuestionScope&) = delete;
    TQuestionScope& operator=(const TQuestionScope&) = delete;

    void Withdraw();

    // A question a dialog service has open, for as long as it lives: Close ends it (the box closes with
    // mrCancel) when its scope withdraws it.
    class TOpenQuestion {
    public:
        explicit TOpenQuestion(std::function<void()> Close);
        ~TOpenQuestion();
        TOpenQuestion(const TOpenQuestion&) = delete;
        TOpenQuestion& operator=(const TOpenQuestion&) = delete;
        // Its scope withdrew it while it was open.
        bool Withdrawn() const { return FWithdrawn; }

    private:
        friend class TQuestionScope;
        TQuestionScope* FScope = nullptr;
        std::function<void()> FClose;
        bool FWithdrawn = false;
    };

private:
    std::vector<TOpenQuestion*> FOpen;
};

class IUserDialogs {
public:
    virtual ~IUserDialogs() = default;
    virtual TModalResult MessageDlg(const QString& Msg, TMsgDlgType DlgType, const QList<TMsgDlgBtn>& Buttons) = 0;
    // A question that names its answer for when no one is there to give it (the program ends on a
    // termination signal): Unattended, the answer that sends nothing more to a device, where declining would
    // let a device's work go on (for "abort the running process?" that is Yes). A person answers it as
    // MessageDlg; once the service in place answers for no one, the answer is Unattended, also for this
    // question when it was on screen as that service took over. A question asked without one is declined
    // then, by the service's own rule.
    TModalResult MessageDlg(
        const QString& Msg, TMsgDlgType DlgType, const QList<TMsgDlgBtn>& Buttons, TModalResult Unattended);
    // True for a service that answers for no one: no person sees its questions.
    virtual bool AnswersUnattended() const { return false; }
    virtual void ShowMessage(const QString& Msg) = 0;
    // Empty optional when the user cancels.
    virtual std::optional<QString> OpenFileName(const QString& Title, const QString& Filter, const QString& InitialDir)
        = 0;
    virtual std::optional<QString> SaveFileName(const QString& Title, const QString& Filter, const QString& InitialName)
        = 0;
    // The save dialog that also tells the chosen filter; this default takes the filter from the chosen
    // name's extension.
    virtual std::optional<TSaveFileChoice> SaveFileNameAndFilter(
        const QString& Title, const QString& Filter, const QString& InitialName);
};

// The service in use; never null. The widget-based implementation is installed by the application;
// without one, a headless default answers every question with its first button and logs nothing.
IUserDialogs& UserDialogs();
void SetUserDialogs(IUserDialogs* dialogs);

// Runs Action as the message loop runs an event handler: an exception it raises is shown to the user as an
// error and the program goes on (an EAbort, the silent exception, is not shown). False when Action raised.
// Every entry point that Qt calls and that may reach a raising operation (a window that cannot be made)
// goes through it, since an exception must not leave a slot.
bool RunShowingExceptions(const std::function<void()>& Action);

// Answers queued by a test, taken in order; records every message shown. A question is open while WhileOpen
// runs; one withdrawn meanwhile (TQuestionScope) takes no answer, answers mrCancel and is recorded in
// Withdrawn as well.
class TScriptedDialogs : public IUserDialogs {
public:
    TModalResult MessageDlg(const QString& Msg, TMsgDlgType DlgType, const QList<TMsgDlgBtn>& Buttons) override;
    void ShowMessage(const QString& Msg) override;
    std::optional<QString> OpenFileName(
        const QString& Title, const QString& Filter, const QString& InitialDir) override;
    std::optional<QString> SaveFileName(
        const QString& Title, const QString& Filter, const QString& InitialName) override;
    std::optional<TSaveFileChoice> SaveFileNameAndFilter(
        const QString& Title, const QString& Filter, const QString& InitialName) override;

    std::deque<TModalResult> Answers;
    std::deque<std::optional<QString>> FileAnswers;
    // Filters chosen in the save dialog, taken in order with the file answers; without one the filter
    // follows the answer's extension.
    std::deque<int> FilterAnswers;
    QStringList Shown;
    std::function<void(const QString& Msg)> WhileOpen;
    QStringList Withdrawn;
    // Every file dialog asked for, as its title and its filter joined by a line feed, in order.
    QStringList FileDialogsShown;
};
