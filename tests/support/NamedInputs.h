#pragma once
// The accessibility walk: every input of a window a test builds has a buddy label or an accessible name,
// after the program's own pass that links field labels (done when a window is shown).

#include "controls/FieldLabels.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

inline void ExpectEveryInputNamed(QWidget* Window, const QString& Name)
{
    if (!Window)
        return;
    LinkFieldLabels(Window);
    QStringList unnamed;
    for (const QWidget* input : InputsWithoutName(Window))
        unnamed << QStringLiteral("%1 (%2)").arg(
            input->objectName(), QString::fromLatin1(input->metaObject()->className()));
    EXPECT_TRUE(unnamed.isEmpty()) << Name.toStdString() << ": inputs without a label or an accessible name: "
                                   << unnamed.join(QStringLiteral(", ")).toStdString();
}
