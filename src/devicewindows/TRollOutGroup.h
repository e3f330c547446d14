#pragma once
// A collapsible group: a header button with the caption (its colour can signal the group's content while
// it is collapsed) over a content widget. Clicking the header collapses or expands it. It has no form: its
// caption, colour and content come from the window that makes it.

#include "devicewindows/rules/DeviceWindowColors.h"

#include <QWidget>

class QPushButton;
class QVBoxLayout;

class TRollOutGroup : public QWidget {
    Q_OBJECT
public:
    TRollOutGroup(const QString& Caption, QWidget* Parent = nullptr);

    // The content shown while expanded (owned by the group).
    void SetContent(QWidget* Content);
    QWidget* Content() const { return FContent; }
    QPushButton* HeaderButton() const { return FHeader; }
    QString Caption() const { return FCaption; }

    bool IsCollapsed() const { return FCollapsed; }
    // Emits CollapsedChanged on a change.
    void SetCollapsed(bool Value);
    TWinColor GetHeaderColor() const { return FHeaderColor; }
    // Set only when it differs.
    void SetHeaderColor(TWinColor Value);

signals:
    void CollapsedChanged(bool Collapsed);

private:
    void ApplyHeader();

    QPushButton* FHeader;
    QString FCaption;
    QWidget* FContent = nullptr;
    QVBoxLayout* FLayout;
    bool FCollapsed = false;
    TWinColor FHeaderColor = TWinColor::clBtnFace;
};
