#pragma once
// The logger page: the logging mode (P34 digit 1) with its parameters P35 and P36, the logging of errors
// (P34 digit 2) and of status changes (P34 digit 3), and the device's clock: year (P37), month and day
// (P38, digits 3-4 and 1-2), hour and minute (P39, likewise).

#include "devicewindows/TPageFrameBase.h"

#include <cstdint>

struct TRTC_Type {
    uint16_t Year = 0;
    uint16_t Mounth = 0;
    uint16_t Day = 0;
    uint16_t Hour = 0;
    uint16_t Minute = 0;
    uint16_t Sec = 0;
    uint16_t MSec = 0;
};

class QPushButton;

class TLoggerFrame : public TPageFrameBase {
    Q_OBJECT
public:
    // The logging mode fills through its setter, the clock's fields through the record.
    void FillBound(const TFrameBinding& Row, double Value) override;
    // While the row that decides it holds no value of the device's, the logging mode's value captions shows nothing.
    void MarkBoundNotRead(const TFrameBinding& Row, const QString& Reason) override;
    explicit TLoggerFrame(QWidget* Parent = nullptr);

    int GetNaplozasMod_ItemIndex() const;
    void SetNaplozasMod_ItemIndex(int Value);
    int GetHibakNaplozasa_ItemIndex() const;
    void SetHibakNaplozasa_ItemIndex(int Value);
    int GetStatuszNaplozasa_ItemIndex() const;
    void SetStatuszNaplozasa_ItemIndex(int Value);
    float GetP35_Value() const;
    void SetP35_Value(float Value);
    float GetP36_Value() const;
    void SetP36_Value(float Value);
    TRTC_Type GetRTC_Value() const { return FRTC_Value; }
    void SetRTC_Value(const TRTC_Type& Value);
    bool GetLoggerBoxVisible() const;
    void SetLoggerBoxVisible(bool Value);

private:
    void ApplyMode(int Mode);
    // The day's maximum follows the stored month and year.
    void UpdateDayMaximum();
    void DateFieldChanged(QSpinBox* Edit, uint16_t TRTC_Type::*Field, int Value);
    void TakeSystemTime();
    void AskDate();

    TRTC_Type FRTC_Value;
    QGroupBox* ModeGroupBox;
    QGroupBox* ErrorStatusGroupBox;
    QGroupBox* ClockGroupBox;
    QLabel* NotAvailableLabel;
    QComboBox* NaplozasMod_ComboBox;
    QComboBox* HibakNaplozasa_ComboBox;
    QComboBox* StatuszNaplozasa_ComboBox;
    QDoubleSpinBox* P35_SpinEdit;
    QDoubleSpinBox* P36_SpinEdit;
    QLabel* P35_Label;
    QLabel* P36_Label;
    QSpinBox* EvSzamSpinEdit;
    QSpinBox* HonapSpinEdit;
    QSpinBox* NapSpinEdit;
    QSpinBox* OraSpinEdit;
    QSpinBox* PercSpinEdit;
};
