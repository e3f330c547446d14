#pragma once
// A status panel: a label that, when its space is truly short, shows its text cut with "..." and the
// whole text as its tooltip, instead of cutting letters off. FitPanelWidth sizes a panel to the longest
// text it will show, in its own font, up to what its window's screen leaves room for.
//
// A panel fed through SetPanelText (polling progress, engine messages: many changes a second) repaints
// itself alone, at most every 100 ms with the latest text, and never lays its status bar out again: its
// width comes from FitPanelWidth and the bar's stretch, not from the text of the moment.

#include "platform/TShowThrottle.h"

#include <QLabel>

class TPanelLabel : public QLabel {
    Q_OBJECT
public:
    explicit TPanelLabel(QWidget* Parent = nullptr);

    // True when the text does not fit the panel's present width.
    bool IsElided() const;

    // Shows Text (the latest of a burst wins); PanelText gives it at once, before it is painted. A text of
    // several lines is shown on the panel's one line, its lines joined by ", ".
    void SetPanelText(const QString& Text);
    QString PanelText() const;
    // The text as the panel paints it now.
    QString ShownText() const;

protected:
    bool event(QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;

private:
    QRect TextRect() const;

    bool FOwnText = false;
    QString FLatest;
    QString FShown;
    TShowThrottle FThrottle;
};

// Text on one line: its lines joined by ", ".
QString PanelOneLine(const QString& Text);

// The width a label needs to show the widest of Texts whole (each on one line): text, margins and frame.
int PanelWidthFor(const QLabel* Label, const QStringList& Texts);

// Makes Label at least as wide as the widest of Texts, as far as its window can grow by as much and stay as
// narrow as its screen (WidestOnScreen): beyond that a TPanelLabel cuts the text, whole in its tooltip.
void FitPanelWidth(QLabel* Label, const QStringList& Texts);
