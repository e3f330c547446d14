/*
 * Turns two program-wide texts into the codes that open and save factory calibration, and builds
 * the frames that carry them. Each engine works from its own copy of the texts, taken at
 * construction.
 */
#include "hart/TVtlHZ800SubCommandEngine.h"

#include "hart/TBaseSubCommandEngineDataHoldersStorage.h"

namespace {

// A function-local static is built on first use, so even code running during static initialisation
// finds the default texts.
THZ800AccessTexts& hz800AccessTextsSetting()
{
    static THZ800AccessTexts texts;
    return texts;
}

} // namespace

THZ800AccessTexts HZ800AccessTexts()
{
    return hz800AccessTextsSetting();
}

// Engines that already exist keep the texts they copied; only ones created afterwards see the new
// pair.
void SetHZ800AccessTexts(const THZ800AccessTexts& Texts)
{
    hz800AccessTextsSetting() = Texts;
}

TVtlHZ800SubCommandEngine::TVtlHZ800SubCommandEngine(TComponent* AOwner)
    : TBaseSubCommandEngine(AOwner)
    , FAccessTexts(HZ800AccessTexts())
{
    SetFactoryEnterPassword(AccessCodeFromText(FAccessTexts.Enter));
    SetFactorySavePassword(AccessCodeFromText(FAccessTexts.Save));
}

// "ABCD" gives 0x44434241 and "AB" gives 0x4241; an empty text gives 0.
uint32_t TVtlHZ800SubCommandEngine::AccessCodeFromText(const QString& Text)
{
    uint32_t code = 0;
    const QString used = Text.left(4);
    for (int i = 0; i < used.size(); ++i)
        code |= static_cast<uint32_t>(used.at(i).unicode() & 0xFF) << (8 * i);
    return code;
}

bool TVtlHZ800SubCommandEngine::IsCalibratedOk()
{
    TBaseSubCommandEngineDataHoldersStorage* storage = GetDataHolderStorage();
    if (!storage)
        return false;
    TParameterNItem* word = storage->GetDeviceParameters()->GetParameterNTable()->GetItemByParameterNum(1);
    return word && (word->GetValue() & 0x8000) != 0;
}

bool TVtlHZ800SubCommandEngine::SubCommand000_EnterFactoryCalibrationMode()
{
    SetFactoryEnterPassword(AccessCodeFromText(FAccessTexts.Enter));
    BeginFrame(0);
    PutDWord(GetFactoryEnterPassword());
    EndFrame();
    return true;
}

bool TVtlHZ800SubCommandEngine::SubCommand001_ExitFactoryCalibratinModeWithCancel()
{
    BeginFrame(1);
    EndFrame();
    return true;
}

// Sends the save code as currently stored, without rebuilding it from the text as the enter
// request does.
bool TVtlHZ800SubCommandEngine::SubCommand002_ExitFactoryCalibrationModeWithSave()
{
    BeginFrame(2);
    PutDWord(GetFactorySavePassword());
    EndFrame();
    return true;
}
