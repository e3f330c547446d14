/*
 * Shows two status bytes as a list of 16 flags, with an error code beside it. The constructor
 * fills the list once from a fixed table of texts, and ShowStatus later sets only the bits and the
 * number. An entry's place in the table is its bit number, which is what ties the two together.
 * The panel requests nothing itself: its button only emits RefreshRequested, and whoever answers
 * it calls ShowStatus with the new bytes.
 */
#include "models/hz800/THZ800AdditionalStatusPanel.h"

#include "ui_THZ800AdditionalStatusPanel.h"

namespace {

// Byte 0 bits 0 to 7, then byte 1 bits 0 to 7.
const char* const AdditionalStatusTexts[] = {
    QT_TRANSLATE_NOOP("THZ800AdditionalStatusPanel", "All Factory data wrong (ErrorF0F1Fail)"),
    QT_TRANSLATE_NOOP("THZ800AdditionalStatusPanel", "All User data wrong (ErrorU0U1Fail)"),
    QT_TRANSLATE_NOOP("THZ800AdditionalStatusPanel", "Crc of F0 and F1 is ok but not equal (ErrorF0F1NotEq)"),
    QT_TRANSLATE_NOOP("THZ800AdditionalStatusPanel", "Crc of U0 and U1 is ok but not equal (ErrorU0U1NotEq)"),
    QT_TRANSLATE_NOOP("THZ800AdditionalStatusPanel", "Error data wrong (ErrorEfail)"),
    QT_TRANSLATE_NOOP("THZ800AdditionalStatusPanel", "U0 recovered from F0 (ErrorF0toU0)"),
    QT_TRANSLATE_NOOP("THZ800AdditionalStatusPanel", "U1 recovered from F0 (ErrorF0toU1)"),
    QT_TRANSLATE_NOOP("THZ800AdditionalStatusPanel", "Memory Error"),
    QT_TRANSLATE_NOOP("THZ800AdditionalStatusPanel", "F0 data wrong - crc error (ErrorF0)"),
    QT_TRANSLATE_NOOP("THZ800AdditionalStatusPanel", "F1 data wrong - crc error (ErrorF1)"),
    QT_TRANSLATE_NOOP("THZ800AdditionalStatusPanel", "U0 data wrong - crc error (ErrorU0)"),
    QT_TRANSLATE_NOOP("THZ800AdditionalStatusPanel", "U1 data wrong - crc error (ErrorU1)"),
    QT_TRANSLATE_NOOP("THZ800AdditionalStatusPanel", "F1 recovered from F0 (ErrorF0toF1)"),
    QT_TRANSLATE_NOOP("THZ800AdditionalStatusPanel", "F0 recovered from F1 (ErrorF1toF0)"),
    QT_TRANSLATE_NOOP("THZ800AdditionalStatusPanel", "U1 recovered from U0 (ErrorU0toU1)"),
    QT_TRANSLATE_NOOP("THZ800AdditionalStatusPanel", "U0 recovered from U0 (ErrorU1toU0)"),
};

} // namespace

THZ800AdditionalStatusPanel::THZ800AdditionalStatusPanel(QWidget* Parent)
    : QGroupBox(Parent)
    , ui(std::make_unique<Ui::THZ800AdditionalStatusPanel>())
{
    ui->setupUi(this);
    QStringList texts;
    // The table holds source texts only marked for translation; tr looks them up here. The context
    // named in the table must stay the class name, or the lookup finds no translation.
    for (const char* text : AdditionalStatusTexts)
        texts << tr(text);
    TBitCheckList* list = ui->ATStatusErrorByte01_CheckListBox;
    list->SetColumns(2);
    list->SetEntries(texts);
    // Two columns, byte 0 in the first and byte 1 in the second, every entry whole: the list is as tall as
    // one column's entries (it does not scroll) and never narrower than both columns.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The size hint is taken after the columns and entries are set, because it has to cover the
    // final texts; with the scroll bars off, anything beyond the width could not be reached.
    list->setMinimumWidth(list->sizeHint().width());
    connect(
        ui->AdditionalStatusRefreshButton, &QPushButton::clicked, this, &THZ800AdditionalStatusPanel::RefreshRequested);
}

// Defined here, where the Ui class is complete; the header only declares it, and unique_ptr needs
// the full type to delete it.
THZ800AdditionalStatusPanel::~THZ800AdditionalStatusPanel() = default;

void THZ800AdditionalStatusPanel::ShowStatus(uint8_t Byte0, uint8_t Byte1, uint16_t ErrorCodes)
{
    // Byte 1 moves up by eight bits to follow byte 0. For example, Byte0 0x01 and Byte1 0x80 give
    // 0x8001, which sets entries 0 and 15.
    ui->ATStatusErrorByte01_CheckListBox->SetBits(static_cast<uint32_t>(Byte0) | static_cast<uint32_t>(Byte1) << 8, 16);
    ui->ATStatusErrorByte01_CheckListBox->viewport()->update();
    ui->ErrorCodesValue->setText(QString::number(ErrorCodes));
}

QPushButton* THZ800AdditionalStatusPanel::RefreshButton() const
{
    return ui->AdditionalStatusRefreshButton;
}
