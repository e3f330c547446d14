/*
 * Fills a combo box from a fixed colour table, with a swatch icon, a translated caption and the
 * colour value as item data. Reading returns the current entry's data; setting looks the value up
 * by that data and appends an entry when it finds none. A flag held during a set from code keeps
 * the index signal from reaching OnChange.
 */
#include "devicewindows/TChartColorBox.h"

#include <QPainter>
#include <QPixmap>

namespace {

struct TChartColorBoxEntry {
    TColor Color;
    const char* Caption;
};

constexpr TChartColorBoxEntry ChartColorBoxEntries[] = {
    { clBlack, QT_TRANSLATE_NOOP("TChartColorBox", "Black") },
    { clMaroon, QT_TRANSLATE_NOOP("TChartColorBox", "Maroon") },
    { clGreen, QT_TRANSLATE_NOOP("TChartColorBox", "Green") },
    { clOlive, QT_TRANSLATE_NOOP("TChartColorBox", "Olive") },
    { clNavy, QT_TRANSLATE_NOOP("TChartColorBox", "Navy") },
    { clPurple, QT_TRANSLATE_NOOP("TChartColorBox", "Purple") },
    { clTeal, QT_TRANSLATE_NOOP("TChartColorBox", "Teal") },
    { clGray, QT_TRANSLATE_NOOP("TChartColorBox", "Gray") },
    { clSilver, QT_TRANSLATE_NOOP("TChartColorBox", "Silver") },
    { clRed, QT_TRANSLATE_NOOP("TChartColorBox", "Red") },
    { clLime, QT_TRANSLATE_NOOP("TChartColorBox", "Lime") },
    { clYellow, QT_TRANSLATE_NOOP("TChartColorBox", "Yellow") },
    { clBlue, QT_TRANSLATE_NOOP("TChartColorBox", "Blue") },
    { clFuchsia, QT_TRANSLATE_NOOP("TChartColorBox", "Fuchsia") },
    { clAqua, QT_TRANSLATE_NOOP("TChartColorBox", "Aqua") },
    { clWhite, QT_TRANSLATE_NOOP("TChartColorBox", "White") },
    { clWindow, QT_TRANSLATE_NOOP("TChartColorBox", "Window") },
    { clWindowText, QT_TRANSLATE_NOOP("TChartColorBox", "Window Text") },
    { clBtnFace, QT_TRANSLATE_NOOP("TChartColorBox", "Button Face") },
    { clBtnText, QT_TRANSLATE_NOOP("TChartColorBox", "Button Text") },
    { clHighlight, QT_TRANSLATE_NOOP("TChartColorBox", "Highlight") },
    { clNone, QT_TRANSLATE_NOOP("TChartColorBox", "None") },
};

} // namespace

TChartColorBox::TChartColorBox(QWidget* Parent)
    : QComboBox(Parent)
{
    for (const TChartColorBoxEntry& entry : ChartColorBoxEntries)
        AddColor(entry.Color, tr(entry.Caption));
    // Connected after the table is filled, because the first entry added to an empty combo box
    // already moves the current index from -1 to 0.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int) {
        if (!FSetting && OnChange)
            OnChange();
    });
}

void TChartColorBox::AddColor(TColor Value, const QString& Caption)
{
    QPixmap swatch(14, 14);
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    painter.setPen(Qt::black);
    const QColor color = ToQColor(Value);
    // A value without a valid QColor gets no fill, which leaves an empty black frame.
    painter.setBrush(color.isValid() ? QBrush(color) : QBrush(Qt::NoBrush));
    painter.drawRect(0, 0, 13, 13);
    painter.end();
    addItem(QIcon(swatch), Caption, QVariant::fromValue(static_cast<int>(Value)));
}

TColor TChartColorBox::GetColor() const
{
    // No selection reads the same as the "None" entry.
    return currentIndex() < 0 ? clNone : static_cast<TColor>(currentData().toInt());
}

void TChartColorBox::SetColor(TColor Value)
{
    FSetting = true;
    int index = findData(QVariant::fromValue(static_cast<int>(Value)));
    if (index < 0) {
        // The added entry stays, so setting this value again finds it; another unknown value adds
        // a further "Custom" entry.
        AddColor(Value, tr("Custom"));
        index = count() - 1;
    }
    setCurrentIndex(index);
    FSetting = false;
}
