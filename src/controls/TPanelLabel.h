#pragma once
// A status panel: a label that, when its space is truly short, shows its text cut with "..." and the
// whole text as its tooltip, instead of cutting letters off. FitPanelWidth sizes a panel to the longest
// text it will show, in its own font.

#include <QLabel>

class TPanelLabel : public QLabel {
    Q_OBJECT
public:
    explicit TPanelLabel(QWidget* Parent = nullptr);

    // True when the text does not fit the panel's present width.
    bool IsElided() const;

protected:
    bool event(QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;

private:
    QRect TextRect() const;
};

// The width a label needs to show the widest of Texts whole: text, margins and frame.
int PanelWidthFor(const QLabel* Label, const QStringList& Texts);

// Makes Label at least as wide as the widest of Texts.
void FitPanelWidth(QLabel* Label, const QStringList& Texts);
