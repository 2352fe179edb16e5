#include "document/LayerSettingsArray.h"

namespace {

// Writes as a CLayer (it inherits the layer's class) but only the settings.
class CLayerSettingsWriter : public CLayer {
public:
    explicit CLayerSettingsWriter(const CLayer& layer) {
        SetGreyed(layer.IsGreyed());
        SetHidden(layer.IsHidden());
        SetName(layer.GetName());
        SetScaleIndex(layer.GetScaleIndex());
        SetGridStep(layer.GetGridStep());
    }
    void Serialize(CArchive& ar) override { SerializeSettings(ar); }
};

}  // namespace

void WriteLayerSettingsArray(CArchive& ar, const CTypedPtrArray<CObArray, CLayer*>& layers) {
    ar.WriteCount(static_cast<DWORD_PTR>(layers.GetSize()));
    // The writers live until the archive is done with them, so that no two share a map address.
    std::vector<std::unique_ptr<CLayerSettingsWriter>> writers;
    for (INT_PTR i = 0; i < layers.GetSize(); ++i) {
        writers.push_back(std::make_unique<CLayerSettingsWriter>(*layers[i]));
        ar.WriteObject(writers.back().get());
    }
}

std::vector<std::unique_ptr<CLayer>> ReadLayerSettingsArray(CArchive& ar) {
    std::vector<std::unique_ptr<CLayer>> layers;
    for (DWORD_PTR n = ar.ReadCount(); n > 0; --n) {
        UINT schema = 0;
        DWORD objectTag = 0;
        if (ar.ReadClass(RUNTIME_CLASS(CLayer), &schema, &objectTag) == nullptr) {
            // A back-reference: each layer of the array is written once.
            AfxThrowArchiveException(CArchiveException::badIndex);
        }
        auto layer = std::make_unique<CLayer>();
        ar.MapObject(layer.get());
        layer->SerializeSettings(ar);
        layers.push_back(std::move(layer));
    }
    return layers;
}
