#pragma once
// The modems the port list recognises on FTDI chips, on Bluetooth serial ports and over Bluetooth LE,
// searched in row order; and the caption rules of the port entries.

#include <QString>

#include <cstdint>

struct TCompatibleModemRow {
    uint16_t VendorID;
    uint16_t ProductID;
    uint16_t Kind; // FTDI chip type number; 1000 Bluetooth serial port; 2000 Bluetooth LE
    const char* DescriptionPattern; // a trailing "\!" makes the text before it a prefix
    const char* CaptionTemplate;
    const char* ShortCaptionTemplate;
    bool DTR;
    bool More;
    int32_t TypeID;
    int32_t SubTypeID;
    bool USB;
    int32_t InterfaceType;
};

constexpr int CompatibleModemRowCount = 24;
extern const TCompatibleModemRow CompatibleModemTable[CompatibleModemRowCount];

bool ModemDescriptionMatches(const QString& aPattern, const QString& aDescription);
// The first row with these ids, a matching description and this kind; -1 when none.
int FindCompatibleModem(uint16_t aVendorID, uint16_t aProductID, const QString& aDescription, int aChipType);

QString RemoveCaptionPlaceholders(const QString& aTemplate);
QString FormatShortCaption(const QString& aTemplate, const QString& aPort, const QString& aName);
QString FormatCaption(const QString& aTemplate, const QString& aPort, const QString& aBTName);
