// The parameter value editors: Ok reports a change only for a changed value, the hexadecimal view, and the
// item editor that keeps a refused value out of the item.

#include "support/ScreenFormatScope.h"
#include "support/WindowShots.h"

#include "controls/TMyBaseSpinEdit.h"
#include "devicewindows/TEditParameterForm.h"
#include "devicewindows/TParameterEditForm.h"
#include "devicewindows/TUserFigyKritikusParamChangeForm.h"
#include "params/TParameterHolder.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "platform/UserDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Drives the value editors as a user would and checks both the dialog's result and the value left
// behind. A dialog test hands its key presses and clicks to RunParamDialog, which queues them
// before exec() blocks, so they run inside the dialog's own event loop. Results are then read from
// the form or, for the item editor, from the TParameterItem it was given. Tests that need message
// boxes answered install a local TScriptedDialogs through SetUserDialogs and must uninstall it
// before that object goes out of scope.
int RunParamDialog(QDialog& Dialog, const std::function<void(QDialog&)>& Steps)
{
    // The steps run while this frame waits in exec(), so the captured references are still alive.
    // Queuing them after exec() would be too late, as it returns once the dialog has closed.
    QTimer::singleShot(0, &Dialog, [&] {
        Steps(Dialog);
        // Steps that leave the dialog open would otherwise block the test in exec(). The result is
        // then Rejected, so a test expecting Accepted fails instead of hanging.
        if (Dialog.isVisible())
            Dialog.reject();
    });
    return Dialog.exec();
}

// Replaces the whole text in one call, with no key presses. The ASSERT needs a void function and
// leaves just this one on failure; the caller's steps go on.
void RetypeSpinEdit(QDialog& Dialog, const char* Name, const QString& Text)
{
    auto* edit = Dialog.findChild<TMySpinEdit*>(QString::fromLatin1(Name));
    ASSERT_NE(edit, nullptr) << Name;
    edit->setFocus();
    edit->setText(Text);
}

} // namespace

TEST(ParameterEditFormTest, OkReportsAChangeOnlyForAChangedValue)
{
    TParameterEditForm form;
    form.SetParameterName(QStringLiteral("P07 Damping"));
    form.SetParameterValue(2.5f);
    form.SetParameterDim(QStringLiteral("s"));
    // OK over the untouched 2.5 gives ResultYes, which callers can tell apart from the Accepted of
    // a real change.
    EXPECT_EQ(RunParamDialog(form, [](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("OkGomb"))->click(); }),
        TParameterEditForm::ResultYes);
    EXPECT_EQ(RunParamDialog(form,
                  [](QDialog& d) {
                      RetypeSpinEdit(d, "ParameterValueEdit", QStringLiteral("3.75"));
                      SaveWindowShot(&d, QStringLiteral("TParameterEditForm"));
                      d.findChild<QPushButton*>(QStringLiteral("OkGomb"))->click();
                  }),
        QDialog::Accepted);
    EXPECT_FLOAT_EQ(form.GetParameterValue(), 3.75f);
    // The same form is opened a third time, so the Accepted of the run before must not linger as
    // its result.
    EXPECT_EQ(RunParamDialog(form, [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }), QDialog::Rejected);
}

