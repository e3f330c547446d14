#pragma once
// Where the four parts of a caption-value-unit row go: a pure function from the client area, the parts'
// sizes and the row's settings to the parts' top-left corners. No part is resized.

#include "controls/CompPHSettings.h"

#include <QPoint>
#include <QRect>
#include <QSize>

enum class TVerticalAlignment { taAlignTop, taAlignBottom, taVerticalCenter };
enum class TBoundLabelPosition { blpAbove, blpBelow, blpLeft, blpRight, blpFloat };
enum class TStateImageVertPoz { stImgVPoz_Center, stImgVPoz_Top, stImgVPoz_Bottom };

struct TComposedRowInput {
    QRect Client; // the client area (after borders and bevels)
    QSize Caption, Image, Value, Unit;
    int CaptionSpace = 3, ImageSpace = 3, UnitSpace = 3;
    TBoundLabelPosition Position = TBoundLabelPosition::blpLeft;
    int FloatLeft = 0, FloatTop = 0;
    bool AlignTo = true;
    TAlignment Alignment = TAlignment::taLeftJustify;
    TVerticalAlignment VerticalAlignment = TVerticalAlignment::taAlignTop;
    int OffsetX = 3, OffsetY = 0;
    bool RightToLeft = false;
    bool UnitVisible = true;
    TStateImageVertPoz ImagePoz = TStateImageVertPoz::stImgVPoz_Center;
};

struct TComposedRowLayout {
    QPoint Caption, Image, Value, Unit;
};

TComposedRowLayout ArrangeComposedRow(const TComposedRowInput& In);
