#pragma once
// A scroll area that asks for its content's whole size as long as that fits the screen's available height
// less Reserve (what the window needs around it); a taller content scrolls inside it. The window that holds
// it follows the content's growth, as it would without the scroll area, and a window that grows past the
// screen's bottom or right edge moves back onto the screen.

#include <QScrollArea>

class TScreenFitScrollArea : public QScrollArea {
    Q_OBJECT
public:
    TScreenFitScrollArea(QWidget* Content, int Reserve, QWidget* Parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;

private:
    int FReserve;
};
