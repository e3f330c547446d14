/*
 * Keeps the latest measured values of a device, tells observers about changes, and converts the
 * values to and from XML. Setters for values, units and classes go through the Store helpers,
 * which drop equal values and pass real changes to Changed. That calls the observers at once or,
 * between BeginUpdate and EndUpdate, leaves a mark for the outermost end to report. Loading runs
 * the same setters inside one such bracket. The valid flag stays outside this path and changes
 * without a notification.
 */
#include "hart/THART_GenericMeasBlock.h"

#include "platform/Clock.h"
#include "platform/NumberText.h"

#include <cmath>

namespace {

// A value's element as it is written and read: its value, unit text, unit code and class.
struct TElementData {
    float Value = 0;
    QString Unit;
    int UnitCode = 0;
    int ClassCode = 0;
};

// Returns false when the node, a required attribute or a readable number is missing. Out may then
// be partly filled, since a bad ClassCode is found only after the other fields are stored; use Out
// only on true.
bool ReadElement(const TXmlNode& Element, QChar DecimalSeparator, TElementData& Out)
{
    if (Element.IsNull() || !Element.HasAttribute(QStringLiteral("Value"))
        || !Element.HasAttribute(QStringLiteral("Unit")) || !Element.HasAttribute(QStringLiteral("UnitCode")))
        return false;
    const std::optional<double> value = ParseFloatText(Element.Attribute(QStringLiteral("Value")), DecimalSeparator);
    const std::optional<int32_t> code = ParseIntegerText(Element.Attribute(QStringLiteral("UnitCode")));
    if (!value || !code)
        return false;
    Out.Value = static_cast<float>(*value);
    Out.Unit = Element.Attribute(QStringLiteral("Unit"));
    Out.UnitCode = *code;
    // A missing ClassCode means 0, which matches WriteElement leaving the attribute out for class
    // 0. A ClassCode that is present but unreadable still fails the element.
    Out.ClassCode = 0;
    if (Element.HasAttribute(QStringLiteral("ClassCode"))) {
        const std::optional<int32_t> classCode = ParseIntegerText(Element.Attribute(QStringLiteral("ClassCode")));
        if (!classCode)
            return false;
        Out.ClassCode = *classCode;
    }
    return true;
}

void WriteElement(TXmlNode Root, const char* Name, const TElementData& Data, QChar DecimalSeparator)
{
    TXmlNode element = Root.AddChild(QLatin1String(Name));
    element.SetAttribute(QStringLiteral("Value"), GeneralFloatText(Data.Value, DecimalSeparator));
    element.SetAttribute(QStringLiteral("Unit"), Data.Unit);
    element.SetAttributeInt(QStringLiteral("UnitCode"), Data.UnitCode);
    if (Data.ClassCode != 0)
        element.SetAttributeInt(QStringLiteral("ClassCode"), Data.ClassCode);
}

// The order is a contract: GetMeasValuesInXmlNode pairs these names with its table by index, and
// LoadMeasValuesFromXmlNode picks its case by the same position. A new or moved name needs both
// changed with it.
const char* const ElementNames[] = { "PV", "SV", "TV", "QV", "Current", "Percent" };

} // namespace

THART_GenericMeasBlock::THART_GenericMeasBlock()
{
    ClearOwnValues();
}

void THART_GenericMeasBlock::ClearOwnValues()
{
    // The fields are written directly instead of through the setters, so clearing raises no
    // change. Observers that must show the cleared state have to be told by the caller.
    FValid = false;
    FUpdate.Reset();
    FPV = FSV = FTV = FQV = 0;
    FPVUnit.clear();
    FSVUnit.clear();
    FTVUnit.clear();
    FQVUnit.clear();
    FPVUnitCode = FSVUnitCode = FTVUnitCode = FQVUnitCode = 0;
    FCurrent = FPercent = 0;
    FPVClass = FSVClass = FTVClass = FQVClass = 0;
}

void THART_GenericMeasBlock::ClearValues()
{
    ClearOwnValues();
}

void THART_GenericMeasBlock::BeginUpdate()
{
    // Tested before Begin, so a nested call stays silent. The observers run while the update is
    // not yet active; a value they set here is reported at once instead of being held for the end.
    if (!FUpdate.Active()) {
        FEventLinks.ForEach([this](TMeasBlockEventsLink* link) { CallEvent(TNotifyEvent(link->OnBeginUpdate), this); });
        CallEvent(OnBeginUpdate, this);
    }
    FUpdate.Begin();
}

