/*
 * Gives the shared measurement window its secondary-value row: the constructor passes the base the
 * row's caption and label name, and ModelRowText builds the row's text from the sensor temperature
 * and its unit.
 */
#include "models/hz800/THARTVtlHZ800MeasWForm.h"

#include "models/hz800/engine/THART_VtlHZ800MeasBlock.h"
#include "models/hz800/rules/HZ800WindowTexts.h"

THARTVtlHZ800MeasWForm::THARTVtlHZ800MeasWForm(
    THART_Generic* AOwner, int MyNodeID, int MyDevID, int mwLeft, int mwTop, int mwWidth, int mwHeight)
    : TVtlModelMeasWForm(AOwner, MyNodeID, MyDevID, mwLeft, mwTop, mwWidth, mwHeight, tr("Secondary value:"),
        QStringLiteral("SecondaryValueStaticText"))
{
    setObjectName(QStringLiteral("THARTVtlHZ800MeasWForm"));
}

std::optional<QString> THARTVtlHZ800MeasWForm::ModelRowText(const THART_VtlGenericMeasBlock& Block) const
{
    const auto* block = dynamic_cast<const THART_VtlHZ800MeasBlock*>(&Block);
    // The pointer cast gives null for a block of another type, which ends here as no text instead
    // of a read through null.
    if (!block)
        return std::nullopt;
    return HZ800TemperatureText(block->GetSensorTemp(), block->GetSensorTempUnit());
}
