#pragma once
// The K700's factory ID tables as the engine last read or wrote them: the basic table (feature words and
// parameter copies), four identity texts of at most 16 characters, the 76-byte program version table and
// the 16-byte flash ID.
//
// Create with NewObject so that Init sets the defaults. Setters store and notify only on a real change;
// the two byte-table setters always notify.

#include "foundation/TBasePropertyHolderToSubCommandEngine.h"
#include "platform/Events.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// The tables of commands 170 and 171; the set bit is not the command mask (see FactoryIDTableMask).
enum class TFactoryIDTableType : uint8_t {
    tFactIDTable_Basic,
    tFactIDTable_ArticleNumber,
    tFactIDTable_SerialNumber,
    tFactIDTable_ElteroSzam,
    tFactIDTable_SensorSerialNumber,
    tFactIDTable_ProgramVersion,
    tFactIDTable_FlashID,
    tFactIDTable_LabeledName,
};
using TFactoryIDTableTypes = TSet<TFactoryIDTableType>;

// The function mask of a table in commands 170 and 171; -1 for the labelled name, which no command
// carries.
int FactoryIDTableMask(TFactoryIDTableType aTable);

// The function masks of command 170 (and 171 for the four texts).
constexpr uint8_t K700IDMaskBasic = 0;
constexpr uint8_t K700IDMaskArticleNumber = 1;
constexpr uint8_t K700IDMaskSerialNumber = 2;
constexpr uint8_t K700IDMaskElteroSzam = 4;
constexpr uint8_t K700IDMaskSensorSerialNumber = 8;
constexpr uint8_t K700IDMaskAllTexts = 15;
constexpr uint8_t K700IDMaskProgramVersion = 240;
constexpr uint8_t K700IDMaskFlashID = 250;

class TDeviceFactoryIDTablesDataHolder : public TBasePropertyHolderToSubCommandEngine {
public:
    using TBasePropertyHolderToSubCommandEngine::TBasePropertyHolderToSubCommandEngine;

    static constexpr int ProgramVersionTableSize = 76;
    static constexpr int FlashIDTableSize = 16;
    static constexpr int TextFieldSize = 16;

    // Into another holder of this class: every field, then its change. Anything else raises the assign
    // error and copies nothing.
    void AssignTo(TPersistent* Dest) override;

    // A table was read or written successfully (set by the engine).
    bool GetValid() const { return FValid; }
    void SetValid(bool Value) { Store(FValid, Value); }

    uint16_t GetP94WValue() const { return FP94WValue; }
    void SetP94WValue(uint16_t Value) { Store(FP94WValue, Value); }
    uint16_t GetP95WValue() const { return FP95WValue; }
    void SetP95WValue(uint16_t Value) { Store(FP95WValue, Value); }
    uint16_t GetP96WValue() const { return FP96WValue; }
    void SetP96WValue(uint16_t Value) { Store(FP96WValue, Value); }
    uint16_t GetP98WValue() const { return FP98WValue; }
    void SetP98WValue(uint16_t Value) { Store(FP98WValue, Value); }
    uint8_t GetP19Value() const { return FP19Value; }
    void SetP19Value(uint8_t Value) { Store(FP19Value, Value); }
    uint16_t GetP18WValue() const { return FP18WValue; }
    void SetP18WValue(uint16_t Value) { Store(FP18WValue, Value); }
    uint16_t GetHWFeatureSubCode() const { return FHWFeatureSubCode; }
    void SetHWFeatureSubCode(uint16_t Value) { Store(FHWFeatureSubCode, Value); }
    // Bit 0 gives the device sub-type (0 KRx700, 1 KJx700).
    uint16_t GetFWFeatureSubCode() const { return FFWFeatureSubCode; }
    void SetFWFeatureSubCode(uint16_t Value) { Store(FFWFeatureSubCode, Value); }

    const QString& GetPartNumber() const { return FDeviceCikkszam; }
    void SetPartNumber(const QString& Value) { Store(FDeviceCikkszam, Value); }
    const QString& GetVantrelSerialNumber() const { return FDeviceVtlSerialNumber; }
    void SetVantrelSerialNumber(const QString& Value) { Store(FDeviceVtlSerialNumber, Value); }
    // The maker's second identity text ("ElteroSzam").
    const QString& GetElteroSzam() const { return FDeviceElteroSzam; }
    void SetElteroSzam(const QString& Value) { Store(FDeviceElteroSzam, Value); }
    const QString& GetSensorSerialNumber() const { return FDeviceSensorSerialNumber; }
    void SetSensorSerialNumber(const QString& Value) { Store(FDeviceSensorSerialNumber, Value); }
    const QString& GetLabeledName() const { return FDeviceLabledName; }
    void SetLabeledName(const QString& Value) { Store(FDeviceLabledName, Value); }

    const QByteArray& GetProgramVersionTableBytes() const { return FProgramVersionTableBytes; }
    // Copies exactly 76 bytes (missing ones as zeros) and notifies.
    void SetProgramVersionTableBytes(const QByteArray& Value) { StoreTable(FProgramVersionTableBytes, Value); }
    const QByteArray& GetFlashIDTableBytes() const { return FFlashIDTableBytes; }
    // Copies exactly 16 bytes (missing ones as zeros) and notifies.
    void SetFlashIDTableBytes(const QByteArray& Value) { StoreTable(FFlashIDTableBytes, Value); }

protected:
    void Init() override;

private:
    void StoreTable(QByteArray& Field, const QByteArray& Value);

    bool FValid = false;
    uint16_t FP94WValue = 0;
    uint16_t FP95WValue = 0;
    uint16_t FP96WValue = 0;
    uint16_t FP98WValue = 0;
    uint8_t FP19Value = 0;
    uint16_t FP18WValue = 0;
    uint16_t FHWFeatureSubCode = 0;
    uint16_t FFWFeatureSubCode = 0;
    QString FDeviceCikkszam;
    QString FDeviceVtlSerialNumber;
    QString FDeviceElteroSzam;
    QString FDeviceSensorSerialNumber;
    QString FDeviceLabledName;
    QByteArray FProgramVersionTableBytes;
    QByteArray FFlashIDTableBytes;
};

// A 16-byte text field: its bytes up to the first zero byte (or all 16), each byte one character of
// that code. Bytes beyond Data count as zero.
QString ReadFactoryIDText(const QByteArray& Data, int Offset);
// The text as a 16-byte field: at most 16 characters, each as the low byte of its code, zero-filled.
QByteArray FactoryIDTextField(const QString& Text);
