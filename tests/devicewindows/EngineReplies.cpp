/*
 * Turns the request an engine has just built into a matching device reply and feeds it back, so a
 * test can exercise the engine's reply handling without a line. Answer runs a builder, ReplyTo
 * parses the engine's outgoing frame with the simulator's reader and copies its addressing and
 * command into a reply, and the engine then processes the encoded bytes. The request has to be
 * built before ReplyTo runs, because the reply's header is derived from the outgoing frame.
 * RequestOf supplies the builders by command number.
 */
#include "EngineReplies.h"

#include "SimFrame.h"

TDevice Hart5Device(uint8_t PollingAddress)
{
    TDevice device;
    device.Saddress = PollingAddress;
    device.DevID = 0x123456;
    device.DevFactID = 151;
    device.DevTypeID = 0x62;
    device.DevHARTType = 5;
    return device;
}

TDevice Hart7Device(uint8_t PollingAddress)
{
    // Starts from the HART 5 identity, so the polling address and factory ID 151 carry over.
    TDevice device = Hart5Device(PollingAddress);
    device.DevID = 0xABCDEF;
    device.DevTypeID = 0xE0A1;
    device.DevHARTType = 7;
    return device;
}

QByteArray ReplyTo(const THART_Generic& Engine, const QByteArray& Data)
{
    hartsim::SimRequestReader reader;
    reader.Feed(Engine.GetOutgoingFrame());
    const std::optional<hartsim::SimRequest> request = reader.TakeRequest();
    hartsim::SimReplyFrame reply;
    // When the reader finds no request, the reply keeps the default header of SimReplyFrame and
    // still carries Data.
    if (request) {
        reply.LongFrame = request->LongFrame;
        reply.PollingAddress = request->PollingAddress;
        reply.LongAddress = request->LongAddress;
        reply.Command = request->Command;
    }
    reply.Data = Data;
    return hartsim::EncodeSimReply(reply);
}

TComError Answer(THART_Generic& Engine, const std::function<bool(THART_Generic&)>& Build, int DataSize)
{
    // An empty Build, as RequestOf returns for a command outside its switch, gives the same
    // cerr_FRAMEERROR as a builder that returns false.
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
