/*
 * Recognises a modem by its USB ids, chip type and description, and builds the captions shown for
 * it. A lookup walks the constant table from the top and returns a row index. The row's caption
 * templates carry placeholders, which the formatting functions below fill in or remove. Nothing
 * here changes the table or keeps state between calls.
 */
#include "transport/CompatibleModemTable.h"

// clang-format off
const TCompatibleModemRow CompatibleModemTable[CompatibleModemRowCount] = {
    { 0x0403, 0x6001, 0, "USB <-> Serial", "PELKOR MIRODAXM", "%ComportName%PELKOR MIRODAXM", false, false, 0, -1, true, -1 },
    { 0x0403, 0x6001, 5, "HART-USB/RS485 MODEM", "Vantrel ZEV-609 HART-USB/RS485 MODEM", "%ComportName%ZEV-609", false, false, 1, -1, true, -1 },
    { 0x0403, 0x6001, 5, "HART-USB/RS485 MODEM Ex", "Vantrel ZEV-609 Ex HART-USB/RS485 MODEM", "%ComportName%ZEV-609 Ex", false, false, 1, -1, true, -1 },
    { 0x0403, 0x6001, 5, "ZEM908-0\\!", "Vantrel ZEM-908-0 HART-USB MODEM", "%ComportName%ZEM-908", true, false, 100, 0, true, -1 },
    { 0x0403, 0x6001, 5, "ZEM908-1\\!", "Vantrel ZEM-908-1 HART-USB MODEM With PS", "%ComportName%ZEM-908", true, true, 100, 1, true, -1 },
    { 0x0403, 0x6001, 5, "ZEM908-2\\!", "Vantrel ZEM-908-2 HART-USB/Bluetooth MODEM With PS", "%ComportName%ZEM-908", true, true, 100, 2, true, -1 },
    { 0x0403, 0x6001, 5, "ZEM908-3\\!", "Vantrel ZEM-908-3 HART-USB MODEM With PS & Prog. Intf.", "%ComportName%ZEM-908", true, true, 100, 3, true, -1 },
    { 0x0403, 0x6001, 5, "ZEM908-4\\!", "Vantrel ZEM-908-4 HART-USB/Bluetooth MODEM With PS & Prog. Intf.", "%ComportName%ZEM-908", true, true, 100, 4, true, -1 },
    { 0x0000, 0x0000, 1000, "ZEM908-BT\\!", "Vantrel ZEM-908-BT %BTName%HART-Bluetooth MODEM", "%ComportName%ZEM-908-BT", true, true, 101, 2000, true, -1 },
    { 0x0000, 0x0000, 2000, "ZEM908\\!", "Vantrel ZEM-908-BT %BTName%HART-Bluetooth MODEM", "%ComportName%ZEM-908-BT", true, true, 200, 2001, true, -1 },
    { 0x0403, 0x6001, 5, "HART-USB/RS485 MODEM XN", "HART-USB/RS485 MODEM", "%ComportName%HART-USB/RS485 MODEM", false, false, 1, -1, true, -1 },
    { 0x0403, 0x6001, 5, "HART-USB/RS485 MODEM Ex XN", "HART-USB/RS485 MODEM Ex", "%ComportName%HART-USB/RS485 MODEM Ex", false, false, 1, -1, true, -1 },
    { 0x0403, 0x6001, 5, "RXA-80-0\\!", "VOSK RXA-8 USB HART MODEM", "%ComportName%RXA-80", true, false, 100, 0, true, -1 },
    { 0x0403, 0x6001, 5, "RXA-85-1\\!", "VOSK RXA-8 USB HART MODEM With PS", "%ComportName%RXA-85", true, true, 100, 1, true, -1 },
    { 0x0403, 0x6001, 5, "MIRODAX-0\\!", "PELKOR MIRODAX-0 HART-USB MODEM", "%ComportName%MIRODAX-0", true, false, 100, 0, true, -1 },
    { 0x0403, 0x6001, 5, "MIRODAX-1\\!", "PELKOR MIRODAX-1 HART-USB MODEM with PS", "%ComportName%MIRODAX-1", true, true, 100, 1, true, -1 },
    { 0x0403, 0x6001, 5, "MIRODAX-2\\!", "PELKOR MIRODAX-2 HART-USB MODEM With PS + BT", "%ComportName%MIRODAX-2", true, true, 100, 2, true, -1 },
    { 0x0403, 0x6001, 5, "ZOLMERA0\\!", "Ostrel Dyne ZOLMERA0 HART-USB MODEM", "%ComportName%ZOLMERA0", true, false, 100, 0, true, -1 },
    { 0x0403, 0x6001, 5, "ZOLMERA1\\!", "Ostrel Dyne ZOLMERA1 HART-USB MODEM With PS", "%ComportName%ZOLMERA1", true, true, 100, 1, true, -1 },
    { 0x0403, 0x6001, 5, "ZOLMERA2\\!", "Ostrel Dyne ZOLMERA2 HART-USB/Bluetooth MODEM With PS", "%ComportName%ZOLMERA2", true, true, 100, 2, true, -1 },
    { 0x0403, 0x6001, 5, "ZOLMERA3\\!", "Ostrel Dyne ZOLMERA3 HART-USB MODEM With PS & Prog. Intf.", "%ComportName%ZOLMERA3", true, true, 100, 3, true, -1 },
    { 0x0403, 0x6001, 5, "ZOLMERA4\\!", "Ostrel Dyne ZOLMERA4 HART-USB/Bluetooth MODEM With PS & Prog. Intf.", "%ComportName%ZOLMERA4", true, true, 100, 4, true, -1 },
    { 0x0403, 0x6001, 5, "ZEM901-0\\!", "orvix ZEM901-0 Communication Adapter", "%ComportName%ZEM901-0", true, false, 300, 0, false, 5060 },
    { 0x0403, 0x6001, 5, "ZEM901-1\\!", "orvix ZEM901-1 Communication Adapter", "%ComportName%ZEM901-1", true, false, 300, 1, false, 5061 },
};
// clang-format on

