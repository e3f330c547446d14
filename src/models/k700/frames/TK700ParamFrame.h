#pragma once
// A K700 parameter frame: a page of rows bound to the programming window's V3 holder. Bind gives the rows
// the holder (a null holder unbinds them); the frame keeps no values of its own.

#include "models/k700/frames/K700FrameRows.h"

#include <QWidget>

class TK700ParamFrame : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    void Bind(TParameterHolderV3* Holder, TMyImageList* Icons = nullptr);
    TParameterHolderV3* GetParameterHolder() const { return FHolder; }

protected:
    // The frame's bound rows.
    virtual std::span<const TK700BoundRow> Rows() const = 0;
    // After the rows took the holder.
    virtual void DoBound() { }

private:
    TParameterHolderV3* FHolder = nullptr;
};
