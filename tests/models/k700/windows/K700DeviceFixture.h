#pragma once
// A K700 on a simulated line, found by the program's network as the node window finds it, with scripted
// user dialogs and the request log read back as commands.

#include "NetworkFixture.h"
#include "SimFrame.h"
#include "SimK700.h"

#include "controls/MyPHControlsForDTM.h"
#include "devicewindows/TLevraChart.h"
#include "echowindows/TK700EchoListMapWForm.h"
#include "models/common/rules/ModelDeviceCreators.h"
#include "models/k700/TDev_HARTVtlK700.h"
#include "models/k700/THARTVtlK700PrgWForm.h"
#include "models/network/THARTNetwork.h"
#include "platform/UserDialogs.h"
#include "support/WaitUntil.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <bit>
#include <functional>

// A drag of a threshold point on the echo diagram's chart with the left button, from the point at (Distance,
// Amplitude) to Rise A/D increments above it; Release: also let go of it there.
class K700ThresholdDrag {
public:
    K700ThresholdDrag(TK700EchoListMapWForm& Window, double Distance, double Amplitude, double Rise)
        : FPlot(Window.Chart()->PlotWidget())
        , FTo(Window.PixelOfThresholdValue(Distance, Amplitude + Rise))
    {
        Mouse(QEvent::MouseButtonPress, Window.PixelOfThresholdValue(Distance, Amplitude));
        Mouse(QEvent::MouseMove, FTo);
    }
    void Release() { Mouse(QEvent::MouseButtonRelease, FTo); }

private:
    void Mouse(QEvent::Type Type, const QPoint& At)
    {
        QMouseEvent event(Type, At, FPlot->mapToGlobal(At), Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
            Type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(FPlot, &event);
    }
    QWidget* FPlot;
    QPoint FTo;
};

struct K700Request {
    uint8_t Command;
    QByteArray Data;
};

class K700DeviceTest : public NetworkTest {
protected:
    static constexpr uint8_t Address = 20;

    void SetUp() override
    {
        NetworkTest::SetUp();
        SetUserDialogs(&Dialogs);
    }
    void TearDown() override
    {
        NetworkTest::TearDown();
        SetUserDialogs(nullptr);
        RegisterModelPackages();
    }
    std::unique_ptr<TBaseHARTNetwork> MakeNetwork() override
    {
        RegisterModelPackages();
        return std::make_unique<THARTNetwork>(nullptr, 3);
    }
    // A K700 at Address with that firmware feature sub-code, found by the network.
    // Identify: also the identification batch, which reads the factory ID table that tells the sub-type
    // and the firmware version.
    TDev_HARTVtlK700* FindK700(uint16_t FWFeatureSubCode = 1, uint8_t At = Address, bool Identify = true)
    {
        hartsim::SimDevice& sim = AddDevice(At, 0x000A00 + At, 211, 38716);
        Sim = &sim;
        K700 = hartsim::ConfigureK700Device(sim);
        K700->FWFeatureSubCode = FWFeatureSubCode;
        if (!DetectOne(At))
            return nullptr;
        if (Identify) {
            Net->GetTagsMessage();
            if (!WaitIdle(20000))
                return nullptr;
            ClearSeen();
        }
        return dynamic_cast<TDev_HARTVtlK700*>(Net->GetDevice_(Net->DeviceCount() - 1));
    }
    QList<K700Request> Requests() const
    {
        QList<K700Request> out;
        for (const QByteArray& raw : Server.Requests()) {
            hartsim::SimRequestReader reader;
            reader.Feed(raw);
            if (const auto request = reader.TakeRequest())
                out.append({ request->Command, request->Data });
        }
        return out;
    }
    // The commands in order, the remote mode with its mode byte ("130(1)"), a table page request with its
    // table ("145(12)") and a factory reset with its mode ("191(10)").
    QStringList CommandTrail() const
    {
        QStringList trail;
        for (const K700Request& r : Requests()) {
            const int at = r.Command == 130 ? 2 : 0;
            const bool detail
                = (r.Command == 130 || r.Command == 144 || r.Command == 145 || r.Command == 191) && r.Data.size() > at;
            trail << (detail ? QStringLiteral("%1(%2)").arg(r.Command).arg(uint8_t(r.Data[at]))
                             : QString::number(r.Command));
        }
        return trail;
    }

    // The device's echo diagram with the echo data and the thresholds read, threshold editing on.
    TK700EchoListMapWForm* ShowDiagramForEditing(TDev_HARTVtlK700& Device)
    {
        Device.ShowDevEchoMapWin();
        if (!WaitIdle(20000))
            return nullptr;
        auto* window = dynamic_cast<TK700EchoListMapWForm*>(Device.GetDeviceEchoMapWin());
        if (!window)
            return nullptr;
        window->ActionByName(QStringLiteral("Action_Refresh"))->trigger();
        if (!WaitIdle(20000))
            return nullptr;
        window->SetClickEditOn(true);
        window->Chart()->Replot();
        return window;
    }

