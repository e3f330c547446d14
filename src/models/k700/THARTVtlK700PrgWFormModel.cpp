// The newer parameter model of the K700 programming window: the holder loaded from the variant's form
// table, its unit table with the maker's units, the value converter whose maker-specific conversions the
// window answers, and the firmware version of the tables taken from P396.

#include "models/k700/THARTVtlK700PrgWForm.h"

#include "hart/TBaseHARTNetwork.h"
#include "hart/TParameterTransfer.h"
#include "models/k700/rules/K700PrgWindowRules.h"
#include "models/k700/rules/TVtlDefHMSUnitCodeTableOneDevice.h"
#include "params/FormDataResources.h"
#include "params/THARTUnitCodeTableComp.h"
#include "params/THARTValueConverter.h"
#include "params/TParameterHolderV3.h"
#include "params/TParameterItemsPHV3.h"
#include "params/TRealParamItem.h"
#include "platform/LogSink.h"
#include "transport/TComEngine.h"

#include <QCoreApplication>

namespace {

// The parameter whose value is the firmware version the tables' version limits are checked against.
constexpr int32_t K700ModelFirmwareVersionParam = 396;

} // namespace

void THARTVtlK700PrgWForm::CreateParameterModel()
{
    HMSUnitCodeTableOneDev = std::make_unique<TVtlDefHMSUnitCodeTableOneDevice>(nullptr);
    if (LoadVtlK700FormUnitCodeTable(*HMSUnitCodeTableOneDev) <= 0)
        LogWarning(QCoreApplication::translate(
            "THARTVtlK700PrgWForm", "The K700 unit table could not be read; the maker's default units are used."));
    HUnitCodeTableC = std::make_unique<THARTUnitCodeTableComp>(nullptr);
    HUnitCodeTableC->SetManufacturerSpecificUnitCodeTable(HMSUnitCodeTableOneDev.get());
    NHValueConverter = std::make_unique<TVtlHARTValueConverter>(nullptr);
    NHValueConverter->SetUnitCodeTable(HUnitCodeTableC.get());
    NHValueConverter->OnManufacturerSpecificValueConvert
        = [this](TObject*, double aValue, uint16_t aFrom, uint16_t aTo, double& aConverted, bool& aSuccess) {
              MakerSpecificUnitConvert(aValue, aFrom, aTo, aConverted, aSuccess);
          };

    FParameterHolderV3 = std::make_unique<TParameterHolderV3>(nullptr);
    TParameterHolderV3& holder = *FParameterHolderV3;
    const QString windowClass = FVariant == TK700ProgWindowVariant::K700 ? QStringLiteral("THARTVtlK700PrgWForm")
                                                                         : QStringLiteral("THARTVtlKR700PrgWForm");
    InitFormDataResources();
    holder.LoadParametersDataFromResource(FormParametersDataResourceName(windowClass));
    holder.SetDuplicates(TDuplicates::dupIgnore);
    holder.SetUnitCodeTableComp(HUnitCodeTableC.get());
    holder.SetValueConverterComp(NHValueConverter.get());
    holder.SetAutoValueConvertByUnitCodeEnabled(true);
    holder.SetActualUserTypeAccessLevel(TUserTypeAccessLevel::uALev_NUser);
    holder.SetCheckOnUserSecurityLevel(true);
    TParameterHolderCompPHSettings* version = holder.GetActualVersionCPHSettings();
    version->SetParameterNumberID(K700ModelFirmwareVersionParam);
    version->SetParameterDigit(TParamDigitSType::pdst_NotSegmented);
    version->SetInitAtLoad(true);
    version->RebindItem();
    holder.SetCheckOnActualVersion(true);

    // No read of this window has given a row yet: the table's defaults are no values of the device's, and
    // the rows no read ever gives (the window's own selections) stay so.
    TParameterItemsPHV3* items = holder.GetParameters();
    for (int i = 0; i < items->Count(); ++i)
        items->GetItem(i)->SetValueNotRead(true, TParameterTransfer::NotReadText());

    if (TBaseParamItem* item = holder.GetParameters()->GetItemByParamNumberID(K700ModelFirmwareVersionParam))
        item->SetMySpecValueConvertFunction(
            [this](TBaseParamItem* aItem, TBaseParamItem* aDependent, TDependenceValueWhichValueSettings aWhich) {
                return ConvertFirmwareVersionItem(
                    aItem, aDependent, aWhich == TDependenceValueWhichValueSettings::dpVWhichValueSet_RealToReal);
            });
}

bool THARTVtlK700PrgWForm::ConvertFirmwareVersionItem(
    TBaseParamItem* aVersionItem, TBaseParamItem* aDependentItem, bool aRealToReal)
{
    if (!aRealToReal || !aVersionItem || !aDependentItem)
        return false;
    double dependent = 0;
    if (const TRealParamItem* real = aDependentItem->GetMyRealParamItem())
        dependent = real->GetValue();
    else if (!aDependentItem->GetValueAsDouble(dependent))
        return false;
    const std::optional<double> version = K700FirmwareVersionOf(dependent, aDependentItem->GetAttribute() == 17);
    if (!version) {
        // Digits that are no version must not become one: the tables keep the last good version.
        LogWarning(QCoreApplication::translate(
            "THARTVtlK700PrgWForm", "P396: the firmware version cannot be read from %1; the version %2 stays.")
                       .arg(dependent, 0, 'f', 0)
                       .arg(FLastGoodFirmwareVersion));
        return false;
    }
    FLastGoodFirmwareVersion = *version;
    aVersionItem->SetValueAsDouble(*version);
    // Derived from the device's own value: nothing the user changed, and read as far as that value is.
    aVersionItem->SetValueOkSavedWithUnit();
    const TRealParamItem* dependentRow = aDependentItem->GetMyRealParamItem();
    aVersionItem->SetValueNotRead(dependentRow ? dependentRow->GetValueNotRead() : aDependentItem->GetValueNotRead(),
        TParameterTransfer::NotReadText());
    return true;
}

void THARTVtlK700PrgWForm::MakerSpecificUnitConvert(
    double aValue, uint16_t aFromCode, uint16_t aToCode, double& aConverted, bool& aSuccess) const
{
    // A converter of its own on the same unit table: the maker's codes go through litres and gallons.
    TVtlHARTValueConverter converter(nullptr);
    converter.SetUnitCodeTable(HUnitCodeTableC.get());
    const std::optional<double> result = K700MakerUnitConversion(
        aValue, aFromCode, aToCode, [&converter](double aV, uint16_t aFrom, uint16_t aTo, double& aResult) {
            return converter.ConvertValueByUnitCode(aV, aFrom, aTo, aResult);
        });
    aSuccess = result.has_value();
    if (result)
        aConverted = *result;
}

void THARTVtlK700PrgWForm::LogWarning(const QString& Text) const
{
    const TBaseHARTNetwork* network = Network();
    TComEngine* com = network ? network->GetComEngine() : nullptr;
    if (ILogSink* log = com ? com->GetLogForm() : nullptr)
        log->Add_Log(QStringLiteral("WARNING"), Text);
}
