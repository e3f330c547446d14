#pragma once
// The owner-drawn, editable report list that every model-bound list of the echo windows derives from.
// It paints its rows itself with five colour sets, keeps an edit-mode popup menu whose items (found by
// tag) call the subclass's edit operations, can show a check box in one column, and switches between a
// normal mode (normal popup menu, single selection) and an edit mode (edit-mode menu, the remembered
// multi-select setting, double click and Delete key active). It knows no model: rows come from the item
// model the view shows (an own list of rows unless a subclass sets its model) and every data operation
// is a virtual operation of the subclass.

#include "echowindows/ListViewDrawRules.h"
#include "echowindows/TBaseStyleColorSettings.h"
#include "echowindows/rules/TEditModeOnAccessSettings.h"

#include <QElapsedTimer>
#include <QKeySequence>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QTreeView>

#include <functional>
#include <memory>
#include <vector>

class QAction;

class QStandardItemModel;

class TMyCustomListViewV2 : public QTreeView, public IStyleColorSettingsOwner {
    Q_OBJECT

public:
    explicit TMyCustomListViewV2(QWidget* Parent = nullptr);
    ~TMyCustomListViewV2() override;

    TStyleEnabledDisabledColorSettings* GetStyleEnabled() const { return FEnabledStyle.get(); }
    TStyleEnabledDisabledColorSettings* GetStyleDisabled() const { return FDisabledStyle.get(); }
    TStyleGeneralColorSettings* GetStyleSelected() const { return FSelectedStyle.get(); }
    TStyleGeneralColorSettings* GetStyleFocused() const { return FFocusedStyle.get(); }
    TStyleGeneralColorSettings* GetStyleNotFocused() const { return FNotFocusedStyle.get(); }

    bool GetOriginalSelectMode() const { return FOrigSelectFocusMode; }
    void SetOriginalSelectMode(bool Value);
    bool GetEditModeOn() const { return FEditModeOn; }
    void SetEditModeOn(bool Value);
    QMenu* GetEditModePopupMenu() const { return FEditModeOnPopupMenu; }
    void SetEditModePopupMenu(QMenu* Value);
    // The normal popup menu, used outside edit mode.
    QMenu* GetPopupMenu() const { return FOrigPopupMenu; }
    void SetPopupMenu(QMenu* Value);
    // The menu a right click opens now: the edit-mode menu in edit mode, the normal one otherwise.
    QMenu* ControlPopupMenu() const;
    bool GetDbClickEditItemEnabled() const { return FDbClickEditItemOn; }
    void SetDbClickEditItemEnabled(bool Value) { FDbClickEditItemOn = Value; }

    // Multi-select of the control. Outside edit mode the list keeps single selection and a new value
    // waits for edit mode.
    bool GetMultiSelect() const;
    void SetMultiSelect(bool Value);
    bool GetCheckBoxes() const { return FCheckBoxes; }
    void SetCheckBoxes(bool Value);
    int GetCheckBoxPoz() const { return FCheckBoxPoz; }
    void SetCheckBoxPoz(int Value);
    // Hide the selection while the list has no focus (otherwise it is greyed by StyleNotFocused).
    bool GetHideSelection() const { return FHideSelection; }
    void SetHideSelection(bool Value);
    bool GetRowSelect() const;
    void SetRowSelect(bool Value);
    // Lines between the rows and the columns.
    bool GetGridLines() const { return FGridLines; }
    void SetGridLines(bool Value);

    // Rows of the list's own model (a subclass with its own model fills that instead).
    int AddItem(const QString& Caption, const QStringList& SubItems = {});
    int ItemCount() const;
    // Column 0 shows the row's caption, column i its sub-item i - 1 (empty when it has fewer).
    QString CellText(int Row, int Column) const;
    virtual bool IsItemChecked(int Row) const;
    virtual void SetItemChecked(int Row, bool Value);
    bool IsItemSelected(int Row) const;
    void SetItemSelected(int Row, bool Value);
    QList<int> SelectedRows() const;

