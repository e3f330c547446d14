// The store's file hooks: the user threshold set file and the recording file's extension and Base64 hooks.

#include "echo/EchoXmlBase64.h"
#include "echo/TBaseThresholdCurveDescriptorSettings.h"
#include "echo/TEchoInfoStorageHolder.h"

// Hands the threshold file work to the attached descriptor and the Base64 packing to the shared
// free functions. The store adds the answer 0 when no descriptor is attached and the announcement
// that the threshold maps are due after a load.
int32_t TEchoInfoStorageHolder::SaveToFileOnlyUserThresholdDescriptorSettings(
    const QString& aFileNameWithPath, bool aIfFileExitOwerWrite, bool aDataEncode)
{
    if (!FThresholdCurveDescriptorSettings)
        return 0;
    return FThresholdCurveDescriptorSettings->SaveToFile(
        aFileNameWithPath, TSetTypes { TSetType::tSType_UserSet }, aIfFileExitOwerWrite, aDataEncode);
}

int32_t TEchoInfoStorageHolder::LoadOnlyThresholdDescriptorSettingsValuesFromFile(
    const QString& aFileNameWithPath, bool aCheckCRCAtLoad)
{
    if (!FThresholdCurveDescriptorSettings)
        return 0;
    const int32_t result = FThresholdCurveDescriptorSettings->LoadFromFile(aFileNameWithPath, aCheckCRCAtLoad);
    // The maps were built from the earlier settings, so they are announced as due once records
    // were read; a failed load leaves them alone.
    if (result > 0)
        StartReCalcThresholdMaps();
    return result;
}

bool TEchoInfoStorageHolder::WriteOtherDataToXmlNode(TXmlNode aNode)
{
    return !aNode.IsNull();
}

bool TEchoInfoStorageHolder::ReadOtherDataFromXmlNode(TXmlNode aNode)
{
    return !aNode.IsNull();
}

bool TEchoInfoStorageHolder::EncodeXmlNodeData(TXmlNode aNode)
{
    // The leading :: selects the free function. Without it the name would find this member and
    // call itself without end.
    return ::EncodeXmlNodeData(aNode);
}

bool TEchoInfoStorageHolder::DecodeXmlNodeData(TXmlNode aNode)
{
    return ::DecodeXmlNodeData(aNode);
}
