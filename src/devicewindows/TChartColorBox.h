#pragma once
// A drop-down of the standard colours and the system colours the charts use, holding one program colour
// value. A value that is not in the list is added as "Custom", so no value is ever lost by showing it.

#include "devicewindows/ChartColors.h"

#include <QComboBox>

#include <functional>

class TChartColorBox : public QComboBox {
    Q_OBJECT
public:
    explicit TChartColorBox(QWidget* Parent = nullptr);

    TColor GetColor() const;
    // Sets the value without raising OnChange.
    void SetColor(TColor Value);

    // The user picked another colour.
    std::function<void()> OnChange;

private:
    void AddColor(TColor Value, const QString& Caption);
    bool FSetting = false;
};
