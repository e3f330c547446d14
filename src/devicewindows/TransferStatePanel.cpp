#include "devicewindows/TransferStatePanel.h"

#include "controls/TPanelLabel.h"
#include "platform/TShowThrottle.h"

#include <QFontMetrics>
#include <QLabel>
#include <QStyle>

#include <algorithm>

namespace {

constexpr TComState AllStates[] { TComState::cst_IDLE, TComState::cst_TX, TComState::cst_WAIT, TComState::cst_RX,
    TComState::cst_READY, TComState::cst_TIMEDOUT, TComState::cst_FAILED };

// Lives as the panel's child: holds the latest state and paints it when the throttle lets it.
class TTransferStatePainter : public QObject {
public:
    explicit TTransferStatePainter(QLabel* Panel)
        : QObject(Panel)
        , FPanel(Panel)
    {
        setObjectName(QStringLiteral("TransferStatePainter"));
        FPanel->setAutoFillBackground(true);
        FPanel->setFixedWidth(FittingWidth());
    }

    void Set(const QString& Text, TComState State, const QColor& Face)
    {
        FText = Text;
        FBack = TransferStateColour(State).value_or(Face);
        FThrottle.Changed();
    }

private:
    int FittingWidth() const
    {
        const QFontMetrics metrics(FPanel->font());
        int widest = metrics.horizontalAdvance(FPanel->text());
        if (const auto* panel = qobject_cast<const TPanelLabel*>(FPanel))
            widest = std::max(widest, metrics.horizontalAdvance(panel->PanelText()));
        for (TComState state : AllStates)
            widest = std::max(widest, metrics.horizontalAdvance(ComStateText(state)));
        const int frame = 2 * (FPanel->frameWidth() + FPanel->margin()) + FPanel->contentsMargins().left()
            + FPanel->contentsMargins().right();
        return widest + frame + metrics.averageCharWidth();
    }

    // A status panel takes the text as its own: QLabel::setText asks the window to lay itself out anew on
    // every change (unless the label's size is fixed both ways), and a status bar that is laid out repaints
    // whole, with every window around it that lays out its children (a tab widget repaints all its page).
    void Show()
    {
        if (auto* panel = qobject_cast<TPanelLabel*>(FPanel))
            panel->SetPanelText(FText);
        else if (FPanel->text() != FText)
            FPanel->setText(FText);
        if (FPanel->palette().color(QPalette::Window) != FBack) {
            QPalette palette = FPanel->palette();
            palette.setColor(QPalette::Window, FBack);
            FPanel->setPalette(palette);
        }
    }

    QLabel* FPanel;
    QString FText;
    QColor FBack;
    TShowThrottle FThrottle { [this] { Show(); } };
};

} // namespace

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
    auto* painter = Panel->findChild<TTransferStatePainter*>(QString(), Qt::FindDirectChildrenOnly);
    if (!painter)
        painter = new TTransferStatePainter(Panel);
    painter->Set(Text, State, Face);
}
