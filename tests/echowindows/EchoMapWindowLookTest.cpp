// How the echo map window's chart looks where the chart library decides: the echo bars' legend entry and
// the noise band's outline, read from the drawn picture.

#include "support/WindowShots.h"

#include "devicewindows/TLevraChart.h"
#include "echo/TEchoMapHolder.h"
#include "echowindows/TEchoMapWindowForm.h"

#include <QImage>

#include <gtest/gtest.h>

#include <qcustomplot.h>

namespace {

bool LookIsBlue(const QColor& Colour)
{
    return Colour.blue() > 150 && Colour.red() < 100 && Colour.green() < 100;
}

} // namespace

TEST(EchoMapWindowLook, BarsFromAnOriginKeepTheirLegendBarAndTheNoiseBandHasNoOutline)
{
    TEchoMapHolder holder(nullptr);
    holder.GetEchoMapParamInfos()->SetSignalNosieRatio(6);
    holder.GetEchoMapParamInfos()->SetMaxDistance(8);
    TEchoMapWindowForm window;
    window.SetEchoMapHolder(&holder);
    holder.BeginUpdate();
    holder.AddNewItem(-1, 2.0f, QStringLiteral("m"), 45, -12.0f, QStringLiteral("dB"), 0, QStringLiteral("ok"));
    holder.AddNewItem(1, 5.0f, QStringLiteral("m"), 45, 30.0f, QStringLiteral("dB"), 0, QStringLiteral("ok"));
    holder.EndUpdate();
    holder.ClearRefreshFlag();
    ASSERT_NE(window.Series(TEchoMapWindowForm::EchoMapBarSeriesPos)->BarOrigin, 0);
    window.resize(640, 480);
    window.show();
    window.Chart()->Replot();
    auto* plot = qobject_cast<QCustomPlot*>(window.Chart()->PlotWidget());
    ASSERT_NE(plot, nullptr);
    const QImage picture = plot->grab().toImage();
    SaveWindowShot(window, QStringLiteral("echo-map-window-origin"));

    // The "Echo" entry draws a bar in the series' colour.
    QCPAbstractLegendItem* entry = plot->legend->itemWithPlottable(plot->graph(0));
    ASSERT_NE(entry, nullptr);
    const QRect icon(entry->rect().topLeft(), plot->legend->iconSize());
    bool blue = false;
    for (int x = icon.left(); x <= icon.right() && !blue; ++x)
        for (int y = icon.top(); y <= icon.bottom() && !blue; ++y)
            blue = LookIsBlue(picture.pixelColor(x, y));
    EXPECT_TRUE(blue) << "legend icon at " << icon.x() << "," << icon.y();

    // The band's top edge is only its fill: no dark outline.
    const TChartSeries* noise = window.Series(TEchoMapWindowForm::NoiseSeriesPos);
    ASSERT_EQ(noise->Count(), 2);
    const int x = static_cast<int>(plot->xAxis->coordToPixel(noise->X(1) * 0.75));
    const int top = static_cast<int>(std::lround(plot->yAxis->coordToPixel(noise->Y(1))));
    for (int y = top - 1; y <= top + 1; ++y)
        EXPECT_GT(picture.pixelColor(x, y).lightness(), 120) << "pixel " << x << "," << y;
}
