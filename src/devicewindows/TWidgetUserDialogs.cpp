/*
 * Turns the program's dialog requests into Qt message boxes and file dialogs, and their answers
 * back into the program's values. Message buttons pass through one table on the way in and another
 * on the way out, so a button needs a row in both. File filters are rewritten to Qt's form first.
 * The three file methods share one folder memory, which is told of a file only once the user has
 * chosen it.
 */
#include "devicewindows/TWidgetUserDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

#include <array>
#include <utility>

namespace {

// A requested button without a row here adds nothing to the box. mbAll travels as SaveAll, which
// the result table turns back into mrAll.
constexpr std::array<std::pair<TMsgDlgBtn, QMessageBox::StandardButton>, 10> WidgetDialogsButtonTable { {
    { TMsgDlgBtn::mbYes, QMessageBox::Yes },
    { TMsgDlgBtn::mbNo, QMessageBox::No },
    { TMsgDlgBtn::mbOK, QMessageBox::Ok },
    { TMsgDlgBtn::mbCancel, QMessageBox::Cancel },
    { TMsgDlgBtn::mbAbort, QMessageBox::Abort },
    { TMsgDlgBtn::mbRetry, QMessageBox::Retry },
    { TMsgDlgBtn::mbIgnore, QMessageBox::Ignore },
    { TMsgDlgBtn::mbAll, QMessageBox::SaveAll },
    { TMsgDlgBtn::mbNoToAll, QMessageBox::NoToAll },
    { TMsgDlgBtn::mbYesToAll, QMessageBox::YesToAll },
} };

// An answer without a row here ends as mrCancel in MessageDlg.
constexpr std::array<std::pair<QMessageBox::StandardButton, TModalResult>, 10> WidgetDialogsResultTable { {
    { QMessageBox::Yes, TModalResult::mrYes },
    { QMessageBox::No, TModalResult::mrNo },
    { QMessageBox::Ok, TModalResult::mrOk },
    { QMessageBox::Cancel, TModalResult::mrCancel },
    { QMessageBox::Abort, TModalResult::mrAbort },
    { QMessageBox::Retry, TModalResult::mrRetry },
    { QMessageBox::Ignore, TModalResult::mrIgnore },
    { QMessageBox::NoToAll, TModalResult::mrNoToAll },
    { QMessageBox::YesToAll, TModalResult::mrYesToAll },
    { QMessageBox::SaveAll, TModalResult::mrAll },
} };

QMessageBox::Icon WidgetDialogsIcon(TMsgDlgType Type)
{
    switch (Type) {
    case TMsgDlgType::mtWarning:
        return QMessageBox::Warning;
    case TMsgDlgType::mtError:
        return QMessageBox::Critical;
    case TMsgDlgType::mtInformation:
        return QMessageBox::Information;
    case TMsgDlgType::mtConfirmation:
        return QMessageBox::Question;
    case TMsgDlgType::mtCustom:
        break;
    }
    return QMessageBox::NoIcon;
}

// The caption of a message of Type; empty for a message without a caption of its own.
QString WidgetDialogsTitle(TMsgDlgType Type)
{
    switch (Type) {
    case TMsgDlgType::mtWarning:
        return QApplication::translate("TWidgetUserDialogs", "Warning");
    case TMsgDlgType::mtError:
        return QApplication::translate("TWidgetUserDialogs", "Error");
    case TMsgDlgType::mtInformation:
        return QApplication::translate("TWidgetUserDialogs", "Information");
    case TMsgDlgType::mtConfirmation:
        return QApplication::translate("TWidgetUserDialogs", "Confirm");
    case TMsgDlgType::mtCustom:
        break;
    }
    return QString();
}

// A dialog's file filter "Text|*.txt|All|*.*" in Qt's form "Text (*.txt);;All (*.*)"; a filter already
// in Qt's form passes unchanged.
QString WidgetDialogsFilter(const QString& Filter)
{
    if (!Filter.contains(QLatin1Char('|')))
        return Filter;
    const QStringList parts = Filter.split(QLatin1Char('|'));
    QStringList out;
    // Parts are taken in pairs of text and pattern, and a last part without a partner is dropped.
    // "Text|*.txt;*.log|All|*.*" splits into four parts and gives "Text (*.txt *.log);;All (*.*)".
    // Both parts go into one arg call, so a "%1" inside the text is not replaced in its turn.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << QStringLiteral("%1 (%2)").arg(
            parts[i], QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')));
    return out.join(QStringLiteral(";;"));
}

// The program's messages break their lines the platform's way ("\r\n"); a label draws a carriage return as a
// character of its own and keeps the line long, so the box shows the breaks as line feeds.
QString WidgetDialogsText(const QString& Msg)
{
    // The pair is replaced before the single character; the other way round "\r\n" would become
    // two line feeds and show an empty line.
    return QString(Msg).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

} // namespace

TWidgetUserDialogs::TWidgetUserDialogs(QWidget* Parent, const QString& ProgramTitle)
    : FParent(Parent)
    , FProgramTitle(ProgramTitle)
    , FFolder(QDir::homePath())
{
}

QString TWidgetUserDialogs::MessageTitle(TMsgDlgType Type) const
{
    const QString title = WidgetDialogsTitle(Type);
    if (!title.isEmpty())
        return title;
    // Reached for mtCustom, the type whose own caption is empty.
    return FProgramTitle.isEmpty() ? QApplication::applicationName() : FProgramTitle;
}

QWidget* TWidgetUserDialogs::DialogParent() const
{
    // With no parent given and no active window this is null, and the dialog opens without a
    // parent.
    return FParent ? FParent : QApplication::activeWindow();
}

TModalResult TWidgetUserDialogs::MessageDlg(const QString& Msg, TMsgDlgType DlgType, const QList<TMsgDlgBtn>& Buttons)
{
    QMessageBox box(WidgetDialogsIcon(DlgType), MessageTitle(DlgType), WidgetDialogsText(Msg), QMessageBox::NoButton,
        DialogParent());
    // Buttons are added in the caller's order; the test on box.button skips one that is listed
    // twice.
    for (TMsgDlgBtn button : Buttons)
        for (const auto& [name, standard] : WidgetDialogsButtonTable)
            if (name == button && !box.button(standard))
                box.addButton(standard);
    // Qt has no plain "All" button; the platform's is shown under its own word.
    if (QAbstractButton* all = box.button(QMessageBox::SaveAll))
        all->setText(QApplication::translate("TWidgetUserDialogs", "All"));
    // An empty list still gets a button to answer with, and pressing it returns mrOk.
    if (Buttons.isEmpty())
        box.addButton(QMessageBox::Ok);
    // The first button listed is the default, as it is the answer of an unattended run.
    if (!Buttons.isEmpty())
        for (const auto& [name, standard] : WidgetDialogsButtonTable)
            if (name == Buttons.first())
                box.setDefaultButton(standard);
    // A question whose matter has ended meanwhile closes as its close box would.
    const TQuestionScope::TOpenQuestion open([&box] { box.done(QMessageBox::Cancel); });
    // exec blocks until the box is answered or withdrawn. The open question is declared after box
    // and so is destroyed before it, which keeps the reference captured by its callback valid for
    // as long as the callback exists.
    const auto answer = static_cast<QMessageBox::StandardButton>(box.exec());
    if (open.Withdrawn())
        return TModalResult::mrCancel;
    for (const auto& [standard, result] : WidgetDialogsResultTable)
        if (standard == answer)
            return result;
    // Closed by the window's close box: as the platform, a cancel.
    return TModalResult::mrCancel;
}

void TWidgetUserDialogs::ShowMessage(const QString& Msg)
{
    // mtCustom selects the program's title as caption, although the box carries the information
    // icon.
    QMessageBox::information(DialogParent(), MessageTitle(TMsgDlgType::mtCustom), WidgetDialogsText(Msg));
}

std::optional<QString> TWidgetUserDialogs::OpenFileName(
    const QString& Title, const QString& Filter, const QString& InitialDir)
{
    const QString name = QFileDialog::getOpenFileName(
        DialogParent(), Title, FFolder.StartPath(InitialDir), WidgetDialogsFilter(Filter));
    // Qt returns an empty name when the user cancels; the folder memory is then left alone.
    if (name.isEmpty())
        return std::nullopt;
    FFolder.Chosen(name);
    return name;
}

std::optional<QString> TWidgetUserDialogs::SaveFileName(
    const QString& Title, const QString& Filter, const QString& InitialName)
{
    // With DontConfirmOverwrite Qt does not ask about an existing file, so the question is left to
    // the caller.
    const QString name = QFileDialog::getSaveFileName(DialogParent(), Title, FFolder.StartPath(InitialName),
        WidgetDialogsFilter(Filter), nullptr, QFileDialog::DontConfirmOverwrite);
    if (name.isEmpty())
        return std::nullopt;
    FFolder.Chosen(name);
    return name;
}

std::optional<TSaveFileChoice> TWidgetUserDialogs::SaveFileNameAndFilter(
    const QString& Title, const QString& Filter, const QString& InitialName)
{
    // Kept in a variable because the chosen filter is looked up below in the very string the
    // dialog was given.
    const QString filters = WidgetDialogsFilter(Filter);
    QString selected;
    const QString name = QFileDialog::getSaveFileName(
        DialogParent(), Title, FFolder.StartPath(InitialName), filters, &selected, QFileDialog::DontConfirmOverwrite);
    if (name.isEmpty())
        return std::nullopt;
    FFolder.Chosen(name);
    // Qt reports the chosen filter as text, and its position in the list gives an index that
    // counts from 1: the second of two filters is found at 1 and returned as 2. When the text is
    // not found, indexOf gives -1 and the index is derived from the file name and the original
    // Filter instead.
    const int index = static_cast<int>(filters.split(QStringLiteral(";;")).indexOf(selected));
    return TSaveFileChoice { name, index >= 0 ? index + 1 : FilterIndexOfFile(Filter, name) };
}
