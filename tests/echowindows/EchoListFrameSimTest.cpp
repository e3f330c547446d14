// The echo list frame with a host that answers its Get by running the echo-list read of a table-page
// engine against a simulated transmitter on a pseudo-terminal: the list shows the device's echoes.

#include "EngineLineFixture.h"
#include "TableEngineFixture.h"

#include "echo/TEchoInfoStorageHolder.h"
#include "echo/TEchoListItems.h"
#include "echowindows/TEchoListListView.h"
#include "echowindows/TEchoListMapFrame.h"
#include "echowindows/rules/EchoListFrameRules.h"

#include <QAction>

#include <gtest/gtest.h>

namespace {
using EchoListFrameSimTest = EngineLineTest;
}

TEST_F(EchoListFrameSimTest, HostReadingTheListOnlyShowsTheDevicesEchoes)
{
    hartsim::SimDevice& sim = Server.AddDevice();
    sim.Maker.EchoList = { { 1.25f, -20.5f }, { 2.5f, -31.0f }, { 6.75f, -42.25f } };
    auto engine = Detect<TestTableEngine>(0);

    TEchoListMapFrame frame;
    frame.SetEchoInfoStorageHolder(engine->EchoInfoStorageHolder());
    QList<int> modes;
    TBatchWalk walk;
    // The host: mode 101 reads the echo list only, once.
    frame.OnGetButton = [&](TObject*, int Mode) {
        modes << Mode;
        if (Mode != EchoGetMode::ListOnlyOnce)
            return;
        frame.SetRefreshEnabled(false);
        engine->PrepareEchoListOnlyReadBatch();
        walk = RunBatch(*engine);
        frame.SetRefreshEnabled(true);
    };
    frame.FindAction(QStringLiteral("Action_GetEchoFromDev"))->trigger();
    ASSERT_EQ(modes, QList<int>({ EchoGetMode::ListOnlyOnce }));
    EXPECT_EQ(walk.Results, AllOk(walk.Sent.size()));

    TEchoListListView* list = frame.EchoListLV();
    ASSERT_EQ(list->ItemCount(), 3);
    auto cell = [list](int Row, int Tag) { return list->CellText(Row, list->FindColumnByTag(Tag)); };
    const char* distances[] = { "1.25", "2.50", "6.75" };
    const char* amplitudes[] = { "-20.50", "-31.00", "-42.25" };
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(cell(row, EchoListColumn::No), QString::asprintf("%02d", row + 1));
        EXPECT_EQ(cell(row, EchoListColumn::Distance), QLatin1String(distances[row]));
        EXPECT_EQ(cell(row, EchoListColumn::Amplitude), QLatin1String(amplitudes[row]));
    }
    EXPECT_TRUE(frame.GetSaveEnabled()) << "the read echoes can be saved";
}
