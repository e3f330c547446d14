#include "devicewindows/TVMT_Frame.h"

#include <QHBoxLayout>
#include <QTreeWidget>
#include <QPushButton>
#include <QVBoxLayout>

TVMT_Frame::TVMT_Frame(QWidget* Parent)
    : TVMTList_Frame(Parent)
    , GetGomb(new QPushButton(tr("Get"), this))
    , SendGomb(new QPushButton(tr("Send"), this))
    , DelAllGomb(new QPushButton(tr("Del All"), this))
    , LoadGomb(new QPushButton(tr("Load"), this))
    , SaveGomb(new QPushButton(tr("Save"), this))
{
    setObjectName(QStringLiteral("TVMT_Frame"));
    auto* panel = new QVBoxLayout;
    const std::pair<QPushButton*, const char*> buttons[] = { { GetGomb, "GetGomb" }, { SendGomb, "SendGomb" },
        { DelAllGomb, "DelAllGomb" }, { LoadGomb, "LoadGomb" }, { SaveGomb, "SaveGomb" } };
    for (const auto& [button, name] : buttons) {
        button->setObjectName(QString::fromLatin1(name));
        panel->addWidget(button);
    }
    panel->addStretch(1);
    // The list frame's layout holds the list; the panel goes on its right.
    auto* outer = static_cast<QVBoxLayout*>(layout());
    auto* row = new QHBoxLayout;
    outer->removeWidget(List());
    row->addWidget(List(), 1);
    row->addLayout(panel);
    outer->addLayout(row);
    connect(GetGomb, &QPushButton::clicked, this, [this] { GetVMTItemsFromDevice(); });
    connect(SendGomb, &QPushButton::clicked, this, [this] { SendVMTItemsToDevice(); });
    connect(DelAllGomb, &QPushButton::clicked, this, [this] { DeleteAllFromDevice(); });
    connect(LoadGomb, &QPushButton::clicked, this, [this] { LoadFromFile(); });
    connect(SaveGomb, &QPushButton::clicked, this, [this] { SaveToFile(); });
    UpdateAllButtons(false);
}

void TVMT_Frame::UpdateSendAndSaveButtons(bool Value)
{
    SendGomb->setEnabled(Value);
    SaveGomb->setEnabled(Value);
}

void TVMT_Frame::UpdateDelAllButton(bool Value)
{
    DelAllGomb->setEnabled(Value);
}

void TVMT_Frame::UpdateAllButtons(bool Value)
{
    GetGomb->setEnabled(Value);
    LoadGomb->setEnabled(Value);
    if (!Value) {
        UpdateDelAllButton(false);
        UpdateSendAndSaveButtons(false);
        return;
    }
    UpdateDelAllButton(GetDelAllGombEnabled());
    RefreshSendAndSaveButtons();
}