void THART_GenericMeasBlock::EndUpdate()
{
    // An end without a begin reports like the last end.
    FUpdate.End();
    // With two begins, the first end returns here and the second goes on to report.
    if (FUpdate.Active())
        return;
    // Stamped before the callbacks, so observers already read the new time.
    FLastUpdateTime = Now();
    FEventLinks.ForEach([this](TMeasBlockEventsLink* link) { CallEvent(TNotifyEvent(link->OnEndUpdate), this); });
    CallEvent(OnEndUpdate, this);
    if (FUpdate.Changed())
        Changed();
    // Changed marks the update again, so the mark is taken only after it; taken earlier, it could
    // carry over into the next update and report a change that did not happen there.
    FUpdate.TakeChanged();
}

void THART_GenericMeasBlock::RegisterLink(TMeasBlockEventsLink* Link)
{
    FEventLinks.Register(Link);
}

void THART_GenericMeasBlock::UnRegisterLink(TMeasBlockEventsLink* Link)
{
    FEventLinks.Unregister(Link);
}

void THART_GenericMeasBlock::Changed()
{
    // Marked before the test, so that a change inside an update is remembered until EndUpdate.
    FUpdate.Mark();
    if (FUpdate.Active())
        return;
    // The list walks a copy: an observer may unregister itself while it is called.
    FEventLinks.ForEach([this](TMeasBlockEventsLink* link) { CallEvent(TNotifyEvent(link->OnChanged), this); });
    CallEvent(OnChanged, this);
}

bool THART_GenericMeasBlock::FloatDiffers(double Old, double New)
{
    // A NaN written over a stored NaN counts as a change, so it is reported each time it arrives.
    // Otherwise the comparison is exact, without a tolerance; 0.0 and -0.0 count as equal.
    return std::isnan(Old) || std::isnan(New) || Old != New;
}

void THART_GenericMeasBlock::StoreFloat(float& Field, float Value)
{
    if (!FloatDiffers(Field, Value))
        return;
    Field = Value;
    Changed();
}

void THART_GenericMeasBlock::StoreByte(uint8_t& Field, uint8_t Value)
{
    if (Field == Value)
        return;
    Field = Value;
    Changed();
}

void THART_GenericMeasBlock::StoreText(QString& Field, const QString& Value)
{
    if (Field == Value)
        return;
    Field = Value;
    Changed();
}

void THART_GenericMeasBlock::SetPV(float Value)
{
    StoreFloat(FPV, Value);
}
void THART_GenericMeasBlock::SetPVValidStateNonNAN(bool Valid)
{
    // Writes the one valid flag of the whole block, the same one SetSVValidStateNonNAN writes, so
    // the last call decides.
    FValid = Valid;
}
void THART_GenericMeasBlock::SetSV(float Value)
{
    StoreFloat(FSV, Value);
}
void THART_GenericMeasBlock::SetSVValidStateNonNAN(bool Valid)
{
    FValid = Valid;
}
void THART_GenericMeasBlock::SetTV(float Value)
{
    StoreFloat(FTV, Value);
}
void THART_GenericMeasBlock::SetQV(float Value)
{
    StoreFloat(FQV, Value);
}
void THART_GenericMeasBlock::SetCurrent(float Value)
{
    StoreFloat(FCurrent, Value);
}
void THART_GenericMeasBlock::SetPercent(float Value)
{
    StoreFloat(FPercent, Value);
}
void THART_GenericMeasBlock::SetPVClass(uint8_t Value)
{
    StoreByte(FPVClass, Value);
}
void THART_GenericMeasBlock::SetSVClass(uint8_t Value)
{
    StoreByte(FSVClass, Value);
}
void THART_GenericMeasBlock::SetTVClass(uint8_t Value)
{
    StoreByte(FTVClass, Value);
}
void THART_GenericMeasBlock::SetQVClass(uint8_t Value)
{
    StoreByte(FQVClass, Value);
}
void THART_GenericMeasBlock::SetPVUnit(const QString& Value)
{
    StoreText(FPVUnit, Value);
}
void THART_GenericMeasBlock::SetSVUnit(const QString& Value)
{
    StoreText(FSVUnit, Value);
}
void THART_GenericMeasBlock::SetTVUnit(const QString& Value)
{
    StoreText(FTVUnit, Value);
}
void THART_GenericMeasBlock::SetQVUnit(const QString& Value)
{
    StoreText(FQVUnit, Value);
}
void THART_GenericMeasBlock::SetPVUnitCode(uint8_t Value)
{
    StoreByte(FPVUnitCode, Value);
}
void THART_GenericMeasBlock::SetSVUnitCode(uint8_t Value)
{
    StoreByte(FSVUnitCode, Value);
}
void THART_GenericMeasBlock::SetTVUnitCode(uint8_t Value)
{
    StoreByte(FTVUnitCode, Value);
}
void THART_GenericMeasBlock::SetQVUnitCode(uint8_t Value)
{
    StoreByte(FQVUnitCode, Value);
}

