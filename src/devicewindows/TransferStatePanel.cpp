#include "devicewindows/TransferStatePanel.h"

#include <QLabel>

void PaintTransferStatePanel(QLabel* Panel, const QString& Text, const QColor& Face)
{
    Panel->setText(Text);
    QColor back = Face;
    bool bold = true;
    if (Text == QLatin1String("WAIT") || Text == QLatin1String("TX"))
        back = Qt::yellow;
    else if (Text == QLatin1String("RX"))
        back = Qt::green;
    else if (Text == QLatin1String("FAILED"))
        back = Qt::red;
    else
        bold = false;
    Panel->setAutoFillBackground(true);
    QPalette palette = Panel->palette();
    palette.setColor(QPalette::Window, back);
    Panel->setPalette(palette);
    QFont font = Panel->font();
    font.setBold(bold);
    Panel->setFont(font);
}
