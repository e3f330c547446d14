// Every model package against hartsim's profile of its model, one row per model: the programming window
// opens as the user opens it; every control a frame binds names a parameter of the model's parameter list;
// and each binding of the filled frames goes round: the value the device gave shows in the control, a user's
// change marks its parameter, and Send writes exactly the changed parameters with the typed values.

#include "SimWindowFixture.h"

#include "SimFrame.h"
#include "SimModels.h"
#include "devicewindows/THARTVtlGenericPrgWForm.h"
#include "devicewindows/rules/FrameBindings.h"
#include "models/k700/windows/THARTVtlK700PrgWForm.h"
#include "models/network/THARTNetwork.h"
#include "params/TParameterHolder.h"
#include "params/TParameterHolderV3.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "params/TParameterItemsPHV3.h"
#include "support/HartEngineReplies.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <set>

namespace {

// Whether the model's parameter list holds P: the device's list, or the window's own parameter model where
// the model's window has one (the K700's, loaded from its variant's form).
using THasParameter = bool (*)(THARTVtlGenericPrgWForm& Window, TDev_HartGeneric& Device, const TFrameBinding& Row);

bool DeviceListHas(THARTVtlGenericPrgWForm&, TDev_HartGeneric& Device, const TFrameBinding& Row)
{
    const TParameterItems* items = Device.DeviceParameterHolder()->GetParameters();
    return items && items->GetItemByPID(Row.P);
}

// The item of the parameter's digit (A to D for codes 1 to 4) or the whole parameter.
bool K700FormHas(THARTVtlGenericPrgWForm& Window, TDev_HartGeneric&, const TFrameBinding& Row)
{
    auto* k700 = dynamic_cast<THARTVtlK700PrgWForm*>(&Window);
    const auto digit = Row.Digit >= 1 && Row.Digit <= 4 ? static_cast<TParamDigitSType>(Row.Digit)
                                                        : TParamDigitSType::pdst_NotSegmented;
    return k700 && k700->ParameterHolderV3()->GetParameters()->GetItemByParamNumberIDAndParamDigitSType(Row.P, digit);
}

struct TConformanceRow {
    const char* Model;
    const char* Profile; // hartsim's model profile
    THasParameter Has = DeviceListHas;
    // Parameters the window sends as others (the HZ800 sends its output assignments in millibar as P02 and
    // P03): the parameter and what goes on the line instead.
    std::map<int, int> SentAs = {};
};

const TConformanceRow ConformanceRows[] = {
    { "DR600", "dr600" },
    { "DJ600", "dj600" },
    { "K400", "k400" },
    { "HZ800", "hz800", DeviceListHas, { { 0, 2 }, { 1, 3 } } },
    { "FL900", "fl900" },
    { "GOB900", "gob900" },
    { "K700", "k700", K700FormHas },
};

// A bound row with the frame that holds it.
struct TBoundControl {
    QWidget* Frame;
    IFrameBindingTable* Table;
    TFrameBinding Row;
    QObject* Control;
};

// The field Digit of a whole value as the parameter model reads it (codes 0, 1 to 4, 11 and 1100).
int DigitOf(double Value, int Digit)
{
    const long long whole = static_cast<long long>(std::trunc(std::fabs(Value)));
    switch (Digit) {
    case 0:
        return static_cast<int>(std::trunc(Value));
    case 11:
        return static_cast<int>(whole % 100);
    case 1100:
        return static_cast<int>(whole / 100 % 100);
    default: {
        long long scale = 1;
        for (int i = 1; i < Digit; ++i)
            scale *= 10;
        return static_cast<int>(whole / scale % 10);
    }
    }
}

class ModelConformanceTest : public SimWindowFixture, public ::testing::WithParamInterface<TConformanceRow> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SimWindowFixture::SetUp());
        RegisterModelPackages();
        Net = std::make_unique<THARTNetwork>(nullptr, NodeID);
        Net->SetComEngine(&Engine);
        Sim = &AddSimDevice(151, 5, 1);
        QString error;
        ASSERT_TRUE(hartsim::ConfigureSimModel(*Sim, QLatin1String(GetParam().Profile), std::nullopt, error))
            << error.toStdString();
        Sim->Identity.PollingAddress = 1;
        Device = Detect(1, 1);
        ASSERT_NE(Device, nullptr) << GetParam().Model;
        // The identification the node window runs after detection (the K700 reads its variant there).
        Net->GetTagsMessage();
        ASSERT_TRUE(WaitUntil([&] { return Net->GetSystemStatus() == TSystemStatus::sys_stat_IDLE; }, 20000));
    }

    // Every row of every frame of Window that shows parameters through a binding table.
    static QList<TBoundControl> BoundControls(QWidget& Window)
    {
        QList<TBoundControl> out;
        for (QWidget* frame : Window.findChildren<QWidget*>())
            if (auto* table = dynamic_cast<IFrameBindingTable*>(frame))
                for (const TFrameBinding& row : table->Bindings())
                    out.append({ frame, table, row, frame->findChild<QObject*>(QLatin1String(row.ObjectName)) });
        return out;
    }

    // The parameter writes (command 132) in the line's transcript: parameter number to the last value.
    std::map<int, float> WrittenParameters() const
    {
        std::map<int, float> out;
        for (const QByteArray& data : RequestDataOf(Server.Requests(), 132)) {
            if (data.size() < 5)
                continue;
            const auto* b = reinterpret_cast<const uint8_t*>(data.constData());
            const uint32_t bits = (uint32_t(b[1]) << 24) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 8) | b[4];
            float value = 0;
            std::memcpy(&value, &bits, sizeof value);
            out[b[0]] = value;
        }
        return out;
    }

    void Send(THARTVtlGenericPrgWForm& Window)
    {
        Server.ClearTranscript();
        auto* button = Window.findChild<QPushButton*>(QStringLiteral("MentesGomb"));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        button->click();
        WaitUntil([&] { return Net->GetSystemStatus() != TSystemStatus::sys_stat_IDLE; }, 300);
        ASSERT_TRUE(WaitUntil([&] { return Net->GetSystemStatus() == TSystemStatus::sys_stat_IDLE; }, 20000));
        ASSERT_TRUE(WaitIdle());
    }

    hartsim::SimDevice* Sim = nullptr;
    TDev_HartGeneric* Device = nullptr;
};