void THART_GenericMeasBlock::SetPVUnitANDUnitCode(const QString& Unit, uint8_t Code)
{
    // Outside an update these are two separate changes, and an observer called for the text still
    // reads the old code. Put the call between BeginUpdate and EndUpdate to have both reported as
    // one.
    SetPVUnit(Unit);
    SetPVUnitCode(Code);
}

void THART_GenericMeasBlock::SetSVUnitANDUnitCode(const QString& Unit, uint8_t Code)
{
    SetSVUnit(Unit);
    SetSVUnitCode(Code);
}

void THART_GenericMeasBlock::SetTVUnitANDUnitCode(const QString& Unit, uint8_t Code)
{
    SetTVUnit(Unit);
    SetTVUnitCode(Code);
}

void THART_GenericMeasBlock::SetQVUnitANDUnitCode(const QString& Unit, uint8_t Code)
{
    SetQVUnit(Unit);
    SetQVUnitCode(Code);
}

bool THART_GenericMeasBlock::GetMeasValuesInXmlNode(TXmlNode Root, QChar DecimalSeparator) const
{
    if (Root.IsNull())
        return false;
    // Rows stand in the order of ElementNames. Current and percent have no unit fields in the
    // block, so their unit text and code are fixed here, and class 0 keeps ClassCode out of their
    // elements.
    const TElementData elements[] = {
        { FPV, FPVUnit, FPVUnitCode, FPVClass },
        { FSV, FSVUnit, FSVUnitCode, FSVClass },
        { FTV, FTVUnit, FTVUnitCode, FTVClass },
        { FQV, FQVUnit, FQVUnitCode, FQVClass },
        { FCurrent, QStringLiteral("mA"), 39, 0 },
        { FPercent, QStringLiteral("%"), 57, 0 },
    };
    try {
        for (size_t i = 0; i < std::size(elements); ++i)
            WriteElement(Root, ElementNames[i], elements[i], DecimalSeparator);
    } catch (const Exception&) {
        // Elements added before the failure are not removed, so Root may hold only some of them
        // when false is returned.
        return false;
    }
    return true;
}

bool THART_GenericMeasBlock::LoadMeasValuesFromXmlNode(TXmlNode Root, QChar DecimalSeparator)
{
    // Cleared before the null test, so a missing Root also leaves the block invalid. It returns
    // before BeginUpdate, though, and so sends no events.
    FValid = false;
    if (Root.IsNull())
        return false;
    bool ok = true;
    int read = 0;
    // A full read makes 18 setter calls, four for each of the four variables and one each for
    // current and percent; the bracket joins them into at most one change.
    BeginUpdate();
    for (const char* name : ElementNames) {
        TElementData data;
        ok = ReadElement(Root.Child(QLatin1String(name)), DecimalSeparator, data);
        if (!ok)
            break;
        // Codes written by GetMeasValuesInXmlNode come from uint8_t fields, so they pass through
        // this cast unchanged.
        const auto code = static_cast<uint8_t>(data.UnitCode);
        const auto classCode = static_cast<uint8_t>(data.ClassCode);
        // Counts the elements stored so far, which is also the position of the current name: 0
        // while PV is handled, 5 for Percent.
        switch (read) {
        case 0:
            SetPV(data.Value);
            SetPVUnit(data.Unit);
            SetPVUnitCode(code);
            SetPVClass(classCode);
            break;
        case 1:
            SetSV(data.Value);
            SetSVUnit(data.Unit);
            SetSVUnitCode(code);
            SetSVClass(classCode);
            break;
        case 2:
            SetTV(data.Value);
            SetTVUnit(data.Unit);
            SetTVUnitCode(code);
            SetTVClass(classCode);
            break;
        case 3:
            SetQV(data.Value);
            SetQVUnit(data.Unit);
            SetQVUnitCode(code);
            SetQVClass(classCode);
            break;
        case 4:
            SetCurrent(data.Value);
            break;
        case 5:
            SetPercent(data.Value);
            break;
        }
        ++read;
    }
    // Reached after a break as well, so the bracket is closed when reading stops early.
    EndUpdate();
    // If TV is missing, read stops at 2: PV and SV keep their new values, the flag stays unset
    // here and the result is false. The flag is set only after EndUpdate has run its callbacks, so
    // read it once this method has returned.
    if (read == static_cast<int>(std::size(ElementNames)))
        FValid = true;
    return ok;
}
