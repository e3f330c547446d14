#pragma once
// The "Tank/Silo parameters" page: tank shape and bottom shape (parameter 40, digits A and B), the tank
// dimensions P41 to P45, the shape's picture and the message that the shape is ignored while the
// linearisation table is in use (the hidden box follows parameter 40, digit D).
//
// Whenever either shape combo changes (the picture follows once the change has been handled), the shape code
// (GetShapeCode) picks the picture (GetShapePictureName); an empty name or a picture that cannot be loaded leaves the
// image as it was.

#include "models/k700/frames/TK700ParamFrame.h"

#include <memory>

namespace Ui {
class TDevTankSiloFrame;
}

class QLabel;

class TDevTankSiloFrame : public TK700ParamFrame {
    Q_OBJECT
public:
    explicit TDevTankSiloFrame(QWidget* Parent = nullptr);
    ~TDevTankSiloFrame() override;

    virtual QString GetShapePictureName(int Code) const;
    // 10 x the shape's value plus the bottom's value when one is chosen.
    virtual int GetShapeCode() const;

    // Whether the message may show (on at creation; the K700 windows switch it off).
    bool FMsgLabelVisible = true;
    void SetMsgLabelVisible(bool Value);

    // The picture on show ("" before any was loaded).
    QString ShownPictureName() const { return FShownPicture; }

    TMyPHComboBoxForDTM* TankShape() const;
    TMyPHComboBoxForDTM* BottomShape() const;
    TMyPHCheckBox* VMTOnStateCheckBox() const;
    QWidget* MessageGroup() const;

protected:
    std::span<const TK700BoundRow> Rows() const override;
    void DoBound() override;
    void ShapeChanged();
    void UpdateShapePicture();
    // A new tank shape was chosen or read.
    virtual void TankShapeChanged() { }
    void VMTStateChanged();
    Ui::TDevTankSiloFrame* Form() const { return FUi.get(); }

private:
    std::unique_ptr<Ui::TDevTankSiloFrame> FUi;
    QString FShownPicture;
    bool FShapeUpdatePending = false;
};

// The newer twin: shapes numbered from 0 with their own picture table, and the "Calculation Mode:" combo
// on parameter 40, digit D (the hidden box is checked for the value 1 only).
class TDx900ProDevTankSiloFrame : public TDevTankSiloFrame {
    Q_OBJECT
public:
    explicit TDx900ProDevTankSiloFrame(QWidget* Parent = nullptr);

    QString GetShapePictureName(int Code) const override;
    TMyPHComboBoxForDTM* CalculationMode() const;
    // The bottom combo lists the bottom shapes of the chosen shape: the table keeps one list per shape
    // ("Bottom shape (P40A=n)"), empty for the shapes without a bottom choice.
    void TankShapeChanged() override;
    // The K700 windows: calculation modes "Formula (P40-46)=0" and "OCT=1", and no message.
    void ApplyK700WindowOptions();

protected:
    std::span<const TK700BoundRow> Rows() const override;
};