// What the control shows, and what it shows for the device value Device: a spin edit the value within its
// range, a combo box the item of the digit (nothing for a digit it has no item for), a check box 1 or 0.
struct TShown {
    double Shown = 0;
    double Expected = 0;
};
std::optional<TShown> ShownAndExpected(const TBoundControl& Bound, double Device)
{
    const int digit = DigitOf(Device, Bound.Row.Digit);
    if (auto* combo = qobject_cast<QComboBox*>(Bound.Control))
        return TShown { double(combo->currentIndex()), digit >= 0 && digit < combo->count() ? double(digit) : -1.0 };
    if (auto* edit = qobject_cast<QDoubleSpinBox*>(Bound.Control))
        return TShown { edit->value(), std::clamp(Device, edit->minimum(), edit->maximum()) };
    if (auto* spin = qobject_cast<QSpinBox*>(Bound.Control)) {
        const double value = Bound.Row.Digit == 0 ? std::trunc(Device) : digit;
        return TShown { double(spin->value()), std::clamp(value, double(spin->minimum()), double(spin->maximum())) };
    }
    if (auto* box = qobject_cast<QCheckBox*>(Bound.Control))
        return TShown { box->isChecked() ? 1.0 : 0.0, digit == 1 ? 1.0 : 0.0 };
    return std::nullopt;
}

// The control is not hidden on its frame (its page may be another than the one shown).
bool ShownOnFrame(const TBoundControl& Bound)
{
    for (auto* w = qobject_cast<QWidget*>(Bound.Control); w && w != Bound.Frame; w = w->parentWidget())
        if (w->isHidden())
            return false;
    return true;
}

// Changes the control as a user does, to a value other than Held (the window's value of its parameter
// digit, which another control of the same parameter may have changed); the value it then holds, or none
// when it offers no other value.
std::optional<double> ChangeLikeAUser(const TBoundControl& Bound, double Held)
{
    if (auto* combo = qobject_cast<QComboBox*>(Bound.Control)) {
        for (int step = 1; step < combo->count(); ++step) {
            const int index = (std::max(combo->currentIndex(), 0) + step) % combo->count();
            if (index == static_cast<int>(Held) || index == combo->currentIndex())
                continue;
            combo->setCurrentIndex(index);
            emit combo->activated(index);
            return combo->currentIndex();
        }
        return std::nullopt;
    }
    if (auto* edit = qobject_cast<QDoubleSpinBox*>(Bound.Control)) {
        const double next = std::max(edit->value(), Held) + 1;
        edit->setValue(next <= edit->maximum() ? next : std::min(edit->value(), Held) - 1);
        return edit->value();
    }
    if (auto* spin = qobject_cast<QSpinBox*>(Bound.Control)) {
        const int held = static_cast<int>(Held);
        const int next = std::max(spin->value(), held) + 1;
        spin->setValue(next <= spin->maximum() ? next : std::min(spin->value(), held) - 1);
        return spin->value();
    }
    if (auto* box = qobject_cast<QCheckBox*>(Bound.Control)) {
        box->click();
        return box->isChecked() ? 1 : 0;
    }
    return std::nullopt;
}

