#include "EngineReplies.h"

TComError Answer(THART_Generic& Engine, const std::function<bool(THART_Generic&)>& Build, int DataSize)
{
    if (!Build || !Build(Engine))
        return TComError::cerr_FRAMEERROR;
    return Engine.Process(ReplyTo(Engine, QByteArray(DataSize, '\0')));
}

std::function<bool(THART_Generic&)> RequestOf(uint8_t Command)
{
    switch (Command) {
    case 1:
        return [](THART_Generic& e) { return e.RdPrimaryVariable(); };
    case 2:
        return [](THART_Generic& e) { return e.RdCurrentPercentOfRange(); };
    case 3:
        return [](THART_Generic& e) { return e.RdCurrAndFourDVar(); };
    case 9:
        return [](THART_Generic& e) { return e.ReadDeviceVariablesWithStatus(1, QByteArray(1, '\0')); };
    case 12:
        return [](THART_Generic& e) { return e.RdMessage(); };
    case 13:
        return [](THART_Generic& e) { return e.RdTagDescDate(); };
    case 14:
        return [](THART_Generic& e) { return e.RdPVSensorInfo(); };
    case 15:
        return [](THART_Generic& e) { return e.RdPVOutputInfo(); };
    case 16:
        return [](THART_Generic& e) { return e.RdFinallAssNum(); };
    case 17:
        return [](THART_Generic& e) { return e.WrMessage(); };
    case 18:
        return [](THART_Generic& e) { return e.WrTagDescDate(); };
    case 20:
        return [](THART_Generic& e) { return e.ReadLongTag(); };
    case 22:
        return [](THART_Generic& e) { return e.WriteLongTag(); };
    case 34:
        return [](THART_Generic& e) { return e.WrDampingvalue(); };
    case 40:
        return [](THART_Generic& e) { return e.EnterExitFixCurrentMode(4.0f); };
    case 48:
        return [](THART_Generic& e) { return e.RdAllAdditionalTransmitteStatus(); };
    default:
        return {};
    }
}
