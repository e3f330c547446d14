#pragma once
// The "Error Counters" panel of the HZ800's Special page: the 21 communication and memory error counters
// of sub-command 4, each "-" until read, and a Refresh button (the window decides whether it may send).

#include <QGroupBox>

#include <array>
#include <cstdint>
#include <memory>

namespace Ui {
class THZ800ErrorCountersPanel;
}
class QLineEdit;
class QPushButton;

class THZ800ErrorCountersPanel : public QGroupBox {
    Q_OBJECT
public:
    static constexpr int CounterCount = 21;

    explicit THZ800ErrorCountersPanel(QWidget* Parent = nullptr);
    ~THZ800ErrorCountersPanel() override;

    // The counters in the order the device sends them, each in decimal.
    void ShowCounters(const std::array<uint16_t, CounterCount>& Counters);
    QLineEdit* CounterField(int Index) const;
    QPushButton* RefreshButton() const;

signals:
    void RefreshRequested();

private:
    std::unique_ptr<Ui::THZ800ErrorCountersPanel> ui;
    std::array<QLineEdit*, CounterCount> FFields {};
};
