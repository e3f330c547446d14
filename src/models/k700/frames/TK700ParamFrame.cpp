#include "models/k700/frames/TK700ParamFrame.h"

void TK700ParamFrame::Bind(TParameterHolderV3* Holder, TMyImageList* Icons)
{
    FHolder = Holder;
    BindK700Rows(this, Rows(), Holder, Icons);
    DoBound();
}
