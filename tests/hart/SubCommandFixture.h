#pragma once
// A sub-command engine with its data holders, as a model engine sets them up, and a builder of reply
// frames (Error, Status, echo, data, CRC high byte first).

#include "hart/SubCommandFrame.h"
#include "hart/TBaseSubCommandEngineDataHoldersStorage.h"
#include "hart/THART_Generic.h"
#include "hart/TVtlHZ800SubCommandEngine.h"
#include "platform/OwnedObject.h"
#include "support/TestLogSink.h"

#include <gtest/gtest.h>

inline QByteArray SubReply(uint8_t Echo, const QByteArray& Data, uint16_t Error = 0, uint16_t Status = 0)
{
    QByteArray frame;
    frame.append(static_cast<char>(Error & 0xFF)).append(static_cast<char>(Error >> 8));
    frame.append(static_cast<char>(Status & 0xFF)).append(static_cast<char>(Status >> 8));
    frame.append(static_cast<char>(Echo)).append(static_cast<char>(Data.size())).append(Data);
    const uint16_t crc = SubCommandCRC16(frame, 0, static_cast<int>(frame.size()));
    frame.append(static_cast<char>(crc >> 8)).append(static_cast<char>(crc & 0xFF));
    return frame;
}

inline QByteArray LittleWords(std::initializer_list<uint16_t> Words)
{
    QByteArray out;
    for (uint16_t w : Words)
        out.append(static_cast<char>(w & 0xFF)).append(static_cast<char>(w >> 8));
    return out;
}

template <class T, class... Args> TOwnedObject<T> MakeSubCmdObject(Args&&... args)
{
    return TOwnedObject<T>(NewObject<T>(std::forward<Args>(args)...));
}

// The engine, its storage and a log, without a test around them (the line tests hold one too).
struct SubCommandHolders {
    SubCommandHolders()
    {
        // The pressure model's set-up: 2 to 5 calibration points in mbar with an extra column in mmH2O,
        // parameter words 0 and 1.
        TCalTableItems_V3* points = Points();
        points->SetTableMinSize(2);
        points->SetTableMaxSize(5);
        points->DelAllItems();
        points->SetSourceValueUnit(QString(), 0);
        points->SetTargetValueUnit(QStringLiteral("mBar"), 8);
        points->SetExtraValueUnit(QStringLiteral("mmH2O"), 239);
        Storage->GetDeviceParameters()->GetParameterNTable()->AddNewItem(0, 0);
        Storage->GetDeviceParameters()->GetParameterNTable()->AddNewItem(1, 0);
        Engine->SetDataHolderStorage(Storage.get());
        Engine->SetLogForm(&Log);
    }

    virtual ~SubCommandHolders() = default;

    TCalTableItems_V3* Points() const
    {
        return Storage->GetDeviceCalibrationData()->GetCalibrationPointsTable()->GetCalTable();
    }
    TestLogSink Log;
    TOwnedObject<TBaseSubCommandEngineDataHoldersStorage> Storage { NewObject<TBaseSubCommandEngineDataHoldersStorage>(
        nullptr) };
    TOwnedObject<TVtlHZ800SubCommandEngine> Engine { NewObject<TVtlHZ800SubCommandEngine>(nullptr) };
};

class SubCommandEngineTest : public ::testing::Test, public SubCommandHolders {
protected:
    // Sends a request and answers it with Data (Error 0).
    bool Exchange(uint8_t SubCmd, uint8_t Index, const QByteArray& Data)
    {
        EXPECT_TRUE(Engine->SubCommandExecute(SubCmd, Index, static_cast<uint16_t>(0)));
        return Engine->ExecuteProcessData(SubReply(SubCmd, Data));
    }
};
