#pragma once
// Why the network last reported an error to a window. The error events carry the text a person reads; the
// windows decide on this cause beside it, so a reworded or translated text cannot change what they do.

#include "hart/HARTTypes.h"
#include "transport/TComErrorKinds.h"

#include <cstdint>

// Response code of a write refused because the device is write-protected ("INWRITE PROTECT!").
constexpr uint8_t HARTWriteProtectedResponseCode = 7;

struct TNetworkErrorCause {
    enum class TSource : uint8_t {
        None,
        Transport, // the transport reported a failure (ComError)
        Send, // the transport refused to send or wrote nothing (SendError)
        Reply // a reply was taken: its frame analysis and codes (Frame, Codes)
    };
    TSource Source = TSource::None;
    TComErrorKind ComError = TComErrorKind::None;
    TComSendErrorKind SendError = TComSendErrorKind::None;
    THART_FRAMERROR Frame = THART_FRAMERROR::hferr_NONE;
    THART_ResponsesCode_ErrorStatus Codes {};

    // A whole reply in which the device refused a write for its write protection.
    bool IsWriteProtected() const
    {
        return Source == TSource::Reply && Frame == THART_FRAMERROR::hferr_NONE && Codes.Com_Error == 0
            && Codes.ResponsesCMD == HARTWriteProtectedResponseCode;
    }
    // The port took no byte of a first send (not of the transport's own repeat).
    bool IsNothingWrittenOnSend() const
    {
        return Source == TSource::Send && SendError == TComSendErrorKind::NothingWritten;
    }
};