// What the keys give is the value given, even where it looks like the value shown; a field emptied or left
// with no number gives none.
TEST(ParameterEditFormTest, KeysGiveTheirNumberAndATextWithoutOneGivesNone)
{
    TParameterEditForm form;
    form.SetParameterValue(2.4004f);
    // The field is emptied with Backspace before typing, so empty Keys still leave it blank and
    // not with the old text.
    const auto typeAndOk = [&form](const QString& Keys) {
        return RunParamDialog(form, [&Keys](QDialog& d) {
            auto* field = d.findChild<TMySpinEdit*>(QStringLiteral("ParameterValueEdit"));
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Backspace);
            QTest::keyClicks(field, Keys);
            d.findChild<QPushButton*>(QStringLiteral("OkGomb"))->click();
        });
    };
    EXPECT_EQ(typeAndOk(QStringLiteral("2.4")), QDialog::Accepted) << "2.4 over the 2.4004 shown as 2.400";
    EXPECT_EQ(form.GetParameterValue(), 2.4f);
    // The OK before left 2.4 in the form; the start value is put back so that the next entry is
    // judged against 2.4004.
    form.SetParameterValue(2.4004f);
    // An exponent counts as a number: 1e3 is 1 x 1000.
    EXPECT_EQ(typeAndOk(QStringLiteral("1e3")), QDialog::Accepted);
    EXPECT_EQ(form.GetParameterValue(), 1000.0f);
    for (const char* keys : { "", "-", "e" }) {
        form.SetParameterValue(2.4004f);
        EXPECT_EQ(typeAndOk(QString::fromLatin1(keys)), TParameterEditForm::ResultYes) << '"' << keys << '"';
        // Exact comparison: a value read back from the shown 2.400 would differ from the stored
        // 2.4004 and fail here.
        EXPECT_EQ(form.GetParameterValue(), 2.4004f) << '"' << keys << '"';
    }
}

TEST(ParameterEditFormTest, IntegerShowsInHexadecimalOnRequest)
{
    TParameterEditForm form;
    form.SetParameterIsIntNum(true);
    form.SetParameterValue(255);
    auto* edit = form.findChild<TMySpinEdit*>(QStringLiteral("ParameterValueEdit"));
    auto* hex = form.findChild<QCheckBox*>(QStringLiteral("HexadecimalCheckBox"));
    // The form is not opened in this test, so isVisible() would be false for its children anyway;
    // isHidden() tells whether the box itself was hidden.
    EXPECT_FALSE(hex->isHidden());
    EXPECT_EQ(edit->text(), QStringLiteral("255"));
    hex->setChecked(true);
    // 255 is 15 x 16 + 15, hence FF; toUpper() leaves the letter case open.
    EXPECT_EQ(edit->text().toUpper(), QStringLiteral("FF"));
    hex->setChecked(false);
    EXPECT_EQ(edit->text(), QStringLiteral("255"));
}

// An integer parameter holding a fraction (a file's value its check refused) is offered no rounded number:
// the box starts empty, and OK on it changes nothing.
TEST(EditParameterFormTest, AFractionInAnIntegerParameterIsNotOfferedRounded)
{
    TScriptedDialogs dialogs;
    SetUserDialogs(&dialogs);
    TParameterHolder holder(nullptr);
    TParameterItem* item = holder.GetParameters()->Add();
    item->SetParameterNumberID(20);
    item->SetValueType(TParameterItem::TParamValueType::t_pvalue_integer);
    // Rounding would offer 3 here, and OK would then write a number nobody entered.
    item->SetValue(2.7f);
    TEditParameterForm form;
    form.SetParameterItem(item);
    // Serves a message that OK may bring up; whether one came is not checked.
    dialogs.Answers = { TModalResult::mrOk };
    QString offered;
    // The result of exec() is left unchecked: the test is about the offered text and the item's
    // value, not about how the dialog closes.
    RunParamDialog(form, [&](QDialog& d) {
        offered = d.findChild<QLineEdit*>(QStringLiteral("IntegerValueEdit"))->text();
        d.findChild<QPushButton*>(QStringLiteral("OkGomb"))->click();
        d.reject();
    });
    EXPECT_EQ(offered, QString());
    EXPECT_FLOAT_EQ(item->GetValue(), 2.7f);
    SetUserDialogs(nullptr);
}

