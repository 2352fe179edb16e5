// The base vectorizer's traits resolution: by block, by layer, and the
// classification of materials.

#include "gi/context/OdGiContext.h"
#include "gi/vectorizer/OdGiBaseVectorizer.h"
#include "runtime/OdGiDrawable.h"

namespace {

constexpr OdUInt8 kColorByLayer = OdCmEntityColor::kByLayer;
constexpr OdUInt8 kColorByBlock = OdCmEntityColor::kByBlock;
constexpr OdUInt8 kColorByIndex = OdCmEntityColor::kByIndex;
// Used for a by-block colour when there is no container: the by-index method with index 7.
constexpr OdUInt32 kIndexSevenColor = 0xC3000007;
constexpr OdInt32 kLineWeightByLayer = -1;
constexpr OdInt32 kLineWeightByBlock = -2;
constexpr OdInt32 kLineWeightDefault = -3;
constexpr OdInt32 kPlotStyleByLayer = 0;
constexpr OdInt32 kPlotStyleByBlock = 1;
constexpr OdInt32 kPlotStyleByName = 2;
constexpr OdUInt32 kOpaqueTransparency = 0x020000FF;

// The method byte of a transparency: 0 by layer, 1 by block, 2 a value.
OdUInt32 vectorizerTransparencyMethod(OdUInt32 transparency)
{
    return transparency >> 24;
}

// A colour can name by block or by layer in two ways, through its method or through a reserved
// index under the by-index method: index 0 equals by block, index 256 by layer.
bool vectorizerColorIs(const OdCmEntityColor& color, OdUInt8 method, OdUInt16 index)
{
    return color.colorMethod() == method || (color.colorMethod() == kColorByIndex && color.colorIndex() == index);
}

} // namespace

bool OdGiBaseVectorizer::isLayerVisible(OdDbStub*) const
{
    return true;
}

// Fills m_layerTraitsTaker by drawing the layer into it, and returns the opened layer's id. If the
// layer cannot be opened the result is null and the taker keeps its reset values, which then serve
// as the layer's traits.
OdDbStub* OdGiBaseVectorizer::loadLayerTraits(OdDbStub* layerId)
{
    OdGiDrawablePtr pLayer = giContext()->openDrawable(layerId);
    // A layer that sets nothing must not inherit what the previous one set.
    m_layerTraitsTaker.resetTraits();
    if (pLayer.isNull())
        return nullptr;
    m_layerTraitsTaker.setOwner(this);
    m_layerTraitsTaker.flags = pLayer->applyTraits(&m_layerTraitsTaker);
    if (!pLayer->drawWorld(&m_layerTraitsTaker.worldDraw()))
        pLayer->drawViewport(&m_layerTraitsTaker.viewportDraw());
    return pLayer->id();
}

void OdGiBaseVectorizer::updateLayerTraits(OdGiSubEntityTraitsData& traits)
{
    // Only the last layer is remembered, so the order 1, 1, 2, 2, 1 loads three times.
    if (traits.layer != m_layerTraitsId) {
        m_layerTraitsId = traits.layer;
        m_layerKey = loadLayerTraits(traits.layer);
    }
    const OdUInt32 layerFlags = layerTraitsData().flags;
    const bool plotting = giContext()->isPlotGeneration();
    const bool hiddenSecond = (layerFlags & OdGiLayerTraitsData::kHidden) != 0 ||
                              ((layerFlags & OdGiLayerTraitsData::kPlottable) == 0 && plotting);
    const bool hidden = (layerFlags & OdGiLayerTraitsData::kHiddenAlways) != 0;
    // Assigned, not merged: earlier flags are dropped, so after a switch to the block's layer only
    // that layer's hiding counts.
    traits.flags = OdUInt16((hiddenSecond ? OdGiSubEntityTraitsData::kHiddenSecond : 0) |
                            (hidden ? OdGiSubEntityTraitsData::kHidden : 0));
}

