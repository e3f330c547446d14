#pragma once
// The pressure model's sub-command engine: the factory-calibration access codes (made from two
// four-character texts, settings of the program) and its calibration test, bit 15 of parameter word 1.

#include "hart/TBaseSubCommandEngine.h"

#include <QString>

// The two access texts of the pressure model's factory calibration mode (four characters each).
struct THZ800AccessTexts {
    QString Enter = QStringLiteral("HZEN");
    QString Save = QStringLiteral("HZSV");
};
// The program-wide texts; each new engine takes them at creation.
THZ800AccessTexts HZ800AccessTexts();
void SetHZ800AccessTexts(const THZ800AccessTexts& Texts);

class TVtlHZ800SubCommandEngine : public TBaseSubCommandEngine {
public:
    explicit TVtlHZ800SubCommandEngine(TComponent* AOwner);

    // The first four characters, the first in the lowest byte (low 8 bits of each code).
    static uint32_t AccessCodeFromText(const QString& Text);

    // False without a storage or without a parameter word for parameter 1; otherwise its bit 15.
    bool IsCalibratedOk() override;

    // The requests of 0 (enter code made afresh from its text), 1 and 2, built directly: no storage test,
    // LastRWIndex untouched. Each answers true.
    bool SubCommand000_EnterFactoryCalibrationMode();
    bool SubCommand001_ExitFactoryCalibratinModeWithCancel();
    bool SubCommand002_ExitFactoryCalibrationModeWithSave();

private:
    THZ800AccessTexts FAccessTexts;
};
