/*
 * Keeps an EEPROM record whose four text pointers lead into buffers of the same object. Texts come
 * in either as QString, checked and cut to length, or from another record's pointers, and
 * PointTexts ties the record to its own buffers again after a whole-record copy. Reading a text
 * goes to the buffers, not through the pointers.
 */
#include "transport/TFTDI_EEPROM_Data.h"

#include <algorithm>
#include <cstring>

namespace {

// Stores at most aMax characters and the terminating zero.
template <std::size_t N> void EEPROMStoreText(std::array<char, N>& aBuffer, const QString& aValue, int aMax)
{
    // The conversion can throw, so it runs before the buffer is cleared and a refused text leaves
    // the old one in place. The smaller limit wins: a serial number keeps 8 characters although
    // its buffer has room for 11.
    const QByteArray bytes = FTDIChipText(aValue).left(std::min<int>(aMax, static_cast<int>(N) - 1));
    aBuffer.fill(0);
    std::copy(bytes.begin(), bytes.end(), aBuffer.begin());
}

template <std::size_t N> QString EEPROMText(const std::array<char, N>& aBuffer)
{
    // The length is bounded by the buffer size, so a missing zero cannot lead the read past the
    // end.
    return QString::fromLatin1(aBuffer.data(), static_cast<int>(strnlen(aBuffer.data(), N)));
}

// Copies a text from another record's buffer (null: empty).
template <std::size_t N> void EEPROMCopyText(std::array<char, N>& aBuffer, const char* aSource)
{
    // The buffer is cleared before the source is read, so aSource must not point into it.
    aBuffer.fill(0);
    if (aSource)
        std::copy(aSource, aSource + strnlen(aSource, N - 1), aBuffer.begin());
}

} // namespace

QByteArray FTDIChipText(const QString& aValue)
{
    // The whole text is checked before any cutting, so a bad character beyond the kept length is
    // refused too.
    for (const QChar c : aValue)
        if (c.unicode() > 0xFF)
            throw EConvertError(QStringLiteral("Conversion from string to PAnsiChar failed!"));
    return aValue.toLatin1();
}

TFTDI_EEPROM_Data::TFTDI_EEPROM_Data()
{
    PointTexts();
}

void TFTDI_EEPROM_Data::PointTexts()
{
    FEEPROMData.Manufacturer = FManufacturer.data();
    FEEPROMData.ManufacturerId = FManufacturerId.data();
    FEEPROMData.Description = FDescription.data();
    FEEPROMData.SerialNumber = FSerialNumber.data();
}

void TFTDI_EEPROM_Data::SetEEPROMData(const TFTDI_Program_Data& Value)
{
    // Copying the record onto itself would clear the very buffers its pointers read from.
    if (&Value == &FEEPROMData)
        return;
    EEPROMCopyText(FManufacturer, Value.Manufacturer);
    EEPROMCopyText(FManufacturerId, Value.ManufacturerId);
    EEPROMCopyText(FDescription, Value.Description);
    EEPROMCopyText(FSerialNumber, Value.SerialNumber);
    // This also copies the other record's text pointers, so PointTexts must follow or the image
    // would refer to memory it does not own.
    FEEPROMData = Value;
    PointTexts();
}

void TFTDI_EEPROM_Data::SetVersion(uint32_t Value)
{
    if (Value <= MaxVersion)
        FEEPROMData.Version = Value;
}

QString TFTDI_EEPROM_Data::GetManufacturer() const
{
    return EEPROMText(FManufacturer);
}

void TFTDI_EEPROM_Data::SetManufacturer(const QString& Value)
{
    EEPROMStoreText(FManufacturer, Value, ManufacturerBufferSize - 1);
}

QString TFTDI_EEPROM_Data::GetDescription() const
{
    return EEPROMText(FDescription);
}

void TFTDI_EEPROM_Data::SetDescription(const QString& Value)
{
    EEPROMStoreText(FDescription, Value, DescriptionBufferSize - 1);
}

QString TFTDI_EEPROM_Data::GetSerialNumber() const
{
    return EEPROMText(FSerialNumber);
}

void TFTDI_EEPROM_Data::SetSerialNumber(const QString& Value)
{
    EEPROMStoreText(FSerialNumber, Value, MaxSerialNumberLength);
}

void TFTDI_EEPROM_Data::SetMaxPower(uint16_t Value)
{
    if (Value <= MaxMaxPower)
        FEEPROMData.MaxPower = Value;
}

void TFTDI_EEPROM_Data::AssignTo(TPersistent* Dest)
{
    if (auto* image = dynamic_cast<TFTDI_EEPROM_Data*>(Dest)) {
        // The write result is not copied; it stays as the destination had it.
        image->FValid = FValid;
        image->SetEEPROMData(FEEPROMData);
        return;
    }
    TPersistent::AssignTo(Dest);
}
