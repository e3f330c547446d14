#pragma once
// What a user does to look closer at an echo chart: three Zoom +, five presses of the right arrow, a zoom
// rectangle drawn with the mouse and Home. After every step the mark axes under the plot (zero level, dead
// zone, 4/20 mA) must have exactly the bottom axis' range, so each mark stands on its own distance, and
// they must still be shown. A picture is saved after the mouse zoom and after Home when LEVRA_SHOTS asks.

#include "support/Shots.h"

#include "devicewindows/TLevraChart.h"

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

// Whether the label of the mark at Value on the marks axis Axis is drawn: the band under the plot that this
// axis takes holds pixels of its label colour close to the mark (a label moved to stay inside the chart still
// covers its mark).
inline bool MarkLabelDrawn(const QImage& Image, const QCPAxis* Axis, double Value)
{
    const QCPAxisRect* rect = Axis->axisRect();
    const int top = rect->bottom() + Axis->offset();
    int bottom = Image.height();
    for (const QCPAxis* other : rect->axes(QCPAxis::atBottom))
        if (other->visible() && other->offset() > Axis->offset())
            bottom = std::min(bottom, rect->bottom() + other->offset());
    const QColor colour = Axis->tickLabelColor();
    const int x = int(Axis->coordToPixel(Value));
    int hits = 0;
    for (int px = std::max(0, x - 8); px <= std::min(Image.width() - 1, x + 8); ++px)
        for (int py = std::max(0, top); py < bottom; ++py) {
            const QColor c = Image.pixelColor(px, py);
            hits += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green())
                    + std::abs(c.blue() - colour.blue())
                < 60;
        }
    return hits >= 3;
}

// Every mark in view carries its label, also one near the chart's edges.
inline void ExpectEveryMarkInViewLabelled(TLevraChart& Chart, const std::string& Step)
{
    Chart.Replot();
    auto* plot = qobject_cast<QCustomPlot*>(Chart.PlotWidget());
    ASSERT_NE(plot, nullptr);
    const QImage image = plot->toPixmap().toImage();
    const QCPAxis* bottom = plot->axisRect()->axis(QCPAxis::atBottom);
    for (const QCPAxis* axis : plot->axisRect()->axes(QCPAxis::atBottom)) {
        const auto ticker = qSharedPointerDynamicCast<QCPAxisTickerText>(axis->ticker());
        if (axis == bottom || !axis->visible() || !ticker)
            continue;
        for (auto tick = ticker->ticks().cbegin(); tick != ticker->ticks().cend(); ++tick) {
            if (axis->range().contains(tick.key())) {
                EXPECT_TRUE(MarkLabelDrawn(image, axis, tick.key()))
                    << Step << ": the mark at " << tick.key() << " shows " << tick.value().trimmed().toStdString();
            }
        }
    }
}

inline void ExpectMarksOnTheirDistances(TLevraChart& Chart, const std::string& Step)
{
    Chart.Replot();
    auto* plot = qobject_cast<QCustomPlot*>(Chart.PlotWidget());
    ASSERT_NE(plot, nullptr);
    const QCPAxis* bottom = plot->axisRect()->axis(QCPAxis::atBottom);
    int shown = 0;
    for (const QCPAxis* axis : plot->axisRect()->axes(QCPAxis::atBottom)) {
        if (axis == bottom)
            continue;
        EXPECT_DOUBLE_EQ(axis->range().lower, bottom->range().lower) << Step;
        EXPECT_DOUBLE_EQ(axis->range().upper, bottom->range().upper) << Step;
        shown += axis->visible() ? 1 : 0;
    }
    EXPECT_GT(shown, 0) << Step << ": the marks are shown";
    ExpectEveryMarkInViewLabelled(Chart, Step);
}

inline void DragZoomRectangle(TLevraChart& Chart, double FromPart, double ToPart)
{
    QWidget* plot = Chart.PlotWidget();
    const int y = plot->height() / 3;
    const QPoint from(int(plot->width() * FromPart), y);
    const QPoint to(int(plot->width() * ToPart), y + 40);
    const auto send = [plot](QEvent::Type Type, const QPoint& At, Qt::MouseButtons Held) {
        QMouseEvent event(Type, At, plot->mapToGlobal(At), Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
            Held, Qt::NoModifier);
        QCoreApplication::sendEvent(plot, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
}

inline void WalkDistanceMarks(
    QWidget& Window, TLevraChart& Chart, const std::function<QAction*(const char*)>& Action, const QString& ShotName)
{
    ExpectMarksOnTheirDistances(Chart, "drawn");
    for (int i = 1; i <= 3; ++i) {
        Action("Action_ZoomPlusz")->trigger();
        ExpectMarksOnTheirDistances(Chart, "Zoom + " + std::to_string(i));
    }
    for (int i = 1; i <= 5; ++i) {
        const double before = Chart.Model().BottomAxis.Minimum;
        QTest::keyClick(Chart.PlotWidget(), Qt::Key_Right);
        EXPECT_GT(Chart.Model().BottomAxis.Minimum, before) << "right arrow " << i;
        ExpectMarksOnTheirDistances(Chart, "right arrow " + std::to_string(i));
    }
    SaveShotIfAsked(&Window, ShotName + QStringLiteral("-zoom-scroll"));
    DragZoomRectangle(Chart, 0.3, 0.7);
    ExpectMarksOnTheirDistances(Chart, "mouse zoom");
    SaveShotIfAsked(&Window, ShotName + QStringLiteral("-mouse-zoom"));
    Action("Action_ResetZoom")->trigger();
    EXPECT_FALSE(Chart.IsZoomed());
    ExpectMarksOnTheirDistances(Chart, "Home");
    SaveShotIfAsked(&Window, ShotName + QStringLiteral("-home"));
}
