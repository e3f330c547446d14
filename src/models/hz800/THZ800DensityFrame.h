#pragma once
// The HZ800's density group on the output page: the medium's density (P05, the whole value) with the unit
// of its parameter, and "Write", which the window answers by sending the density at once. The group shows
// only for firmware that has the parameter; hidden, it takes no room on the page.

#include "devicewindows/TPageFrameBase.h"

#include <memory>

class QGroupBox;
namespace Ui {
class THZ800DensityGroup;
}

class THZ800DensityFrame : public TPageFrameBase {
    Q_OBJECT
public:
    explicit THZ800DensityFrame(QWidget* Parent = nullptr);
    ~THZ800DensityFrame() override;

    void SetUnitText(const QString& Unit);
    bool GetDensityShown() const;
    void SetDensityShown(bool Value);

signals:
    void WriteRequested();

private:
    QGroupBox* FGroup;
    std::unique_ptr<Ui::THZ800DensityGroup> FUi;
};
