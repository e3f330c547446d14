/*
 * Supplies the text of the measurement window's own model row: the base gets the row's caption and
 * object name, and the text is made from a K400 block, while a block of another kind gives none.
 */
#include "models/k400/THARTVtlK400MeasWForm.h"

#include "hart/THART_VtlK400MeasBlock.h"
#include "models/k400/rules/K400WindowRules.h"

THARTVtlK400MeasWForm::THARTVtlK400MeasWForm(
    THART_Generic* AOwner, int MyNodeID, int MyDevID, int mwLeft, int mwTop, int mwWidth, int mwHeight)
    : TVtlModelMeasWForm(AOwner, MyNodeID, MyDevID, mwLeft, mwTop, mwWidth, mwHeight, tr("Temperature:"),
        QStringLiteral("TemperatureStaticText"))
{
    setObjectName(QStringLiteral("THARTVtlK400MeasWForm"));
}

std::optional<QString> THARTVtlK400MeasWForm::ModelRowText(const THART_VtlGenericMeasBlock& Block) const
{
    const auto* block = dynamic_cast<const THART_VtlK400MeasBlock*>(&Block);
    if (!block)
        return std::nullopt;
    return K400TemperatureText(*block);
}
