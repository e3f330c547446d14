#include "devicewindows/TransferStatePanel.h"

#include <QLabel>

std::optional<QColor> TransferStateColour(TComState State)
{
    switch (State) {
    case TComState::cst_WAIT:
    case TComState::cst_TX:
        return QColor(Qt::yellow);
    case TComState::cst_RX:
        return QColor(Qt::green);
    case TComState::cst_FAILED:
        return QColor(Qt::red);
    default:
        return std::nullopt;
    }
}

void PaintTransferStatePanel(QLabel* Panel, const QString& Text, TComState State, const QColor& Face)
{
    Panel->setText(Text);
    const std::optional<QColor> back = TransferStateColour(State);
    Panel->setAutoFillBackground(true);
    QPalette palette = Panel->palette();
    palette.setColor(QPalette::Window, back.value_or(Face));
    Panel->setPalette(palette);
    QFont font = Panel->font();
    font.setBold(back.has_value());
    Panel->setFont(font);
}
