/*
 * Fits the status window to the K700: the constructor names bytes of the HART 7 frame once, and
 * four overrides lend the K700's text and colour tables by reference.
 */
#include "models/k700/TVtlK700DeviceStatusANDErrorForm.h"

#include "devicewindows/TH7DevAStatusErrorFrame.h"
#include "models/k700/rules/K700StatusTexts.h"

#include <QCoreApplication>

TVtlK700DeviceStatusANDErrorForm::TVtlK700DeviceStatusANDErrorForm(TComponent* AOwner, int aNodeID, int aDeviceID)
    : TVtlGenDeviceStatusANDErrorWithAStatusHV7Form(AOwner, aNodeID, aDeviceID)
{
    setObjectName(QStringLiteral("TVtlK700DeviceStatusANDErrorForm"));
    for (const TK700AStatusByteTexts& byte : K700AdditionalStatusByteTexts()) {
        // A byte without texts is skipped, so the frame keeps whatever names it already has for
        // it.
        if (byte.BitTexts.empty())
            continue;
        QStringList texts;
        // The context string must match the one the texts are catalogued under; otherwise Qt
        // returns the source text untranslated.
        for (const char* text : byte.BitTexts)
            texts << QCoreApplication::translate("K700StatusTexts", text);
        HARTV7AdditionalStatusErrorFrm()->SetByteBitTexts(byte.ByteIndex, texts);
    }
}

const TStatusBitTexts& TVtlK700DeviceStatusANDErrorForm::StatusBitTexts() const
{
    return K700StatusBitTexts;
}

const TStatusBitTexts& TVtlK700DeviceStatusANDErrorForm::ErrorBitTexts() const
{
    return K700ErrorBitTexts;
}

const TDevErrorStatusColorArrayTypes& TVtlK700DeviceStatusANDErrorForm::StatusBitColors() const
{
    return K700StatusBitColors;
}

const TDevErrorStatusColorArrayTypes& TVtlK700DeviceStatusANDErrorForm::ErrorBitColors() const
{
    return K700ErrorBitColors;
}
