#pragma once
// Pen and brush of one look of a painted control; OnChanged fires whenever either changes.

#include "platform/Events.h"
#include "platform/TObject.h"

#include <QBrush>
#include <QPen>

class TStyleSettings : public TPersistent {
public:
    const QPen& GetPen() const { return FPen; }
    void SetPen(const QPen& Value);
    const QBrush& GetBrush() const { return FBrush; }
    void SetBrush(const QBrush& Value);
    void SetOnChanged(TNotifyEvent Value) { FOnChanged = std::move(Value); }

    void Assign(TPersistent* Source) override;

private:
    QPen FPen;
    QBrush FBrush;
    TNotifyEvent FOnChanged;
};
