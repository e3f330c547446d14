#pragma once
// Group box that hands the focus on when clicked: to its parent when that is a TMyGroupBox, else to the
// parent's parent.

#include <QGroupBox>

class TMyGroupBox : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;

protected:
    void mousePressEvent(QMouseEvent* Event) override;
};
