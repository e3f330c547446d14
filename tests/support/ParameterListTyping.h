#pragma once
// A value typed into a parameter list as a user types it: the parameter's row made current, its value
// dialog opened, the text typed and taken with "Ok"; and a value dialog worked key by key.

#include "controls/TMyBaseSpinEdit.h"
#include "devicewindows/TParameterEditForm.h"
#include "devicewindows/TParameters_Frame.h"
#include "support/WaitUntil.h"

#include <QApplication>
#include <QPushButton>
#include <QScopeGuard>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

inline void TypeInParameterList(TParameters_Frame& Frame, int Number, const QString& Text)
{
    Frame.List()->setCurrentItem(Frame.RowOf(Number));
    QTimer::singleShot(0, [Text] {
        auto* editor = dynamic_cast<TParameterEditForm*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        editor->findChild<TMySpinEdit*>(QStringLiteral("ParameterValueEdit"))->setText(Text);
        editor->findChild<QPushButton*>(QStringLiteral("OkGomb"))->click();
    });
    Frame.EditSelectedParameter();
}

// How the user leaves a value dialog: a mouse click on "Ok", or Enter (which moves to "Ok") and Enter again.
// Either way the focus leaves the value field before "Ok" takes it.
enum class TValueDialogLeave { OkClicked, EnterEnter };

// Works the open value dialog with its value field Field as a user: with Keys, the whole value selected and
// the keys typed over it ("" deletes it); without (nullptr), no typing at all. Then the dialog is left.
inline void WorkValueDialog(QDialog& Dialog, const QString& Field, const char* Keys, TValueDialogLeave Leave)
{
    // A dialog left open by a failed step would wait for ever.
    const auto closeAnyway = qScopeGuard([&Dialog] {
        if (Dialog.isVisible())
            Dialog.reject();
    });
    auto* edit = Dialog.findChild<TMySpinEdit*>(Field);
    ASSERT_NE(edit, nullptr);
    // The field holds the focus, so that going to "Ok" leaves it.
    Dialog.activateWindow();
    ASSERT_TRUE(WaitUntil([&] { return edit->hasFocus(); }, 5000));
    if (Keys) {
        edit->selectAll();
        if (*Keys == 0)
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, QString::fromUtf8(Keys));
    }
    if (Leave == TValueDialogLeave::EnterEnter) {
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClick(Dialog.focusWidget(), Qt::Key_Return);
    } else {
        QTest::mouseClick(Dialog.findChild<QPushButton*>(QStringLiteral("OkGomb")), Qt::LeftButton);
    }
    EXPECT_FALSE(Dialog.isVisible()) << "the dialog stayed open";
}