    // Closes the device's programming window from inside its modal run, a question of the close answered No
    // (settings changed and not sent are dropped). A window that refused its close (a question the test did
    // not answer as the window needs, a batch the close started) would keep its run going with nothing left
    // to end it: the test fails here, naming what the close asked, and the run ends without asking.
    void CloseProgWindow(TDev_HARTVtlK700& Device)
    {
        const QPointer<THARTVtlK700PrgWForm> form = dynamic_cast<THARTVtlK700PrgWForm*>(Device.GetDeviceProgWin());
        Dialogs.Answers = { TModalResult::mrNo };
        const qsizetype asked = Dialogs.Shown.size();
        Device.CloseDevProgWin();
        if (!form || !form->isVisible())
            return;
        ADD_FAILURE() << "The programming window stayed open when closed; the close asked: \""
                      << Dialogs.Shown.mid(asked).join(QStringLiteral("\" | \"")).toStdString() << '"';
        form->SetModalResult(TModalResult::mrNo);
    }

    // Index of the trail's entries in order; -1 when they do not appear in that order.
    static bool InOrder(const QStringList& Trail, const QStringList& Wanted)
    {
        qsizetype at = 0;
        for (const QString& w : Wanted) {
            at = Trail.indexOf(w, at);
            if (at < 0)
                return false;
            ++at;
        }
        return true;
    }

    TScriptedDialogs Dialogs;
    std::shared_ptr<hartsim::SimK700> K700;
    hartsim::SimDevice* Sim = nullptr;
};

// The programming window of a found K700, run modally as the device object shows it.
class K700PrgWindowFixture : public K700DeviceTest {
protected:
    // Runs the device's programming window modally: waits for its first download, runs Body on it, closes it.
    void RunProgWindow(TDev_HARTVtlK700& Device, const std::function<void(THARTVtlK700PrgWForm&)>& Body)
    {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* form = dynamic_cast<THARTVtlK700PrgWForm*>(Device.GetDeviceProgWin());
            if (form && WaitIdle(60000)) {
                // The end-of-transfer message the window posted itself.
                QCoreApplication::processEvents();
                ClearSeen();
                Body(*form);
                ran = true;
            }
            // Settings the body changed without sending are dropped.
            CloseProgWindow(Device);
        });
        Device.ShowDevProgWin();
        EXPECT_TRUE(ran);
    }
    // A dialog that Step opens over Form and nothing of the test answers would hold the test for good.
    // Called before the step: the test fails there, naming the dialog and what was asked before it, and the
    // dialog is closed.
    void CloseDialogNobodyAnswers(QWidget& Form, const char* Step)
    {
        QTimer::singleShot(0, &Form, [this, &Form, Step] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || dialog == &Form)
                return;
            ADD_FAILURE() << Step << " left a dialog open (" << dialog->metaObject()->className() << " \""
                          << dialog->windowTitle().toStdString() << "\"); asked before it: \""
                          << Dialogs.Shown.join(QStringLiteral("\" | \"")).toStdString() << '"';
            dialog->reject();
        });
    }
    // Brings the page to the front, as the page tree does.
    static void ShowPage(QWidget& Window, const char* Name)
    {
        QWidget* page = Window.findChild<QWidget*>(QLatin1String(Name));
        ASSERT_NE(page, nullptr) << Name;
        for (QWidget* up = page->parentWidget(); up; up = up->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(up)) {
                tabs->setCurrentWidget(page);
                return;
            }
    }
    // Text typed into a page row's value field and taken with Return, as a user types it.
    static void Type(TMyPHSpinEditForDTM& Row, const char* Text)
    {
        TValueSpinEdit* edit = Row.GetValueSpinEdit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, Text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // The device answers every request again; Send, confirmed, runs to its end.
    void SendToAnAnsweringDevice(QPushButton& Send)
    {
        Sim->ClearFaults();
        ClearSeen();
        Dialogs.Answers = { TModalResult::mrYes };
        Send.click();
        ASSERT_TRUE(WaitIdle(30000));
        QCoreApplication::processEvents();
    }
    // The data of every parameter write (command 132) on the line, as hex: the number, then the value's
    // four bytes.
    QList<QByteArray> WritesOnTheLine() const
    {
        QList<QByteArray> written;
        for (const K700Request& r : Requests())
            if (r.Command == 132)
                written << r.Data.toHex();
        return written;
    }
    static QByteArray WriteData(int Number, float Value)
    {
        return QByteArray::number(Number, 16).rightJustified(2, '0')
            + QByteArray::number(std::bit_cast<uint32_t>(Value), 16).rightJustified(8, '0');
    }
    static void Press(QWidget& Window, const char* Name)
    {
        auto* button = Window.findChild<QPushButton*>(QLatin1String(Name));
        ASSERT_NE(button, nullptr) << Name;
        button->click();
    }
};
