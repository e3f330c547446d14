#pragma once
// The "Transmitter additional status" panel of the HZ800's Special page: the 16 memory-state flags of the
// command 48 bytes 0 and 1 in one column, the error code in decimal, and a Refresh button (the window
// decides whether it may send).

#include <QGroupBox>

#include <array>
#include <cstdint>
#include <memory>

namespace Ui {
class THZ800AdditionalStatusPanel;
}
class QPushButton;

class THZ800AdditionalStatusPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit THZ800AdditionalStatusPanel(QWidget* Parent = nullptr);
    ~THZ800AdditionalStatusPanel() override;

    // Items 0 to 7 from byte 0, 8 to 15 from byte 1 (bit 0 first); the error code in decimal.
    void ShowStatus(uint8_t Byte0, uint8_t Byte1, uint16_t ErrorCodes);
    QPushButton* RefreshButton() const;

signals:
    void RefreshRequested();

private:
    std::unique_ptr<Ui::THZ800AdditionalStatusPanel> ui;
};
