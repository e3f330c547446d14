/*
 * Keeps a device's factory identity data in memory and converts its text fields between bytes and
 * strings. Init gives the two byte tables their full length, and StoreTable later takes the length
 * from the field it fills, so Init must have run before a table is stored. AssignTo copies the
 * fields directly and reports one change on the target. The text helpers and the mask lookup are
 * free functions that use no holder state.
 */
#include "models/k700/engine/TDeviceFactoryIDTablesDataHolder.h"

#include <algorithm>

int FactoryIDTableMask(TFactoryIDTableType aTable)
{
    switch (aTable) {
    case TFactoryIDTableType::tFactIDTable_Basic:
        return K700IDMaskBasic;
    case TFactoryIDTableType::tFactIDTable_ArticleNumber:
        return K700IDMaskArticleNumber;
    case TFactoryIDTableType::tFactIDTable_SerialNumber:
        return K700IDMaskSerialNumber;
    case TFactoryIDTableType::tFactIDTable_ElteroSzam:
        return K700IDMaskElteroSzam;
    case TFactoryIDTableType::tFactIDTable_SensorSerialNumber:
        return K700IDMaskSensorSerialNumber;
    case TFactoryIDTableType::tFactIDTable_ProgramVersion:
        return K700IDMaskProgramVersion;
    case TFactoryIDTableType::tFactIDTable_FlashID:
        return K700IDMaskFlashID;
    case TFactoryIDTableType::tFactIDTable_LabeledName:
        break;
    }
    // Reached for the labelled name and for a value outside the enumeration; narrowed to a byte
    // without a test, -1 would become 255.
    return -1;
}

void TDeviceFactoryIDTablesDataHolder::Init()
{
    TBasePropertyHolderToSubCommandEngine::Init();
    FValid = false;
    FP94WValue = FP95WValue = FP96WValue = FP98WValue = 0;
    FP19Value = 0;
    FP18WValue = FHWFeatureSubCode = FFWFeatureSubCode = 0;
    FDeviceCikkszam.clear();
    FDeviceVtlSerialNumber.clear();
    FDeviceElteroSzam.clear();
    FDeviceSensorSerialNumber.clear();
    FDeviceLabledName.clear();
    FProgramVersionTableBytes = QByteArray(ProgramVersionTableSize, '\0');
    FFlashIDTableBytes = QByteArray(FlashIDTableSize, '\0');
}

void TDeviceFactoryIDTablesDataHolder::StoreTable(QByteArray& Field, const QByteArray& Value)
{
    const int size = static_cast<int>(Field.size());
    // Longer input is cut and shorter input padded: for a 16-byte field, 20 bytes lose the last
    // four and 10 bytes gain six zeros.
    QByteArray copy = Value.left(size);
    copy.append(QByteArray(size - copy.size(), '\0'));
    Field = copy;
    Changed();
}

void TDeviceFactoryIDTablesDataHolder::AssignTo(TPersistent* Dest)
{
    auto* target = dynamic_cast<TDeviceFactoryIDTablesDataHolder*>(Dest);
    if (!target) {
        TBasePropertyHolderToSubCommandEngine::AssignTo(Dest);
        return;
    }
    target->FValid = FValid;
    target->FP94WValue = FP94WValue;
    target->FP95WValue = FP95WValue;
    target->FP96WValue = FP96WValue;
    target->FP98WValue = FP98WValue;
    target->FP19Value = FP19Value;
    target->FP18WValue = FP18WValue;
    target->FHWFeatureSubCode = FHWFeatureSubCode;
    target->FFWFeatureSubCode = FFWFeatureSubCode;
    target->FDeviceCikkszam = FDeviceCikkszam;
    target->FDeviceVtlSerialNumber = FDeviceVtlSerialNumber;
    target->FDeviceElteroSzam = FDeviceElteroSzam;
    target->FDeviceSensorSerialNumber = FDeviceSensorSerialNumber;
    target->FDeviceLabledName = FDeviceLabledName;
    target->FProgramVersionTableBytes = FProgramVersionTableBytes;
    target->FFlashIDTableBytes = FFlashIDTableBytes;
    target->Changed();
}

QString ReadFactoryIDText(const QByteArray& Data, int Offset)
{
    QString text;
    for (int i = 0; i < TDeviceFactoryIDTablesDataHolder::TextFieldSize; ++i) {
        const int at = Offset + i;
        // The bounds test comes before the read, so an offset outside the data, even a negative
        // one, yields a zero byte and ends the text.
        const auto byte = at >= 0 && at < Data.size() ? static_cast<uint8_t>(Data[at]) : uint8_t(0);
        if (byte == 0)
            break;
        text.append(QChar(byte));
    }
    return text;
}

QByteArray FactoryIDTextField(const QString& Text)
{
    QByteArray field(TDeviceFactoryIDTablesDataHolder::TextFieldSize, '\0');
    const int count = std::min<int>(static_cast<int>(Text.size()), TDeviceFactoryIDTablesDataHolder::TextFieldSize);
    // Text of 16 or more characters fills the field without a closing zero, which
    // ReadFactoryIDText allows for by stopping after 16 bytes.
    for (int i = 0; i < count; ++i)
        field[i] = static_cast<char>(Text[i].unicode() & 0xFF);
    return field;
}
