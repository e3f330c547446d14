/*
 * Shows a header button above one replaceable content widget and hides or shows that widget on
 * each click. FCollapsed is the state everything follows: SetCollapsed changes it, applies it to
 * the content, redraws the header and then emits the signal. Content set later takes on the
 * current state.
 */
#include "devicewindows/TRollOutGroup.h"

#include <QPushButton>
#include <QVBoxLayout>

TRollOutGroup::TRollOutGroup(const QString& Caption, QWidget* Parent)
    : QWidget(Parent)
    , FHeader(new QPushButton(this))
    , FCaption(Caption)
    , FLayout(new QVBoxLayout(this))
{
    FLayout->setContentsMargins(0, 0, 0, 0);
    FLayout->setSpacing(2);
    FLayout->addWidget(FHeader);
    FHeader->setFocusPolicy(Qt::TabFocus);
    connect(FHeader, &QPushButton::clicked, this, [this] { SetCollapsed(!FCollapsed); });
    ApplyHeader();
}

void TRollOutGroup::SetContent(QWidget* Content)
{
    if (FContent)
        FContent->deleteLater();
    FContent = Content;
    if (!Content)
        return;
    Content->setParent(this);
    FLayout->addWidget(Content);
    // setParent leaves a widget hidden, so it must be shown explicitly when the group is expanded.
    Content->setVisible(!FCollapsed);
}

void TRollOutGroup::SetCollapsed(bool Value)
{
    // An unchanged value returns early, so CollapsedChanged is emitted for real changes only.
    if (Value == FCollapsed)
        return;
    FCollapsed = Value;
    if (FContent)
        FContent->setVisible(!Value);
    ApplyHeader();
    emit CollapsedChanged(Value);
}

void TRollOutGroup::SetHeaderColor(TWinColor Value)
{
    if (Value == FHeaderColor)
        return;
    FHeaderColor = Value;
    ApplyHeader();
}

void TRollOutGroup::ApplyHeader()
{
    const QColor face = WinColorToQColor(FHeaderColor);
    const QString arrow = FCollapsed ? QStringLiteral("\u25B8 ") : QStringLiteral("\u25BE ");
    // A colour with no valid QColor falls back to the palette's button colour.
    FHeader->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 3px 6px; font-weight: bold;"
                                          " border: 1px solid #808080; background-color: %1; }")
                               .arg(face.isValid() ? face.name() : QStringLiteral("palette(button)")));
    FHeader->setText(arrow + FCaption);
}
