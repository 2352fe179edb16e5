#pragma once
// OdDbPlotSettings: how a layout is plotted: paper, margins, scale, area,
// rotation, style sheet and shaded plotting. Paper lengths are millimetres.
// Getters begin with the read guard, setters with the write guard.

#include "db/core/OdDbObject.h"
#include "ge/OdGePoint2d.h"

class OdDbPlotSettingsImpl : public OdDbObjectImpl {
public:
    // Bits of m_plotLayoutFlags.
    enum LayoutFlags : OdUInt16 {
        kShowPlotStyles = 0x2,
        kPlotCentered = 0x4,
        kPlotHidden = 0x8,
        kUseStandardScale = 0x10,
        kPlotPlotStyles = 0x20,
        kScaleLineweights = 0x40,
        kPrintLineweights = 0x80,
        kDrawViewportsFirst = 0x200,
        kModelType = 0x400
    };

    OdGePoint2d m_paperImageOrigin;
    double m_stdScaleFactor = 1.0;
    OdInt16 m_stdScaleType = 0;  // 0: scale to fit
    OdString m_currentStyleSheet;
    OdInt16 m_plotType = 0;
    OdInt16 m_plotRotation = 0;   // quarter turns
    OdInt16 m_plotPaperUnits = 0; // 0 inches, else millimetres
    double m_customScaleDenominator = 1.0;
    double m_customScaleNumerator = 1.0;
    OdGePoint2d m_windowFirst;
    OdGePoint2d m_windowSecond;
    double m_plotOrigin[2] = {0.0, 0.0};
    // Height first, then width.
    double m_paperSize[2] = {0.0, 0.0};
    double m_leftMargin = 0.0;
    double m_bottomMargin = 0.0;
    double m_rightMargin = 0.0;
    double m_topMargin = 0.0;
    OdDbObjectId m_plotViewId;
    OdDbObjectId m_shadePlotId;  // used by shade plot modes 4 and 5
    OdString m_secondaryName;
    OdString m_canonicalMediaName;
    OdString m_plotDeviceName;
    OdUInt16 m_plotLayoutFlags = 0;
    OdInt16 m_shadePlotMode = 0;
};

class OdDbPlotSettings : public OdDbObject {
    OD_RX_DECLARE_CLASS(OdDbPlotSettings)

    // New settings; OdError code 255 while the class is not registered.
    static OdSmartPtr<OdDbPlotSettings> createObject();

    bool useStandardScale() const;
    void customPrintScale(double& numerator, double& denominator) const;
    OdInt16 stdScaleType() const;
    void stdScaleFactor(double& factor) const;
    OdString currentStyleSheet() const;

    OdInt16 shadePlotMode() const;
    // Modes 4 and 5 need an object: refused with result 5, nothing changed.
    // Another mode is stored and the shade-plot object forgotten: 0.
    OdResult setShadePlotMode(OdInt16 mode);
    // Stores the mode, and the id for modes 4 and 5 (else the null id): 0.
    OdResult setShadePlot(OdInt16 mode, const OdDbObjectId& shadePlotId);
    void shadePlotId(OdDbObjectId& shadePlotId) const;
    // True without a shade-plot object; false for render settings; else the
    // visual style's answer.
    bool isShadePlotSimple() const;
    bool isShadePlotNotSimple() const { return !isShadePlotSimple(); }

    bool plotHidden() const;
    void setPlotHidden(bool bOn);
    bool modelType() const;
    void setModelType(bool bOn);
    bool drawViewportsFirst() const;
    bool showPlotStyles() const;
    bool plotCentered() const;
    bool plotPlotStyles() const;
    bool scaleLineweights() const;
    bool printLineweights() const;

    OdInt16 plotType() const;
    OdInt16 plotRotation() const;
    OdInt16 plotPaperUnits() const;
    double leftMargin() const;
    double bottomMargin() const;
    double rightMargin() const;
    double topMargin() const;
    OdGePoint2d paperImageOrigin() const;
    void plotOrigin(double& a, double& b) const;
    // Width is the second stored value, height the first.
    void paperSize(double& width, double& height) const;
    // a, b: the second corner; c, d: the first.
    void plotWindowArea(double& a, double& b, double& c, double& d) const;
    OdString secondaryName() const;
    OdString canonicalMediaName() const;
    OdString plotDeviceName() const;
    // The name of the view plotted; empty when the id does not open to a view.
    OdString plotViewName() const;

    OdDbPlotSettingsImpl* plotSettingsImpl() const { return static_cast<OdDbPlotSettingsImpl*>(impl()); }

    static void rxInit();
    static void rxUninit();

protected:
    // Takes ownership of the implementation (a default one for null).
    explicit OdDbPlotSettings(OdDbPlotSettingsImpl* pImpl = nullptr);

private:
    bool layoutFlag(OdUInt16 bit) const;
    void setLayoutFlag(OdUInt16 bit, bool bOn);
};
typedef OdSmartPtr<OdDbPlotSettings> OdDbPlotSettingsPtr;