    void SelectAll();
    void DeSelectAll();
    void SelectInvert();
    virtual void CheckedAll();
    virtual void UnCheckedAll();
    virtual void InvertChecked();
    // For hosts that offer their own buttons.
    void StartEditItem() { DoEditItem(); }
    void StartAddNewItem() { DoAddNewItem(); }
    void StartInsertNewItem() { DoInsertNewItem(); }

    // Columns carry fixed tags and are always found by tag, never by position. Returns the new logical
    // column, or -1 when a column with the tag existed (then it is only moved to Index unless Index is -1).
    int AddColumn(int Tag, const QString& Caption, int Width, int MinWidth, bool AutoSize, int Index = -1);
    int FindColumnByTag(int Tag) const;
    // Removes the column with that tag (and its model column); false when there is none.
    bool DeleteColumnByTag(int Tag);
    int ColumnTag(int Column) const;
    void SetColumnAlignment(int Column, Qt::Alignment Value);

    // With fitting on, every column is as wide as its widest cell or caption, again whenever the rows
    // change, and the list asks for the width of all its columns (ColumnsFitted tells the host).
    bool GetFitColumnsToContents() const { return FFitColumnsToContents; }
    void SetFitColumnsToContents(bool Value);
    // With fitted columns the width hint is every column's fitted width (true at creation), or, when this is
    // off, every column's created or header width: a hint that does not move with the values, for a list
    // whose neighbours must not shift under the cursor at every read.
    bool GetWidthHintFollowsColumns() const { return FWidthHintFollowsColumns; }
    void SetWidthHintFollowsColumns(bool Value);
    void FitColumnsToContents();
    // The room the column's widest text needs (cell margins, check box and row picture included).
    int ColumnContentWidth(int Column) const;
    QSize sizeHint() const override;
    // With fitted columns, never narrower than the width hint (every column read whole) while the minimum
    // follows the columns (true at creation); otherwise as narrow as a scrolling list can be.
    QSize minimumSizeHint() const override;
    bool GetMinimumFollowsColumns() const { return FMinimumFollowsColumns; }
    void SetMinimumFollowsColumns(bool Value);
    void reset() override;

    QAction* FindEditModeMenuItem(int Tag) const;
    void SetEditModeMenuItemVisible(int Tag, bool Value);
    void SetEditModeMenuItemEnabled(int Tag, bool Value);
    bool IsEditModeMenuItemEnabled(int Tag) const;
    static int EditModeMenuItemTag(const QAction* Item);

Q_SIGNALS:
    void ColumnsFitted();

protected:
    void dataChanged(const QModelIndex& TopLeft, const QModelIndex& BottomRight, const QList<int>& Roles) override;
    void StyleColorSettingsChanged(TBaseStyleColorSettings* Settings, TBaseStyleChangedFlag Which) override;
    void StyleTextStyleChanged(TBaseStyleColorSettings* Settings) override;
    // Adds the tagged items the edit-mode menu lacks. A subclass that adds items of its own overrides
    // this and calls it again at the end of its constructor, when its override can run.
    virtual void CreateEditModePopupMenuItems();
    virtual void EditModeMenuItemClick(QAction* Item);
    // Enabled states of the menu items; runs each time the edit-mode menu opens and before a shortcut.
    virtual void UpdateEditModePopupMenuItems();
    virtual void ItemCheckedChanged(int Row) { Q_UNUSED(Row); }
    virtual void DoEditItem() = 0;
    virtual void DoAddNewItem() = 0;
    virtual void DoInsertNewItem() = 0;
    virtual void DoDelItems() = 0;
    virtual void DoDelItemsContents() = 0;
    virtual void DoDelEmptyItems() = 0;
    virtual void DoRenumbering() = 0;
    virtual void DoLoadFromFile() = 0;
    virtual void DoSaveToFile() = 0;
    // Runs for every cell just before its text is drawn, with the painter set to the cell's colours; the
    // text is drawn with the painter's font and pen as the hook leaves them.
    virtual void DrawCellHook(
        QPainter* Painter, int Row, const QRect& BarRect, const QRect& CellRect, int Column) const;
    // Room the hook keeps at the left of the cell (a state image), in pixels; the text starts after it.
    virtual int CellTextIndent(int Row, int Column) const
    {
        Q_UNUSED(Row);
        Q_UNUSED(Column);
        return 0;
    }
    // Type-ahead keys of model-bound lists; a list without keys keeps the view's own search.
    // The picture drawn at the left of column 0 (after its check box); none in the base.
    virtual QPixmap RowImage(int Row) const;
    virtual bool HasItemSearchKeys() const { return false; }
    virtual QString ItemSearchKey(int Row) const;

