// The device files hartsim ships (tools/hartsim/devices, what "./run --sim MODEL" serves a newcomer) give
// every parameter the model's windows read a value inside its lists: the first programming window on each
// shows a choice in every list control its pages bind, after the read at showing, and every value the device
// holds lies inside its parameter's limits. Hartsim gives a parameter a file leaves out its own number, which no
// list holds; a file that leaves out a parameter a page shows as a list fails here.

#include "ProfileDeviceFixture.h"

#include "SimConfig.h"
#include "controls/MyPHControlsForDTM.h"
#include "devicewindows/THARTVtlGenericPrgWForm.h"
#include "devicewindows/rules/FrameBindings.h"
#include "models/k700/THARTVtlK700PrgWForm.h"
#include "params/TBaseParamItem.h"
#include "params/TParameterHolder.h"
#include "params/TParameterHolderV3.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "params/TParameterItemsPHV3.h"
#include "params/TValueNameList.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <string>

namespace {

struct TShippedFile {
    const char* Model; // the model's name; its file is the name in lower case
};

void PrintTo(const TShippedFile& Row, std::ostream* Out)
{
    *Out << Row.Model;
}

const TShippedFile ShippedFiles[]
    = { { "DR600" }, { "DJ600" }, { "K400" }, { "HZ800" }, { "FL900" }, { "GOB900" }, { "K700" } };

std::string Lower(const char* Text)
{
    return QString::fromLatin1(Text).toLower().toStdString();
}

// The first device of the shipped file, at polling address 1 (where the fixture finds it).
bool ApplyShippedFile(const std::string& Name, hartsim::SimDevice& Device, QString& Error)
{
    QFile file(QStringLiteral(LEVRA_SOURCE_DIR "/tools/hartsim/devices/%1.json").arg(QString::fromStdString(Name)));
    if (!file.open(QIODevice::ReadOnly)) {
        Error = file.errorString();
        return false;
    }
    QJsonObject device = QJsonDocument::fromJson(file.readAll()).object()["devices"].toArray().first().toObject();
    device["pollingAddress"] = 1;
    return hartsim::ApplyDeviceConfig(device, Device, Error);
}

class ShippedDeviceFilesTest : public ProfileDeviceFixture, public ::testing::WithParamInterface<TShippedFile> {
protected:
    void SetUp() override
    {
        const std::string name = Lower(GetParam().Model);
        QString error;
        ASSERT_NO_FATAL_FAILURE(SetUpProfileDevice(name.c_str(), [&](hartsim::SimDevice& Device) {
            EXPECT_TRUE(ApplyShippedFile(name, Device, error)) << error.toStdString();
        }));
    }
};

TEST_P(ShippedDeviceFilesTest, TheFirstWindowShowsAChoiceInEveryListItsPagesBind)
{
    const TShippedFile& model = GetParam();
    RunPrgWindow<THARTVtlGenericPrgWForm>(Device, [&](THARTVtlGenericPrgWForm& Window) {
        QCoreApplication::processEvents();
        int lists = 0;
        for (QWidget* frame : Window.findChildren<QWidget*>()) {
            auto* table = dynamic_cast<IFrameBindingTable*>(frame);
            if (!table)
                continue;
            for (const TFrameBinding& row : table->Bindings()) {
                auto* combo = frame->findChild<QComboBox*>(QLatin1String(row.ObjectName));
                // A list the layout hides (another firmware, hardware or mode) asks nothing of the device.
                if (!combo || !combo->isVisibleTo(frame) || !combo->isEnabled())
                    continue;
                ++lists;
                EXPECT_GE(combo->currentIndex(), 0)
                    << model.Model << " " << frame->objectName().toStdString() << " " << row.ObjectName << " (P"
                    << row.P << " digit " << row.Digit << ") shows no choice; the device holds "
                    << (row.P < hartsim::SimMaker::ParamCount ? Sim->Maker.Params.at(static_cast<size_t>(row.P)).Value
                                                              : -1.0);
            }
        }
        // The K700 window's parameter rows bind themselves to its own parameter model.
        for (auto* row : Window.findChildren<TMyPHComboBoxForDTMCustom*>()) {
            const TBaseParamItem* item = row->GetParameterItem();
            if (!item || row->isHidden() || !row->isEnabled())
                continue;
            ++lists;
            EXPECT_GE(row->GetValueComboBox()->currentIndex(), 0)
                << model.Model << " " << row->objectName().toStdString() << " (P" << item->GetParameterNumberID()
                << ") shows no choice";
        }
        EXPECT_GT(lists, 0) << model.Model << ": no list bound";

        // Every part of a device row the K700 window's own model names from a list, and the read at showing
        // gave, holds a value of the list the rows read select: those of groups not shown yet too (the
        // simulation mode P84 among them), and the hardware code's (P98).
        if (auto* k700 = dynamic_cast<THARTVtlK700PrgWForm*>(&Window)) {
            const TParameterItemsPHV3* parts = k700->ParameterHolderV3()->GetParameters();
            for (int i = 0; i < parts->Count(); ++i) {
                const TBaseParamItem* part = parts->GetItem(i);
                const TValueNameList* names = part->GetSelectedValueNameList();
                const int number = part->GetParameterNumberID();
                double value = 0;
                // A row the read at showing leaves out (a service or calibration row) is read by no window yet; a
                // whole value (a number) names no choice.
                const TParamSegmentedType segment = part->GetParameterSegmentedType();
                const bool choice = segment != TParamSegmentedType::pst_NotDefined
                    && segment != TParamSegmentedType::pst_NotSegmented;
                if (!choice || !part->GetUsed() || part->GetValueNotRead() || !names || names->Count() == 0
                    || number < 0 || number >= hartsim::SimMaker::ParamCount || !part->GetValueAsDouble(value))
                    continue;
                EXPECT_NE(names->GetItemByValue(value), nullptr)
                    << "P" << number << " " << part->GetCaption().toStdString() << " = " << value
                    << " is none of its list; the device holds "
                    << Sim->Maker.Params.at(static_cast<size_t>(number)).Value;
            }
        }

        // Every value the device holds for a parameter of its list lies inside that parameter's limits.
        const TParameterItems* items = Device->DeviceParameterHolder()->GetParameters();
        for (int i = 0; i < items->Count(); ++i) {
            const TParameterItem* item = items->GetItem(i);
            const int number = item->GetParameterNumberID();
            if (!item->GetUsed() || number < 0 || number >= hartsim::SimMaker::ParamCount)
                continue;
            const auto value = static_cast<float>(Sim->Maker.Params.at(static_cast<size_t>(number)).Value);
            EXPECT_TRUE(item->ThisValueIsPossibleAssignIn(value)) << model.Model << " P" << number << " = " << value;
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Models, ShippedDeviceFilesTest, ::testing::ValuesIn(ShippedFiles),
    [](const ::testing::TestParamInfo<TShippedFile>& Info) { return std::string(Info.param.Model); });

} // namespace