namespace {
// In memory the mark is two characters, a backslash and an exclamation mark; a pattern that holds
// it is matched as a prefix.
const QLatin1String PrefixMark("\\!");
const QLatin1String PortPlaceholder("%ComportName%");
const QLatin1String NamePlaceholder("%BTName%");

// Takes the text by value, so the caller's template stays as it was. Only the first occurrence
// goes; a text without one comes back unchanged.
QString RemoveFirst(QString text, QLatin1String what)
{
    const int at = text.indexOf(what);
    if (at >= 0)
        text.remove(at, what.size());
    return text;
}
} // namespace

bool ModemDescriptionMatches(const QString& aPattern, const QString& aDescription)
{
    // The mark's position is also the length of the prefix: in "AB-0\!" it is 4, so "AB-0 rev 2"
    // matches and "AB-1" does not.
    const int mark = aPattern.indexOf(PrefixMark);
    // Without the mark the whole text must be equal, case included, which keeps "HART-USB/RS485
    // MODEM" from also taking "HART-USB/RS485 MODEM Ex".
    if (mark < 0)
        return aPattern == aDescription;
    // Pattern text after the mark plays no part. A description shorter than the prefix never
    // matches.
    return aDescription.left(mark) == aPattern.left(mark) && aDescription.size() >= mark;
}

int FindCompatibleModem(uint16_t aVendorID, uint16_t aProductID, const QString& aDescription, int aChipType)
{
    // The first matching row wins, so where patterns overlap for the same ids and chip type, the
    // more specific one must stand higher. For example 0x0403, 0x6001, chip type 5 and
    // "HART-USB/RS485 MODEM Ex" give index 2.
    for (int i = 0; i < CompatibleModemRowCount; ++i) {
        const TCompatibleModemRow& row = CompatibleModemTable[i];
        if (row.VendorID == aVendorID && row.ProductID == aProductID && row.Kind == aChipType
            && ModemDescriptionMatches(QString::fromLatin1(row.DescriptionPattern), aDescription))
            return i;
    }
    // No row fits; the caller must test for -1 before indexing the table.
    return -1;
}

QString RemoveCaptionPlaceholders(const QString& aTemplate)
{
    // Either placeholder may be absent; the rest of the template, spaces included, is kept.
    return RemoveFirst(RemoveFirst(aTemplate, PortPlaceholder), NamePlaceholder);
}

QString FormatShortCaption(const QString& aTemplate, const QString& aPort, const QString& aName)
{
    // The leading space belongs to the name part, so an empty name leaves no stray space or
    // brackets.
    const QString name = aName.isEmpty() ? QString() : " (" + aName + ")";
    // A template without the port placeholder gets no port at all: "Modem" with the name "Lab"
    // gives "Modem (Lab)".
    if (!aTemplate.contains(PortPlaceholder))
        return aTemplate + name;
    // The placeholder only marks that the port is wanted; the port always goes in front of the
    // brackets. "%ComportName%Modem" with "COM3" and "Lab" gives "COM3 [Modem (Lab)]".
    return aPort + " [" + RemoveFirst(aTemplate, PortPlaceholder) + name + "]";
}

QString FormatCaption(const QString& aTemplate, const QString& aPort, const QString& aBTName)
{
    QString text = aTemplate;
    const int at = text.indexOf(NamePlaceholder);
    // Here the space follows the name, because the template runs straight on after the
    // placeholder. "X %BTName%MODEM" with "COM3" and "Lab" gives "COM3 [X (Lab) MODEM]", and with
    // an empty name "COM3 [X MODEM]". A template without the placeholder ignores the name.
    if (at >= 0)
        text.replace(at, NamePlaceholder.size(), aBTName.isEmpty() ? QString() : "(" + aBTName + ") ");
    return aPort + " [" + text + "]";
}
