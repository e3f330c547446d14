#include "controls/TPanelLabel.h"

#include "controls/WindowPlacement.h"

#include <QHelpEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

TPanelLabel::TPanelLabel(QWidget* Parent)
    : QLabel(Parent)
    , FThrottle([this] {
        if (FShown == PanelOneLine(FLatest))
            return;
        FShown = PanelOneLine(FLatest);
        update();
    })
{
}

void TPanelLabel::SetPanelText(const QString& Text)
{
    FOwnText = true;
    if (Text == FLatest)
        return;
    FLatest = Text;
    FThrottle.Changed();
}

QString TPanelLabel::PanelText() const
{
    return FOwnText ? FLatest : text();
}

QString TPanelLabel::ShownText() const
{
    return FOwnText ? FShown : text();
}

QRect TPanelLabel::TextRect() const
{
    const int m = margin();
    return contentsRect().adjusted(m, m, -m, -m);
}

bool TPanelLabel::IsElided() const
{
    return fontMetrics().horizontalAdvance(ShownText()) > TextRect().width();
}

bool TPanelLabel::event(QEvent* Event)
{
    if (Event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        if (IsElided())
            QToolTip::showText(static_cast<QHelpEvent*>(Event)->globalPos(), ShownText(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(Event);
}

void TPanelLabel::paintEvent(QPaintEvent* Event)
{
    if (!FOwnText && !IsElided()) {
        QLabel::paintEvent(Event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = TextRect();
    const QString shown = fontMetrics().elidedText(ShownText(), Qt::ElideRight, area.width());
    style()->drawItemText(&painter, area, QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
        isEnabled(), shown, foregroundRole());
}

QString PanelOneLine(const QString& Text)
{
    // A status bar is one line high: a second line would be cut in half with the first.
    static const QRegularExpression lineBreak(QStringLiteral("\\r?\\n"));
    return Text.contains(QLatin1Char('\n')) ? Text.split(lineBreak, Qt::SkipEmptyParts).join(QStringLiteral(", "))
                                            : Text;
}

int PanelWidthFor(const QLabel* Label, const QStringList& Texts)
{
    const QFontMetrics metrics = Label->fontMetrics();
    int widest = 0;
    for (const QString& text : Texts)
        widest = std::max(widest, metrics.horizontalAdvance(PanelOneLine(text)));
    const QMargins margins = Label->contentsMargins();
    // One average character of air so that the text never touches the panel's edge.
    return widest + margins.left() + margins.right() + 2 * Label->margin() + metrics.averageCharWidth();
}

void FitPanelWidth(QLabel* Label, const QStringList& Texts)
{
    // A text longer than the screen leaves room for (a lost port's path and the system's reason) would push
    // the window past the screen's edge: the panel stops there and cuts it, whole in its tooltip.
    const int wanted = std::min(PanelWidthFor(Label, Texts), WidestOnScreen(*Label));
    Label->setMinimumWidth(std::max(Label->minimumWidth(), wanted));
}
