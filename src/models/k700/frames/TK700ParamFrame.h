#pragma once
// A K700 parameter frame: a page of rows bound to the programming window's V3 holder. Bind gives the rows
// the holder (a null holder unbinds them); the frame keeps no values of its own. Its rows read as a binding
// table like the other models' frames: each row's control shows and writes its item itself.

#include "devicewindows/rules/FrameBindings.h"
#include "models/k700/frames/K700FrameRows.h"

#include <QWidget>

#include <vector>

class TK700ParamFrame : public QWidget, public IFrameBindingTable {
    Q_OBJECT
public:
    using QWidget::QWidget;

    void Bind(TParameterHolderV3* Holder, TMyImageList* Icons = nullptr);
    // The frame's rows as {objectName, parameter, digit code, kind}; a slot's digit code spans the digits
    // the bound holder's parameter gives it.
    std::span<const TFrameBinding> Bindings() const override;
    TParameterHolderV3* GetParameterHolder() const { return FHolder; }

protected:
    // The frame's bound rows.
    virtual std::span<const TK700BoundRow> Rows() const = 0;
    // After the rows took the holder.
    virtual void DoBound() { }

private:
    TParameterHolderV3* FHolder = nullptr;
    mutable std::vector<TFrameBinding> FBindings;
};
