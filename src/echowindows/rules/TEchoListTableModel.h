#pragma once
// Row texts of the echo list: distance and amplitude in their number formats (or the replacement text
// for a value that is not valid), their units, the status, and the selected peak's state image.

#include "echowindows/TShowValueValidSettings.h"
#include "echowindows/rules/TBaseTableListModel.h"

class TEchoListItem;

namespace EchoListColumn {
constexpr int No = TableColumn::No;
constexpr int Status = TableColumn::Status;
constexpr int Distance = 1003;
constexpr int DistanceUnit = 1004;
constexpr int Amplitude = 1005;
constexpr int AmplitudeUnit = 1006;
} // namespace EchoListColumn

// State image number of the selected peak's row.
constexpr int EchoListSelectedPeakStateImage = 1;

class TEchoListTableModel : public TBaseTableListModel {
    Q_OBJECT
public:
    explicit TEchoListTableModel(QObject* Parent = nullptr);

    TEchoListItem* EchoAt(int Row) const;

    // The common format and the own ones used while DifferentFormatSettings is on.
    QString FormatSettings = QStringLiteral("%0.2f");
    QString DistanceFormatSettings = QStringLiteral("%0.2f");
    QString AmplitudeFormatSettings = QStringLiteral("%0.2f");
    bool DifferentFormatSettings = false;
    // The list's not-valid settings (owned by the view; null: the defaults).
    const TEchoListTLVShowValueValidSettings* NotValidSettings = nullptr;

protected:
    QString CellText(int Row, int Tag) const override;
    int RowStateImage(int Row) const override;

private:
    QString ValueText(const TEchoListItem& Echo, bool Distance) const;
};