// Under a decimal comma the value shows with it, and "2,4" typed, "2.4" typed (the "." key gives the comma)
// and "2.4" pasted all give 2.4.
TEST(EditParameterFormTest, UnderADecimalCommaEitherSeparatorGivesTheSameNumber)
{
    const TFormatScope comma(u',', u'.');
    TScriptedDialogs dialogs;
    SetUserDialogs(&dialogs);
    TParameterHolder holder(nullptr);
    TParameterItem* item = holder.GetParameters()->Add();
    item->SetParameterNumberID(7);
    // With two decimals the 1.5 set below shows as "1,50".
    item->SetValueDecimalNum(2);
    TEditParameterForm form;
    // Shown is the text in the field before OK. A typed point has become a comma by then, while a
    // pasted one stays a point, so OK has to read both forms.
    const struct {
        const char* Text;
        bool Pasted;
        const char* Shown;
    } cases[] = { { "2,4", false, "2,4" }, { "2.4", false, "2,4" }, { "2.4", true, "2.4" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Text) + (c.Pasted ? " pasted" : " typed"));
        // Put back in every round; otherwise the 2.4 taken in the first round would let the later
        // ones pass without taking anything.
        item->SetValue(1.5f);
        form.SetParameterItem(item);
        QString offered;
        QString shown;
        EXPECT_EQ(RunParamDialog(form,
                      [&](QDialog& d) {
                          auto* edit = d.findChild<TMySpinEdit*>(QStringLiteral("SingleValueEdit"));
                          offered = edit->text();
                          edit->selectAll();
                          if (c.Pasted) {
                              QApplication::clipboard()->setText(QString::fromLatin1(c.Text));
                              // Pasting brings the text in whole, past the handling of the "."
                              // key.
                              QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
                          } else {
                              QTest::keyClicks(edit, QString::fromLatin1(c.Text));
                          }
                          shown = edit->text();
                          d.findChild<QPushButton*>(QStringLiteral("OkGomb"))->click();
                      }),
            QDialog::Accepted);
        EXPECT_EQ(offered, QStringLiteral("1,50"));
        EXPECT_EQ(shown, QString::fromLatin1(c.Shown));
        EXPECT_FLOAT_EQ(item->GetValue(), 2.4f);
    }
    // No answer is scripted and no message may appear: neither separator counts as a wrong value.
    EXPECT_TRUE(dialogs.Shown.isEmpty()) << dialogs.Shown.join(u'|').toStdString();
    SetUserDialogs(nullptr);
}

TEST(EditParameterFormTest, RefusedValueKeepsTheDialogAndTheItem)
{
    TScriptedDialogs dialogs;
    SetUserDialogs(&dialogs);
    TParameterHolder holder(nullptr);
    TParameterItem* item = holder.GetParameters()->Add();
    item->SetParameterNumberID(7);
    item->SetName(QStringLiteral("Damping"));
    // 61, typed below, is the first whole number over this limit.
    item->SetMaxValue(60);
    item->SetMaxValueCheck(true);
    item->SetValue(10);
    // Any status other than -1 would do: it shows whether an OK has reset it.
    item->SetStatusIndex(3);

    TEditParameterForm form;
    form.SetParameterItem(item);
    dialogs.Answers = { TModalResult::mrOk };
    bool stayedOpen = false;
    EXPECT_EQ(RunParamDialog(form,
                  [&](QDialog& d) {
                      RetypeSpinEdit(d, "SingleValueEdit", QStringLiteral("61"));
                      d.findChild<QPushButton*>(QStringLiteral("OkGomb"))->click();
                      // Read inside the steps, because after exec() the dialog is closed in any
                      // case.
                      stayedOpen = d.isVisible();
                      // Back to the value the item already holds. This editor gives Accepted for
                      // it, where TParameterEditForm gives ResultYes for an unchanged value.
                      RetypeSpinEdit(d, "SingleValueEdit", QStringLiteral("10"));
                      d.findChild<QPushButton*>(QStringLiteral("OkGomb"))->click();
                  }),
        QDialog::Accepted);
    EXPECT_TRUE(stayedOpen);
    // Exactly one message: the 61 was refused, the 10 passed silently.
    EXPECT_EQ(dialogs.Shown, QStringList({ QStringLiteral("The entered parameter value is not correct!") }));
    EXPECT_FLOAT_EQ(item->GetValue(), 10);
    // The same value closes with OK without touching the item's status.
    EXPECT_EQ(item->GetStatusIndex(), 3);

    form.SetParameterItem(item);
    EXPECT_EQ(RunParamDialog(form,
                  [&](QDialog& d) {
                      RetypeSpinEdit(d, "SingleValueEdit", QStringLiteral("42"));
                      d.findChild<QPushButton*>(QStringLiteral("OkGomb"))->click();
                  }),
        QDialog::Accepted);
    EXPECT_FLOAT_EQ(item->GetValue(), 42);
    // A changed value clears the status 3 that the unchanged one left alone.
    EXPECT_EQ(item->GetStatusIndex(), -1);
    SetUserDialogs(nullptr);
}

