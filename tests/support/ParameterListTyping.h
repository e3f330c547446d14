#pragma once
// A value typed into a parameter list as a user types it: the parameter's row made current, its value
// dialog opened, the text typed and taken with "Ok".

#include "controls/TMyBaseSpinEdit.h"
#include "devicewindows/TParameterEditForm.h"
#include "devicewindows/TParameters_Frame.h"

#include <QApplication>
#include <QPushButton>
#include <QString>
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