void OdGiBaseVectorizer::updateMaterialFlags(OdDbStub* materialId)
{
    if (materialId == m_materialId)
        return;
    m_materialId = materialId;
    if (!materialId) {
        m_materialFlags = 0;
        return;
    }
    OdGiContext& context = *giContext();
    // With both special materials known and in this material's database, comparing ids is enough
    // and nothing is opened.
    if (m_byLayerMaterialId && m_byBlockMaterialId) {
        OdDbDatabase* pDatabase = context.databaseOfId(materialId);
        if (context.databaseOfId(m_byLayerMaterialId) == pDatabase &&
            context.databaseOfId(m_byBlockMaterialId) == pDatabase) {
            m_materialFlags = materialId == m_byBlockMaterialId   ? OdUInt32(kByBlockMaterial)
                              : materialId == m_byLayerMaterialId ? OdUInt32(kByLayerMaterial)
                                                                  : 0;
            return;
        }
    }
    if (materialId == m_byBlockMaterialId) {
        m_materialFlags = kByBlockMaterial;
        return;
    }
    if (materialId == m_byLayerMaterialId) {
        m_materialFlags = kByLayerMaterial;
        return;
    }
    OdGiDrawablePtr pMaterial = context.openDrawable(materialId);
    m_materialFlags = pMaterial.isNull() ? 0 : pMaterial->applyTraits(nullptr);
    // The first material found of each kind is kept, which makes the comparison of ids above
    // possible for later calls.
    if (!m_byLayerMaterialId && (m_materialFlags & kByLayerMaterial))
        m_byLayerMaterialId = materialId;
    if (!m_byBlockMaterialId && (m_materialFlags & kByBlockMaterial))
        m_byBlockMaterialId = materialId;
}

// Turns by-block and by-layer values into actual ones, in place. By block goes first, since the
// container may hand down a by-layer value: a lineweight of -2 that becomes the block's -1 is then
// taken from the layer. With a null pByBlock, fixed fallbacks stand in for colour, lineweight,
// plot style and transparency, while a by-block material is kept.
void OdGiBaseVectorizer::affectTraits(const OdGiSubEntityTraitsData* pByBlock, OdGiSubEntityTraitsData& traits)
{
    updateLayerTraits(traits);
    updateMaterialFlags(traits.material);
    // After the switch the cached layer is the block's, so the by-layer values below come from it.
    if (pByBlock && (layerTraitsData().flags & OdGiLayerTraitsData::kByBlockLayer)) {
        traits.layer = pByBlock->layer;
        updateLayerTraits(traits);
    }

    // By block.
    if (vectorizerColorIs(traits.color, kColorByBlock, 0)) {
        if (pByBlock)
            traits.color = pByBlock->color;
        else
            traits.color.setColor(kIndexSevenColor);
    }
    if (traits.lineWeight == kLineWeightByBlock)
        traits.lineWeight = pByBlock ? pByBlock->lineWeight : kLineWeightDefault;
    if (traits.plotStyleNameType == kPlotStyleByBlock) {
        traits.plotStyleNameType = pByBlock ? pByBlock->plotStyleNameType : kPlotStyleByName;
        traits.plotStyleNameId = pByBlock ? pByBlock->plotStyleNameId : nullptr;
    }
    if ((m_materialFlags & kByBlockMaterial) && pByBlock) {
        traits.material = pByBlock->material;
        // Classified again, because the block's material may be the by-layer one, which the
        // by-layer steps must recognise.
        updateMaterialFlags(traits.material);
    }
    if (vectorizerTransparencyMethod(traits.transparency) == 1)
        traits.transparency = pByBlock ? pByBlock->transparency : kOpaqueTransparency;

    // By layer; with kForceByLayer the layer wins whatever the drawable set.
    const OdGiLayerTraitsData& layer = layerTraitsData();
    const bool forced = (m_vectorizeFlags & kForceByLayer) != 0;
    if (forced || vectorizerColorIs(traits.color, kColorByLayer, 256))
        traits.color = layer.color;
    // A layer that is itself by layer has nowhere further to look: -1 becomes -3, and the next
    // step turns -3 into the context's default.
    if (forced || traits.lineWeight == kLineWeightByLayer)
        traits.lineWeight = layer.lineWeight == kLineWeightByLayer ? kLineWeightDefault : layer.lineWeight;
    if (traits.lineWeight == kLineWeightDefault)
        traits.lineWeight = OdInt32(giContext()->defaultLineWeight());
    if (forced || traits.plotStyleNameType == kPlotStyleByLayer) {
        traits.plotStyleNameType = OdInt32(layer.plotStyleNameType);
        traits.plotStyleNameId = layer.plotStyleNameId;
    }
    if (!(traits.flags & OdGiSubEntityTraitsData::kHiddenSecond) && !isLayerVisible(m_layerKey))
        traits.flags |= OdGiSubEntityTraitsData::kHiddenSecond;
    // Unlike colour or lineweight, the material is not overridden by forced; only a by-layer
    // material is replaced.
    if (m_materialFlags & kByLayerMaterial)
        traits.material = layer.material;
    if (forced || vectorizerTransparencyMethod(traits.transparency) == 0)
        traits.transparency = layer.transparency;
}
