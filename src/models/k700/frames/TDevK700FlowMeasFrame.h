#pragma once
// The "Flow measurement" page: the open-channel flow method (parameter 340) from the K700 flume list with
// its picture, the method's P41 and P42 (341, 342) and the level of zero flow (P46). Every control is
// created disabled. A method without a picture clears the image; a picture that cannot be loaded leaves
// it.

#include "models/k700/frames/TK700ParamFrame.h"

#include <memory>

namespace Ui {
class TDevK700FlowMeasFrame;
}

class TDevK700FlowMeasFrame : public TK700ParamFrame {
    Q_OBJECT
public:
    explicit TDevK700FlowMeasFrame(QWidget* Parent = nullptr);
    ~TDevK700FlowMeasFrame() override;

    // The picture on show ("" when cleared).
    QString ShownFlumePictureName() const { return FShownPicture; }
    TMyPHComboBoxForDTM* Flume() const;

protected:
    std::span<const TK700BoundRow> Rows() const override;
    void DoBound() override;

private:
    void FlumeChanged();

    std::unique_ptr<Ui::TDevK700FlowMeasFrame> FUi;
    QString FShownPicture;
};