// Typed, then Enter (the focus moves to "Ok") and Enter again: the value is taken, in both value dialogs;
// Escape after typing drops it. "Cancel" stays the button of Escape, not of Enter on "Ok".
TEST(ParameterEditorsKeysTest, EnterOnOkTakesTheTypedValueAndEscapeDropsIt)
{
    TParameterHolder holder(nullptr);
    TParameterItem* item = holder.GetParameters()->Add();
    item->SetParameterNumberID(7);
    TParameterEditForm valueForm;
    TEditParameterForm itemForm;
    // Lets one loop body serve both dialogs. Open loads 10; Taken reads the result where that
    // dialog leaves it, in the form itself or in the item.
    const struct {
        const char* Name;
        QDialog* Dialog;
        const char* Field;
        std::function<void()> Open;
        std::function<float()> Taken;
    } dialogs[] = {
        { "TParameterEditForm", &valueForm, "ParameterValueEdit", [&] { valueForm.SetParameterValue(10); },
            [&] { return valueForm.GetParameterValue(); } },
        { "TEditParameterForm", &itemForm, "SingleValueEdit",
            [&] {
                item->SetValue(10);
                itemForm.SetParameterItem(item);
            },
            [&] { return item->GetValue(); } },
    };
    // Keys go to the widget holding the focus, not to the dialog, so a second Enter reaches "Ok"
    // only if the first one moved the focus there.
    const auto press = [](QDialog& D, Qt::Key Key) { QTest::keyClick(D.focusWidget(), Key); };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.Name);
        d.Open();
        QString focusAfterFirstEnter;
        EXPECT_EQ(RunParamDialog(*d.Dialog,
                      [&](QDialog& D) {
                          auto* edit = D.findChild<TMySpinEdit*>(QString::fromLatin1(d.Field));
                          // The field must have the focus as soon as the dialog opens. A failure
                          // leaves just these steps; RunParamDialog then rejects the dialog and
                          // the Accepted check fails too.
                          ASSERT_EQ(D.focusWidget(), edit);
                          edit->selectAll();
                          QTest::keyClicks(edit, QStringLiteral("42"));
                          press(D, Qt::Key_Return);
                          focusAfterFirstEnter = D.focusWidget()->objectName();
                          press(D, Qt::Key_Return);
                      }),
            QDialog::Accepted);
        EXPECT_EQ(focusAfterFirstEnter, QStringLiteral("OkGomb"));
        EXPECT_FLOAT_EQ(d.Taken(), 42);

        // Loads 10 over the 42 just taken, so a 10 read after Escape means the typed 7 was
        // dropped.
        d.Open();
        EXPECT_EQ(RunParamDialog(*d.Dialog,
                      [&](QDialog& D) {
                          auto* edit = D.findChild<TMySpinEdit*>(QString::fromLatin1(d.Field));
                          edit->selectAll();
                          QTest::keyClicks(edit, QStringLiteral("7"));
                          press(D, Qt::Key_Escape);
                      }),
            QDialog::Rejected);
        EXPECT_FLOAT_EQ(d.Taken(), 10) << "Escape drops the typed 7";
    }
}

TEST(CriticalParamChangeFormTest, OnlyYesGoesOn)
{
    TUserFigyKritikusParamChangeForm form;
    EXPECT_EQ(RunParamDialog(form,
                  [](QDialog& d) {
                      SaveWindowShot(&d, QStringLiteral("TUserFigyKritikusParamChangeForm"));
                      d.findChild<QPushButton*>(QStringLiteral("YesGomb"))->click();
                  }),
        TUserFigyKritikusParamChangeForm::ResultYes);
    // Enter pressed straight after opening must not count as consent, even though the run before
    // ended with Yes.
    EXPECT_EQ(RunParamDialog(form, [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Return); }), QDialog::Rejected);
}
