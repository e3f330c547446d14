/*
 * Routes questions, messages and file dialogs to one replaceable service, with a scripted one
 * standing in while none is set. Scripted dialogs record what they were asked and take their
 * answers from queues. Separately, open questions register with the innermost living
 * TQuestionScope, which can withdraw them. Scope and question point at each other, so whichever
 * ends first clears the link. The service pointer and the list of scopes are shared by the whole
 * program and have no locking.
 */
#include "platform/UserDialogs.h"

#include "platform/TObject.h"

#include <QFileInfo>

#include <utility>

namespace {

// A value outside the listed buttons falls through the switch and gives mrNone.
TModalResult ResultOf(TMsgDlgBtn button)
{
    switch (button) {
    case TMsgDlgBtn::mbYes:
        return TModalResult::mrYes;
    case TMsgDlgBtn::mbNo:
        return TModalResult::mrNo;
    case TMsgDlgBtn::mbOK:
        return TModalResult::mrOk;
    case TMsgDlgBtn::mbCancel:
        return TModalResult::mrCancel;
    case TMsgDlgBtn::mbAbort:
        return TModalResult::mrAbort;
    case TMsgDlgBtn::mbRetry:
        return TModalResult::mrRetry;
    case TMsgDlgBtn::mbIgnore:
        return TModalResult::mrIgnore;
    case TMsgDlgBtn::mbAll:
        return TModalResult::mrAll;
    case TMsgDlgBtn::mbNoToAll:
        return TModalResult::mrNoToAll;
    case TMsgDlgBtn::mbYesToAll:
        return TModalResult::mrYesToAll;
    }
    return TModalResult::mrNone;
}

class HeadlessDialogs : public TScriptedDialogs { };

// Not owned: whoever sets a service must keep it alive until another one, or null for the headless
// one, is set.
IUserDialogs* current = nullptr;

} // namespace

IUserDialogs& UserDialogs()
{
    static HeadlessDialogs headless;
    return current ? *current : headless;
}

void SetUserDialogs(IUserDialogs* dialogs)
{
    current = dialogs;
}

TModalResult IUserDialogs::MessageDlg(
    const QString& Msg, TMsgDlgType DlgType, const QList<TMsgDlgBtn>& Buttons, TModalResult Unattended)
{
    const TModalResult answer = MessageDlg(Msg, DlgType, Buttons);
    // The service in place now, not this one: a question on screen loses its person when the unattended
    // service takes over, and the box then ends without an answer of its own.
    return UserDialogs().AnswersUnattended() ? Unattended : answer;
}

// True only when Action ran to its end. EAbort ends it quietly, without a message; the other two
// kinds are shown first. Anything thrown that is none of these types goes on to the caller.
bool RunShowingExceptions(const std::function<void()>& Action)
{
    try {
        Action();
        return true;
    } catch (const EAbort&) {
        return false;
    } catch (const Exception& e) {
        UserDialogs().MessageDlg(e.Message(), TMsgDlgType::mtError, { TMsgDlgBtn::mbOK });
    } catch (const std::exception& e) {
        UserDialogs().MessageDlg(QString::fromLocal8Bit(e.what()), TMsgDlgType::mtError, { TMsgDlgBtn::mbOK });
    }
    return false;
}

namespace {

// The scopes alive, innermost last.
std::vector<TQuestionScope*>& QuestionScopes()
{
    static std::vector<TQuestionScope*> scopes;
    return scopes;
}

} // namespace

TQuestionScope::TQuestionScope()
{
    QuestionScopes().push_back(this);
}

TQuestionScope::~TQuestionScope()
{
    // Erased by value, not popped, so scopes may end in any order. Questions still open lose their
    // link, or their destructors would reach into a dead scope.
    std::erase(QuestionScopes(), this);
    for (TOpenQuestion* question : FOpen)
        question->FScope = nullptr;
}

void TQuestionScope::Withdraw()
{
    // A box closing may run what opens or closes others: each is taken off before it is closed.
    while (!FOpen.empty()) {
        TOpenQuestion* question = FOpen.back();
        FOpen.pop_back();
        question->FScope = nullptr;
        // Set before the close runs, so code woken by it already sees the question as withdrawn.
        // The question is not touched after FClose, which may have ended it.
        question->FWithdrawn = true;
        if (question->FClose)
            question->FClose();
    }
}

