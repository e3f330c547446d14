#pragma once
// A label written at 90 degrees, read from bottom to top: the captions beside a drawing's vertical
// distances. Its size is the horizontal label's, turned.

#include <QLabel>

class TVerticalLabel : public QLabel {
    Q_OBJECT
public:
    explicit TVerticalLabel(QWidget* Parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* Event) override;
};
