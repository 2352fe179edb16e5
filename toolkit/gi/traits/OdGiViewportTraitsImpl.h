#pragma once
// The viewport and visual-style traits objects.
//
// OdGiViewportTraitsImpl keeps a viewport's record: the ids of its background,
// render environment, render settings and visual style, a few carried values and
// its tone-operator parameters. Of the sub-entity traits it keeps only the visual
// style; every other sub-entity setter is ignored. Its record makes a parameters
// object of the base kind at construction (OdError 255 while that class is not
// registered). Heap objects made by their class (rxInit); clone and copyFrom
// throw OdError 4.

#include "gi/traits/OdGiBackgroundTraitsData.h"
#include "gi/traits/OdGiDummySubEntityTraits.h"
#include "gi/traits/OdGiToneOperatorParameters.h"
#include "gi/traits/OdGiVisualStyleDataContainer.h"
#include "runtime/OdGiVisualStyleTraits.h"

#include <memory>

class OdGiViewportTraitsData {
public:
    OdGiViewportTraitsData();

    OdDbStub* background = nullptr;
    bool flag = false;
    OdInt32 intValue = 0;
    OdCmEntityColor color = odGiByColorBlack();
    double value1 = 50.0;
    double value2 = 50.0;
    OdDbStub* renderEnvironment = nullptr;
    OdDbStub* renderSettings = nullptr;
    OdDbStub* visualStyle = nullptr;
    // Never null.
    OdGiToneOperatorParametersPtr toneOperatorParameters;
};

class OdGiViewportTraitsImpl : public OdGiDummySubEntityTraits<OdGiViewportTraits> {
    OD_RX_DECLARE_CLASS(OdGiViewportTraitsImpl)
    static void rxInit();
    static void rxUninit();

    OdGiViewportTraitsData& traitsData() { return m_data; }
    const OdGiViewportTraitsData& traitsData() const { return m_data; }

    using OdGiDummySubEntityTraits<OdGiViewportTraits>::color;
    using OdGiDummySubEntityTraits<OdGiViewportTraits>::setColor;

    void setVisualStyle(OdDbStub* visualStyleId) override { m_data.visualStyle = visualStyleId; }
    OdDbStub* visualStyle() const override { return m_data.visualStyle; }

    bool flag() const override { return m_data.flag; }
    void setFlag(bool bFlag) override { m_data.flag = bFlag; }
    OdInt32 intValue() const override { return m_data.intValue; }
    void setIntValue(OdInt32 value) override { m_data.intValue = value; }
    void setColor(const OdCmEntityColor& color) override { m_data.color = color; }
    OdCmEntityColor color() override { return m_data.color; }
    void setValue2(double value) override { m_data.value2 = value; }
    double value2() const override { return m_data.value2; }
    void setValue1(double value) override { m_data.value1 = value; }
    double value1() const override { return m_data.value1; }
    void setBackground(OdDbStub* backgroundId) override { m_data.background = backgroundId; }
    OdDbStub* background() const override { return m_data.background; }
    void setRenderEnvironment(OdDbStub* renderEnvironmentId) override { m_data.renderEnvironment = renderEnvironmentId; }
    OdDbStub* renderEnvironment() const override { return m_data.renderEnvironment; }
    void setRenderSettings(OdDbStub* renderSettingsId) override { m_data.renderSettings = renderSettingsId; }
    OdDbStub* renderSettings() const override { return m_data.renderSettings; }
    // A source of the photographic kind makes the held object photographic and
    // copies every value; any other makes it of the base kind and copies the base
    // values. A new object that cannot be made (its class unregistered) leaves
    // the held one as it was.
    void setToneOperatorParameters(const OdGiToneOperatorParameters& params) override;
    void toneOperatorParameters(OdGiToneOperatorParameters& params) const override;

private:
    OdGiViewportTraitsData m_data;
};

class OdGiVisualStyleTraitsImpl : public OdGiVisualStyleTraits {
    OD_RX_DECLARE_CLASS(OdGiVisualStyleTraitsImpl)
    static void rxInit();
    static void rxUninit();

    void setVisualStyle(OdDbStub* visualStyleId) override { m_visualStyle = visualStyleId; }
    OdDbStub* visualStyle() const override { return m_visualStyle; }
    // The visual style a drawable supplies as a whole (a copy is kept); null until set.
    void setVisualStyleObject(const OdGiVisualStyle& style);
    const OdGiVisualStyle* visualStyleObject() const { return m_pStyle.get(); }

private:
    OdDbStub* m_visualStyle = nullptr;
    std::unique_ptr<OdGiVisualStyleDataContainer> m_pStyle;
};