TEST_P(ModelConformanceTest, EveryBindingNamesAParameterOfTheModelAndGoesRound)
{
    const TConformanceRow model = GetParam();
    RunPrgWindow<THARTVtlGenericPrgWForm>(Device, [&](THARTVtlGenericPrgWForm& window) {
        TParameterItems* items = Device->DeviceParameterHolder()->GetParameters();
        ASSERT_NE(items, nullptr);
        const QList<TBoundControl> bound = BoundControls(window);
        ASSERT_FALSE(bound.isEmpty()) << model.Model << ": no frame with a binding table";

        // Every bound control exists and shows a parameter the model has.
        std::set<int> modelParams;
        for (const TBoundControl& b : bound) {
            SCOPED_TRACE(std::string(model.Model) + " " + b.Frame->objectName().toStdString() + " " + b.Row.ObjectName);
            EXPECT_NE(b.Control, nullptr);
            EXPECT_TRUE(model.Has(window, *Device, b.Row)) << "P" << b.Row.P << " is not in the parameter list";
            modelParams.insert(b.Row.P);
        }

        // The round trips run on the frames the window fills from their tables, on the controls the model
        // shows (a layout may hide one for a firmware); one parameter once per Send.
        QList<TBoundControl> filled;
        for (const TBoundControl& b : bound)
            if (dynamic_cast<IFilledFrame*>(b.Table) && b.Control && ShownOnFrame(b))
                filled.append(b);
        if (filled.isEmpty())
            return;
        // The device's values show.
        for (const TBoundControl& b : filled) {
            SCOPED_TRACE(std::string(model.Model) + " " + b.Row.ObjectName);
            if (b.Row.Kind == TBindingKind::Code)
                continue;
            const double device = Sim->Maker.Params[static_cast<size_t>(b.Row.P)].Value;
            const std::optional<TShown> shown = ShownAndExpected(b, device);
            ASSERT_TRUE(shown.has_value());
            EXPECT_NEAR(shown->Shown, shown->Expected, 1e-3) << "P" << b.Row.P << " digit " << b.Row.Digit;
        }

        QList<QList<TBoundControl>> batches;
        for (const TBoundControl& b : filled) {
            int k = 0;
            while (k < batches.size()
                && std::any_of(batches[k].begin(), batches[k].end(),
                    [&](const TBoundControl& other) { return other.Row.P == b.Row.P; }))
                ++k;
            if (k == batches.size())
                batches.append(QList<TBoundControl>());
            batches[k].append(b);
        }
        for (const QList<TBoundControl>& batch : batches) {
            std::map<int, std::pair<TBoundControl, double>> typed;
            for (const TBoundControl& b : batch)
                if (const std::optional<double> value = ChangeLikeAUser(b,
                        FrameBindingFillsNumber(b.Row) ? items->GetPValueATDigitSingle(b.Row.P)
                                                       : items->GetPValueATDigitInteger(b.Row.P, b.Row.Digit)))
                    typed.insert_or_assign(b.Row.P, std::make_pair(b, *value));
            std::set<int> marked;
            for (const int p : modelParams)
                if (const TParameterItem* item = items->GetItemByPID(p); item && item->GetChecked())
                    marked.insert(p);
            std::set<int> sent;
            for (const int p : marked)
                sent.insert(model.SentAs.contains(p) ? model.SentAs.at(p) : p);
            for (const auto& [p, change] : typed)
                EXPECT_TRUE(marked.contains(p))
                    << model.Model << " " << change.first.Row.ObjectName << ": the change did not mark P" << p;
            ASSERT_NO_FATAL_FAILURE(Send(window));
            const std::map<int, float> written = WrittenParameters();
            std::set<int> writtenParams;
            for (const auto& [p, value] : written)
                writtenParams.insert(p);
            EXPECT_EQ(writtenParams, sent) << model.Model << ": Send wrote other parameters than were changed";
            for (const auto& [p, change] : typed) {
                const auto& [b, value] = change;
                SCOPED_TRACE(std::string(model.Model) + " " + b.Row.ObjectName);
                const auto it = written.find(model.SentAs.contains(p) ? model.SentAs.at(p) : p);
                ASSERT_NE(it, written.end()) << "P" << p << " was not written";
                if (b.Row.Kind == TBindingKind::Code || model.SentAs.contains(p))
                    continue;
                if (FrameBindingFillsNumber(b.Row))
                    EXPECT_NEAR(it->second, value, 1e-3 * std::max(1.0, std::fabs(value))) << "P" << p;
                else
                    EXPECT_EQ(DigitOf(it->second, b.Row.Digit), static_cast<int>(value)) << "P" << p;
            }
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Models, ModelConformanceTest, ::testing::ValuesIn(ConformanceRows),
    [](const ::testing::TestParamInfo<TConformanceRow>& Info) { return std::string(Info.param.Model); });

} // namespace
