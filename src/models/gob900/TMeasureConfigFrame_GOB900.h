#pragma once
// The GOB900's measurement configuration page: the measurement mode (P01 digit 1) with the engineering
// unit of the mode (P02 digit 2) from the window's mode and unit table, and the level offset (P04), the
// page's only distance, whose unit label follows the engineering unit.

#include "devicewindows/TMeasureConfigFrame.h"

#include <memory>

namespace Ui {
class TMeasureConfigFrame_GOB900;
}

class TMeasureConfigFrame_GOB900 : public TMeasureConfigFrame {
    Q_OBJECT
public:
    explicit TMeasureConfigFrame_GOB900(QWidget* Parent = nullptr);
    ~TMeasureConfigFrame_GOB900() override;

    float GetP4_Value() const;
    void SetP4_Value(float Value);

protected:
    void MertekegysegChanged(const QString& Text) override;

private:
    std::unique_ptr<Ui::TMeasureConfigFrame_GOB900> ui;
};
