#include "controls/WindowPlacement.h"

#include "platform/ScreenPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace {

// The frame the window system put around the last framed window seen: the estimate for a window it has
// not framed yet when no framed window is on the screen.
QMargins lastSeenFrame;

QMargins FrameMarginsOf(const QWidget& Window)
{
    const QRect frame = Window.frameGeometry();
    const QRect client = Window.geometry();
    return { client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
        frame.bottom() - client.bottom() };
}

// The window system decorates this kind of window (a tool tip, a splash screen or a frameless window has
// no frame).
bool Decorated(const QWidget& Window)
{
    const Qt::WindowType type = Window.windowType();
    return !Window.windowFlags().testFlag(Qt::FramelessWindowHint) && type != Qt::ToolTip && type != Qt::SplashScreen
        && type != Qt::Popup;
}

// The frame the window system has put around Window, once it is on the screen and framed.
std::optional<QMargins> FrameSeen(const QWidget& Window)
{
    if (!Window.isVisible())
        return std::nullopt;
    const QMargins frame = FrameMarginsOf(Window);
    if (frame.isNull())
        return std::nullopt;
    lastSeenFrame = frame;
    return frame;
}

// The frame Window has, or, not framed yet, the one it will have as far as the program can tell: that of
// its owner, of another framed window of the program, or the last one seen.
QMargins FrameEstimate(const QWidget& Window)
{
    if (!Decorated(Window))
        return {};
    if (std::optional<QMargins> own = FrameSeen(Window))
        return *own;
    if (const QWidget* owner = Window.parentWidget() ? Window.parentWidget()->window() : nullptr)
        if (std::optional<QMargins> frame = FrameSeen(*owner))
            return *frame;
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (other != &Window && Decorated(*other))
            if (std::optional<QMargins> frame = FrameSeen(*other))
                return *frame;
    return lastSeenFrame;
}

const QScreen* ScreenOf(const QWidget& Window, const QPoint& At)
{
    const QScreen* screen = QGuiApplication::screenAt(At);
    return screen ? screen : Window.screen();
}

// How a window larger than its screen's area is placed: made smaller (down to its minimum), or only moved.
enum class TOversize { Shrink, Keep };

// Window's frame at FrameTopLeft, inside its screen with Frame around it.
QMargins Place(
    QWidget& Window, const QPoint& FrameTopLeft, const QMargins& Frame, TOversize Oversize = TOversize::Shrink)
{
    const QSize decorations(Frame.left() + Frame.right(), Frame.top() + Frame.bottom());
    const QScreen* screen = ScreenOf(Window, QRect(FrameTopLeft, Window.size() + decorations).center());
    if (!screen) {
        Window.move(FrameTopLeft);
        return Frame;
    }
    const QSize smallest
        = Oversize == TOversize::Keep ? Window.size() : Window.minimumSize().expandedTo(Window.minimumSizeHint());
    const TWindowPlace place
        = FitWindowInArea(FrameTopLeft, Window.size(), Frame, screen->availableGeometry(), smallest);
    if (place.ClientSize != Window.size())
        Window.resize(place.ClientSize);
    Window.move(place.FrameTopLeft);
    return Frame;
}

// Placed on an estimate of its frame, a window is placed again once the window system has framed it with
// another: on the first move, resize or show that finds its real frame. It goes with the window's hiding.
class TFrameCorrection : public QObject {
public:
    TFrameCorrection(QWidget& Window, const QPoint& FrameTopLeft, const QMargins& Estimate)
        : QObject(&Window)
        , FWindow(&Window)
        , FFrameTopLeft(FrameTopLeft)
        , FEstimate(Estimate)
    {
        Window.installEventFilter(this);
    }

    // Leaves the window alone; it goes on the next turn of the event loop (it may be inside its own filter).
    void Finish()
    {
        FDone = true;
        if (FWindow)
            FWindow->removeEventFilter(this);
        deleteLater();
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Watched != FWindow || FDone)
            return false;
        const QEvent::Type type = Event->type();
        if (type == QEvent::Hide) {
            Finish();
            return false;
        }
        if (type != QEvent::Move && type != QEvent::Resize && type != QEvent::Show)
            return false;
        const std::optional<QMargins> frame = FrameSeen(*FWindow);
        if (!frame)
            return false;
        Finish();
        if (*frame != FEstimate)
            Place(*FWindow, FFrameTopLeft, *frame);
        return false;
    }

private:
    QPointer<QWidget> FWindow;
    QPoint FFrameTopLeft;
    QMargins FEstimate;
    bool FDone = false;
};

// Keeps its window inside the screen whenever the window grows while shown: it moves, at the size it grew to
// (the size is the layout's or the caller's, which a picture or a test may make larger than the screen).
class TGrowthWatch : public QObject {
public:
    explicit TGrowthWatch(QWidget& Window)
        : QObject(&Window)
        , FWindow(Window)
    {
        Window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Watched != &FWindow || Event->type() != QEvent::Resize || !FWindow.isVisible())
            return false;
        const auto* resize = static_cast<const QResizeEvent*>(Event);
        if (resize->size().width() > resize->oldSize().width() || resize->size().height() > resize->oldSize().height())
            Place(FWindow, FWindow.frameGeometry().topLeft(), FrameEstimate(FWindow), TOversize::Keep);
        return false;
    }

private:
    QWidget& FWindow;
};

} // namespace

void KeepOnScreenWhenGrowing(QWidget& Window)
{
    for (QObject* child : Window.children())
        if (dynamic_cast<TGrowthWatch*>(child))
            return;
    new TGrowthWatch(Window);
}

int WidestOnScreen(const QWidget& Widget)
{
    const QWidget* window = Widget.window();
    const QScreen* screen = window->screen();
    if (!screen || window == &Widget)
        return QWIDGETSIZE_MAX;
    const QMargins frame = FrameEstimate(*window);
    const int room = screen->availableGeometry().width() - frame.left() - frame.right();
    // The part of the window that holds the widget (a status bar, a row of controls): it grows with the widget
    // once its neighbours are at their least; the window's margins stand beside it once it is laid out.
    const QWidget* part = &Widget;
    while (part->parentWidget() != window)
        part = part->parentWidget();
    const auto least = [](const QWidget& W) { return std::max(W.minimumWidth(), W.minimumSizeHint().width()); };
    const int margins = window->isVisible() ? window->width() - part->width() : 0;
    return room - margins - (least(*part) - least(Widget));
}

void PlaceWindowOnScreen(QWidget& Window, const QPoint& TopLeft)
{
    // One correction at a time: the latest placement is the one that stands.
    for (QObject* child : Window.children())
        if (auto* earlier = dynamic_cast<TFrameCorrection*>(child))
            earlier->Finish();
    const bool framed = FrameSeen(Window).has_value();
    const QMargins frame = Place(Window, TopLeft, FrameEstimate(Window));
    if (!framed && Decorated(Window))
        new TFrameCorrection(Window, Window.pos(), frame);
    KeepOnScreenWhenGrowing(Window);
}

void KeepWindowOnScreen(QWidget& Window)
{
    PlaceWindowOnScreen(Window, Window.frameGeometry().topLeft());
}
