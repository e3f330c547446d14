#include "controls/FieldLabels.h"
#include "controls/TMnemonicKeeper.h"
#include "controls/TPanelLabel.h"

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

QLabel* NewLabel(const char* Text, QWidget* Parent)
{
    auto* label = new QLabel(QString::fromLatin1(Text), Parent);
    label->setObjectName(QString::fromLatin1(Text));
    return label;
}

template <class Input> Input* NewInput(const char* Name, QWidget* Parent)
{
    auto* input = new Input(Parent);
    input->setObjectName(QString::fromLatin1(Name));
    return input;
}

} // namespace

// The label before an input in a form row, a grid row or a horizontal row becomes its buddy; an input
// that already has a name, a label in no row and an input's inner edit are left alone.
TEST(FieldLabels, TheLabelBeforeAnInputInItsRowBecomesItsBuddy)
{
    QDialog window;
    auto* form = new QFormLayout;
    QLabel* tag = NewLabel("Tag:", &window);
    auto* tagEdit = NewInput<QLineEdit>("TagEdit", &window);
    form->addRow(tag, tagEdit);
    QLabel* unit = NewLabel("Unit:", &window);
    auto* unitRow = new QHBoxLayout;
    auto* unitCombo = NewInput<QComboBox>("UnitCombo", &window);
    unitCombo->setEditable(true);
    unitRow->addWidget(unitCombo);
    form->addRow(unit, unitRow);
    auto* grid = new QGridLayout;
    QLabel* year = NewLabel("Year:", &window);
    auto* yearSpin = NewInput<QSpinBox>("YearSpin", &window);
    QLabel* named = NewLabel("Named:", &window);
    auto* namedSpin = NewInput<QSpinBox>("NamedSpin", &window);
    namedSpin->setAccessibleName(QStringLiteral("Month"));
    grid->addWidget(year, 0, 0);
    grid->addWidget(yearSpin, 0, 1);
    grid->addWidget(named, 0, 2);
    grid->addWidget(namedSpin, 0, 3);
    auto* row = new QHBoxLayout;
    QLabel* note = NewLabel("Note", &window);
    row->addWidget(note);
    row->addWidget(new QPushButton(QStringLiteral("Go"), &window));
    auto* lonely = NewInput<QLineEdit>("LonelyEdit", &window);
    auto* group = new QGroupBox(QStringLiteral("&Operating mode:"), &window);
    auto* mode = NewInput<QComboBox>("ModeCombo", group);
    (new QVBoxLayout(group))->addWidget(mode);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(group);
    layout->addLayout(form);
    layout->addLayout(grid);
    layout->addLayout(row);
    layout->addWidget(lonely);

    EXPECT_EQ(InputsWithoutName(&window), (QList<QWidget*> { tagEdit, unitCombo, yearSpin, lonely, mode }));
    LinkFieldLabels(&window);
    EXPECT_EQ(tag->buddy(), tagEdit);
    EXPECT_EQ(unit->buddy(), unitCombo) << "the first input of a field row";
    EXPECT_EQ(year->buddy(), yearSpin);
    EXPECT_EQ(named->buddy(), nullptr) << "the spin box has its own name";
    EXPECT_EQ(note->buddy(), nullptr) << "a button is no field";
    EXPECT_EQ(mode->accessibleName(), QStringLiteral("Operating mode")) << "the one input of a titled group";
    EXPECT_EQ(InputsWithoutName(&window), QList<QWidget*> { lonely })
        << "inner edits of spin and combo boxes are parts";
}

// Field labels get mnemonics beside the buttons of their window, none taken twice.
TEST(FieldLabels, LabelsAndButtonsOfAWindowShareItsMnemonics)
{
    QDialog window;
    auto* form = new QFormLayout(&window);
    QLabel* tag = NewLabel("Tag:", &window);
    QLabel* text = NewLabel("Text:", &window);
    form->addRow(tag, NewInput<QLineEdit>("TagEdit", &window));
    form->addRow(text, NewInput<QLineEdit>("TextEdit", &window));
    auto* ok = new QPushButton(QStringLiteral("Take"), &window);
    form->addRow(ok);
    ApplyMnemonics(&window);
    const QString marked[] = { ok->text(), tag->text(), text->text() };
    QSet<QChar> letters;
    for (const QString& caption : marked) {
        const qsizetype at = caption.indexOf(QLatin1Char('&'));
        ASSERT_GE(at, 0) << caption.toStdString();
        letters.insert(caption.at(at + 1).toLower());
    }
    EXPECT_EQ(letters.size(), 3);
    EXPECT_EQ(QString(tag->text()).remove(QLatin1Char('&')), QStringLiteral("Tag:"));
}

// A panel is sized to its longest text in its own font; a text too long for the space it is given shows
// cut with its whole text as the tooltip.
TEST(PanelLabel, FitsItsLongestTextAndElidesOnlyWhenShort)
{
    QWidget window;
    auto* panel = new TPanelLabel(&window);
    panel->setFrameShape(QFrame::StyledPanel);
    const QString longest = QStringLiteral("Polling Max Timer Active! - Remaining time: 719:59:59");
    FitPanelWidth(panel, { QStringLiteral("short"), longest });
    EXPECT_GE(panel->minimumWidth() - panel->frameWidth() * 2, panel->fontMetrics().horizontalAdvance(longest));
    panel->setText(longest);
    panel->resize(panel->minimumWidth(), 20);
    EXPECT_FALSE(panel->IsElided());
    const int half = panel->minimumWidth() / 2;
    panel->setMinimumWidth(0); // a window too narrow leaves the panel less than its width
    panel->resize(half, 20);
    EXPECT_TRUE(panel->IsElided());
    EXPECT_EQ(panel->text(), longest) << "the text itself stays whole";
}
