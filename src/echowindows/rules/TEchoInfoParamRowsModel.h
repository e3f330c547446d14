#pragma once
// The rows of the echo information parameter list: one row per parameter of a TEchoMapInfoParameters
// holder that takes part (its UsedOn: a parameter the device does not have, or one its engine leaves out of
// the recording, has no row) ("Pnn - name", value, unit; a row without a value shows the replacement text
// and no unit) with the row's state image, judged by the user
// security level the holder carries. A value the device was sent and did not keep shows changed, and its
// row's tooltip says what became of it (the parameter's status). The model binds to the holder's parameter
// list through an event link it owns, forgets a holder that is freed, and answers the rights the list
// view's editing needs.

#include <QAbstractTableModel>
#include <QList>
#include <QString>

#include <memory>

class TEchoMapInfoParameters;
class TEchoMapInfoParamItem;
class TEchoMapInfoParamItems;
class TEchoMapInfoParamItemsEventLink;

class TEchoInfoParamRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The state image index of a row (see the ImageIndex fields).
    static constexpr int ImageIndexRole = Qt::UserRole + 1;
    enum : int { NameColumn = 0, ValueColumn = 1, UnitColumn = 2, ColumnCount = 3 };

    explicit TEchoInfoParamRowsModel(QObject* Parent = nullptr);
    ~TEchoInfoParamRowsModel() override;

    TEchoMapInfoParameters* Holder() const { return FHolder; }
    // The parameter list of the holder, or none.
    TEchoMapInfoParamItems* Items() const { return FItems; }
    void SetHolder(TEchoMapInfoParameters* Value);
    TEchoMapInfoParamItem* ItemAt(int Row) const;
    // The row of a parameter; -1 when it is not listed.
    int RowOf(const TEchoMapInfoParamItem* Item) const;

    bool CheckUserSecurityLevel() const { return FCheckUserSecurityLevel; }
    void SetCheckUserSecurityLevel(bool Value);
    // The check is in force: asked for, with a holder that checks the user level.
    bool SecurityCheckInForce() const;
    bool IsRowReadable(int Row) const;
    // Editing needs the check asked for and in force and the parameter writable; without the check asked
    // for every row may be edited.
    bool IsRowEditable(int Row) const;
    // Whether deleting may take the row's parameter: with the check in force only writable ones.
    bool IsRowDeletable(int Row) const;

    int DecimalNum() const { return FDecimalNum; }
    // False (nothing changed) above 9.
    bool SetDecimalNum(int Value);
    void SetNotValidDisplay(bool ShowNotValidValue, const QString& ReplacementText);
    int ImageIndexItemValueChanged = 4;
    int ImageIndexItemOk = 1;
    int ImageIndexItemValueWrong = 2;
    int ImageIndexOf(const TEchoMapInfoParamItem* Item) const;

    int rowCount(const QModelIndex& Parent = {}) const override;
    int columnCount(const QModelIndex& Parent = {}) const override;
    QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role = Qt::DisplayRole) const override;
    bool setHeaderData(int Section, Qt::Orientation Orientation, const QVariant& Value, int Role) override;
    bool insertColumns(int, int, const QModelIndex& = {}) override { return true; }
    // Check marks of the rows are the parameters' Checked flags.
    bool setData(const QModelIndex& Index, const QVariant& Value, int Role) override;
    Qt::ItemFlags flags(const QModelIndex& Index) const override;

signals:
    // The list's rows were rebuilt (a new holder or a changed list): Row is the row to select, or -1.
    void RowsRebuilt(int Row);
    void EnabledStateChanged(bool Enabled);
    // A parameter asks to be shown selected (or not).
    void ItemSelected(int Row, bool Selected);

private:
    class THolderWatcher;
    void Bind(TEchoMapInfoParameters* Value);
    void Unbind();
    void ListChanged();
    void RowsChanged();
    // The list positions of the parameters that take part, in list order.
    QList<int> ListedPositions() const;
    // Whether the row shows the parameter's value (else the replacement text, and no unit).
    bool ShowsValue(const TEchoMapInfoParamItem* Item) const;
    QString CellText(const TEchoMapInfoParamItem* Item, int Column) const;

    TEchoMapInfoParameters* FHolder = nullptr;
    TEchoMapInfoParamItems* FItems = nullptr;
    // The rows: list positions of the parameters shown (ListedPositions as of the last rebuild).
    QList<int> FRows;
    std::unique_ptr<TEchoMapInfoParamItemsEventLink> FLink;
    std::unique_ptr<THolderWatcher> FWatcher;
    bool FCheckUserSecurityLevel = true;
    int FDecimalNum = 3;
    bool FShowNotValidValue = false;
    QString FNotValidText = QStringLiteral("-");
    QString FHeaders[ColumnCount];
};
