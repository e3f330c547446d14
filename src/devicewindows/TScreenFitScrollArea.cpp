#include "devicewindows/TScreenFitScrollArea.h"

#include "controls/WindowPlacement.h"

#include <QEvent>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

TScreenFitScrollArea::TScreenFitScrollArea(QWidget* Content, int Reserve, QWidget* Parent)
    : QScrollArea(Parent)
    , FReserve(Reserve)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(Content);
    // The content lays itself out anew when a part of it opens or closes: the window follows.
    Content->installEventFilter(this);
}

QSize TScreenFitScrollArea::sizeHint() const
{
    const QWidget* content = widget();
    if (!content)
        return QScrollArea::sizeHint();
    const QSize wanted = content->sizeHint().expandedTo(content->minimumSizeHint());
    const QScreen* shown = screen();
    const int room = shown ? shown->availableGeometry().height() - FReserve : wanted.height();
    const int frame = 2 * frameWidth();
    if (wanted.height() <= room)
        return QSize(wanted.width() + frame, wanted.height() + frame);
    // Taller than the screen: as high as it may be, and room for the scroll bar beside the content.
    return QSize(wanted.width() + frame + verticalScrollBar()->sizeHint().width(), std::max(room, 0));
}

QSize TScreenFitScrollArea::minimumSizeHint() const
{
    return sizeHint();
}

bool TScreenFitScrollArea::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == widget() && Event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(Watched, Event);
}

void TScreenFitScrollArea::showEvent(QShowEvent* Event)
{
    // The window is known once it shows; it moves back onto the screen as the content makes it grow.
    if (window() != this)
        KeepOnScreenWhenGrowing(*window());
    QScrollArea::showEvent(Event);
}
