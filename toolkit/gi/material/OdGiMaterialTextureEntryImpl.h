/*
 * Keeps one texture data object for a material, with the size and sample scale its callers set.
 * The load methods differ in where the pixels come from, and finishLoad turns the outcome into
 * their bool answer. An entry can hold data that is not loaded, so a non-null textureData is no
 * proof of success; isTextureLoaded is the test.
 */
#pragma once
// The implementation of OdGiMaterialTextureEntry (see there for the contract).

#include "gi/material/OdGiMaterialTextureEntry.h"

class OdGiMaterialTextureEntryImpl : public OdGiMaterialTextureEntry {
public:
    OdGiMaterialTextureDataPtr textureData() const override { return m_pData; }
    bool isTextureLoaded() const override;
    OdUInt32 width() const override { return m_width; }
    void setWidth(OdUInt32 width) override { m_width = width; }
    OdUInt32 height() const override { return m_height; }
    void setHeight(OdUInt32 height) override { m_height = height; }
    void setSize(OdUInt32 width, OdUInt32 height) override;
    double sampleScale() const override { return m_sampleScale; }
    void setSampleScale(double scale) override { m_sampleScale = scale; }
    bool loadDitherPattern(OdGiTextureDeviceInfo deviceInfo, const OdRxClass* pDataClass, OdGiContext* pContext,
                           double level) override;
    bool loadFileTexture(OdGiTextureDeviceInfo deviceInfo, const OdRxClass* pDataClass, OdGiContext* pContext,
                         const OdString& fileName, OdGiMaterialTextureManager* pManager) override;
    bool loadTexture(OdGiTextureDeviceInfo deviceInfo, const OdRxClass* pDataClass, OdGiContext* pContext,
                     OdGiTextureSourcePtr pTexture, OdGiMaterialTextureManager* pManager) override;
    bool loadMapTexture(OdGiTextureDeviceInfo deviceInfo, const OdRxClass* pDataClass, OdGiContext* pContext,
                        const OdGiMaterialMapRecord& map, OdGiMaterialTextureManager* pManager) override;
    void setTextureData(OdGiMaterialTextureDataPtr pData) override;

    // The pattern number of a dither level (see loadDitherPattern).
    static int ditherPatternNumber(double level);

private:
    // Stores the data and answers isTextureLoaded.
    bool finishLoad(const OdGiMaterialTextureDataPtr& pData);
    bool loadProcedural(const OdGiTextureDeviceInfo& deviceInfo, const OdRxClass* pDataClass, OdGiContext* pContext,
                        const OdGiTextureSourcePtr& pTexture, OdGiMaterialTextureManager* pManager);
    // Gets neither context nor manager, so linking the result is left to its caller.
    bool generateProcedural(const OdGiTextureDeviceInfo& deviceInfo, const OdRxClass* pDataClass,
                            const OdGiTextureSourcePtr& pTexture);

    // Null until data is first stored, and null again after a load whose data class makes nothing.
    OdGiMaterialTextureDataPtr m_pData;
    // The pixel size for generated textures, so set it before the load. Dither patterns are 8 by 8
    // regardless, and files keep their image's size.
    OdUInt32 m_width = 256;
    OdUInt32 m_height = 256;
    double m_sampleScale = 1.0;
};