// Joins the scope that is innermost at this moment, and a scope opened later does not take it
// over. With no scope alive the question stands alone and no Withdraw reaches it.
TQuestionScope::TOpenQuestion::TOpenQuestion(std::function<void()> Close)
    : FScope(QuestionScopes().empty() ? nullptr : QuestionScopes().back())
    , FClose(std::move(Close))
{
    if (FScope)
        FScope->FOpen.push_back(this);
}

TQuestionScope::TOpenQuestion::~TOpenQuestion()
{
    if (FScope)
        std::erase(FScope->FOpen, this);
}

// The empty close function is skipped by Withdraw, so a question is withdrawn here only by what
// WhileOpen runs. A withdrawn question gives mrCancel and uses up no answer: with mrNo queued, the
// next question gets that mrNo. With an empty queue the first button is the answer.
TModalResult TScriptedDialogs::MessageDlg(const QString& Msg, TMsgDlgType, const QList<TMsgDlgBtn>& Buttons)
{
    Shown << Msg;
    const TQuestionScope::TOpenQuestion open({});
    if (WhileOpen)
        WhileOpen(Msg);
    if (open.Withdrawn()) {
        Withdrawn << Msg;
        return TModalResult::mrCancel;
    }
    if (!Answers.empty()) {
        const TModalResult answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    return Buttons.isEmpty() ? TModalResult::mrOk : ResultOf(Buttons.first());
}

void TScriptedDialogs::ShowMessage(const QString& Msg)
{
    Shown << Msg;
}

std::optional<QString> TScriptedDialogs::OpenFileName(const QString& Title, const QString& Filter, const QString&)
{
    FileDialogsShown << Title + QLatin1Char('\n') + Filter;
    if (FileAnswers.empty())
        return std::nullopt;
    auto answer = FileAnswers.front();
    FileAnswers.pop_front();
    return answer;
}

// Shares the log and the answer queue with OpenFileName, so answers must be queued in the order in
// which both kinds of dialog come up.
std::optional<QString> TScriptedDialogs::SaveFileName(
    const QString& Title, const QString& Filter, const QString& InitialName)
{
    return OpenFileName(Title, Filter, InitialName);
}

// Filter alternates descriptions and pattern lists, so the patterns stand at odd indexes and the
// result counts from 1. For "Text|*.txt|Table|*.csv;*.tsv" and "a.CSV" the match is at i = 3,
// which gives 3 / 2 + 1 = 2. A "*" pattern is passed over so that it cannot win over a later exact
// one; without a match the result is 1.
int FilterIndexOfFile(const QString& Filter, const QString& FileName)
{
    const QString suffix = QFileInfo(FileName).suffix();
    const QStringList parts = Filter.split(QLatin1Char('|'));
    for (int i = 1; i < parts.size(); i += 2)
        for (const QString& pattern : parts[i].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString ext = pattern.trimmed().section(QLatin1Char('.'), -1);
            if (ext != QLatin1String("*") && !suffix.isEmpty() && ext.compare(suffix, Qt::CaseInsensitive) == 0)
                return i / 2 + 1;
        }
    return 1;
}

std::optional<TSaveFileChoice> IUserDialogs::SaveFileNameAndFilter(
    const QString& Title, const QString& Filter, const QString& InitialName)
{
    const std::optional<QString> name = SaveFileName(Title, Filter, InitialName);
    if (!name)
        return std::nullopt;
    return TSaveFileChoice { *name, FilterIndexOfFile(Filter, *name) };
}

std::optional<TSaveFileChoice> TScriptedDialogs::SaveFileNameAndFilter(
    const QString& Title, const QString& Filter, const QString& InitialName)
{
    const std::optional<QString> name = SaveFileName(Title, Filter, InitialName);
    if (!name)
        return std::nullopt;
    int filter = FilterIndexOfFile(Filter, *name);
    // A queued filter answer overrides the one derived from the suffix. A cancelled dialog has
    // returned above and leaves this queue as it was.
    if (!FilterAnswers.empty()) {
        filter = FilterAnswers.front();
        FilterAnswers.pop_front();
    }
    return TSaveFileChoice { *name, filter };
}
