#pragma once
// The K700 echo diagram's information list and its offset Apply as a user drives them, and a device that
// refuses one parameter's writes: shared by the tests of the programming window's diagram and of the
// device object's stand-alone one.

#include "SimDevice.h"

#include "devicewindows/TChartModel.h"
#include "echo/TEchoMapInfoParamItem.h"
#include "echowindows/rules/TEchoInfoParamRowsModel.h"

#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <map>

namespace K700EchoInfoApply {

// The device refuses every write of P (132) with response code 3 ("PARAMETER TOO LARGE!").
inline void RefuseWritesOf(hartsim::SimDevice& Sim, int P)
{
    hartsim::SimFault refused;
    refused.FaultKind = hartsim::SimFault::ResponseCode;
    refused.Value = 3;
    refused.Count = -1;
    refused.Command = 132;
    refused.DataPrefix = QByteArray(1, static_cast<char>(P));
    Sim.AddFault(refused);
}

// The list's row of the used parameter P; -1 when there is none.
inline int RowOf(const TEchoInfoParamRowsModel& Rows, int P)
{
    for (int row = 0; row < Rows.rowCount(); ++row)
        if (Rows.ItemAt(row)->GetItemNumberID() == P && Rows.ItemAt(row)->GetUsedOn())
            return row;
    return -1;
}

// The state image of P's row.
inline QVariant ImageOf(const TEchoInfoParamRowsModel& Rows, int P)
{
    return Rows.index(RowOf(Rows, P), TEchoInfoParamRowsModel::NameColumn)
        .data(TEchoInfoParamRowsModel::ImageIndexRole);
}

// The diagram shows Held as the device's value of P: its information row valid, not changed and without an
// outcome; for P05 also the dead-zone mark of Marks (the second bottom axis's) at that value.
inline void ExpectDeviceValue(const TEchoInfoParamRowsModel& Rows, const TChartAxis& Marks, int P, double Held)
{
    SCOPED_TRACE(testing::Message() << "P" << P);
    const int row = RowOf(Rows, P);
    ASSERT_GE(row, 0);
    const TEchoMapInfoParamItem* info = Rows.ItemAt(row);
    EXPECT_NEAR(info->GetValueInFloat(), Held, 1e-4);
    EXPECT_TRUE(info->GetValueValid());
    EXPECT_FALSE(info->GetValueChanged());
    EXPECT_TRUE(info->GetStatus().isEmpty()) << info->GetStatus().toStdString();
    if (P != 5)
        return;
    ASSERT_EQ(Marks.Marks.size(), 2u);
    EXPECT_NEAR(Marks.Marks[1].Value, Held, 1e-4);
    EXPECT_TRUE(Marks.Marks[1].Text.contains(QString::asprintf("P05=%.3f", Held))) << qPrintable(Marks.Marks[1].Text);
}

// What the device holds of the parameters the Apply writes (P04, P05, P34), by parameter.
inline std::map<int, double> HeldValues(const hartsim::SimDevice& Sim)
{
    std::map<int, double> held;
    for (const int p : { 4, 5, 34 })
        held[p] = Sim.Maker.Params[static_cast<size_t>(p)].Value;
    return held;
}

// Types P04 half a metre below Held's, P05 a tenth above and the offset (P34) 5 above, then presses Apply
// (the caller answers its question). The values as typed, by parameter; none when a field is missing or
// Apply is not offered.
inline std::map<int, double> TypeAndApply(QWidget& Diagram, std::map<int, double> Held)
{
    auto* p04 = Diagram.findChild<QDoubleSpinBox*>(QStringLiteral("DevP04ParamValueSPE"));
    auto* p05 = Diagram.findChild<QDoubleSpinBox*>(QStringLiteral("DevP05ParamValueSPE"));
    auto* offset = Diagram.findChild<QSpinBox*>(QStringLiteral("MainTHOffsetValueSPE"));
    auto* apply = Diagram.findChild<QPushButton*>(QStringLiteral("MainTHOffsetValueApplyGomb"));
    if (!p04 || !p05 || !offset || !apply)
        return {};
    p04->setValue(Held[4] - 0.5);
    p05->setValue(Held[5] + 0.1);
    offset->setValue(static_cast<int>(Held[34]) + 5);
    const std::map<int, double> typed { { 4, p04->value() }, { 5, p05->value() }, { 34, offset->value() } };
    if (!apply->isEnabled())
        return {};
    apply->click();
    return typed;
}

} // namespace K700EchoInfoApply