    QAction* AddEditModeMenuItem(
        int Tag, const QString& Caption, bool Enabled, bool Visible, const QKeySequence& ShortCut = {});
    QAction* AddEditModeSubMenuItem(
        int Tag, int ParentTag, const QString& Caption, bool Enabled, bool Visible, const QKeySequence& ShortCut = {});
    QAction* AddEditModeMenuSeparator(int Tag, bool Enabled, bool Visible);
    void DisableEditModeMenuItems();
    // Shows each menu item of the access set and hides the others; answers whether moving is allowed.
    bool ApplyEditModeAccess(TEditModeOnAccessSettings Settings);
    TEditModeFileModes& FileModes() { return FFileModes; }

    void drawRow(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
    // Paints one row: background, selection bar, focus frame, and per cell the hook, text, image and box.
    virtual void DrawItem(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const;
    // Draws Text on one line, vertically centred in TextRect, shortened with dots when it does not fit.
    void DrawCellText(QPainter* Painter, const QRect& TextRect, const QString& Text, Qt::Alignment Align) const;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void keyboardSearch(const QString& Search) override;

private:
    struct TListColumn {
        int Tag = 0;
        int MinWidth = 0;
        // The width the column was created with: with its header, what the list's width hint counts.
        int Width = 0;
        Qt::Alignment Alignment = Qt::AlignLeft;
    };

    void ApplyEditMode();
    void CreateOwnEditModeMenu();
    void EditModeMenuItemTriggered();
    void ForeignEditModeMenuDestroyed();
    void ApplyBackgroundColour();
    void ApplyMultiSelect(bool Value);
    TListStyleSet StyleSet() const;
    QColor ResolveColour(TColor Value) const;
    QSize CheckBoxSize() const;
    QRect CellRect(int Column, const QRect& RowRect) const;
    bool RunEditModeShortCut(const QKeySequence& Key);
    QAction* AddEditModeMenuAction(
        QMenu* Menu, int Tag, const QString& Caption, bool Enabled, bool Visible, const QKeySequence& ShortCut);

    std::unique_ptr<TStyleEnabledDisabledColorSettings> FEnabledStyle;
    std::unique_ptr<TStyleEnabledDisabledColorSettings> FDisabledStyle;
    std::unique_ptr<TStyleGeneralColorSettings> FSelectedStyle;
    std::unique_ptr<TStyleGeneralColorSettings> FFocusedStyle;
    std::unique_ptr<TStyleGeneralColorSettings> FNotFocusedStyle;
    bool FOrigSelectFocusMode = false;
    bool FEditModeOn = false;
    TEditModeFileModes FFileModes;
    // The list's own edit-mode menu while it uses one (a foreign menu belongs to its host).
    std::unique_ptr<QMenu> FOwnEditModeMenu;
    QPointer<QMenu> FEditModeOnPopupMenu;
    QPointer<QMenu> FOrigPopupMenu;
    bool FMyMultiSelectOn = true;
    bool FDbClickEditItemOn = true;
    int FCheckBoxPoz = 0;
    bool FCheckBoxes = false;
    bool FHideSelection = true;
    bool FGridLines = false;
    bool FFitColumnsToContents = false;
    bool FWidthHintFollowsColumns = true;
    bool FMinimumFollowsColumns = true;
    // Whether the edit mode was last applied as on, so that re-applying "off" keeps the remembered
    // multi-select setting instead of overwriting it with the forced single selection.
    bool FEditModeApplied = true;
    QMetaObject::Connection FPopupConnection;
    QMetaObject::Connection FForeignMenuConnection;
    QStandardItemModel* FItems;
    std::vector<TListColumn> FColumns;
    QString FTypedText;
    QElapsedTimer FTypedTimer;
};
