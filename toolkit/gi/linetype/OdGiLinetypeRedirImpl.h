#pragma once
// OdGiLinetypeRedirImpl: the redirector over its two linetypers. The plain node
// is made with the redirector; the compound node, much the heavier, only when a
// compound linetype is first met (or mode 1 is asked for), and it is then set up
// with everything the redirector was given so far. Every source is connected to
// the input of both nodes, but is pointed at the active node's geometry, or at the
// redirector's destination while the active node passes geometry through.

#include "gi/conveyor/OdGiConveyorNodeImpl.h"
#include "gi/linetype/OdGiLinetypeRedir.h"

class OdGiLinetypeRedirImpl : public OdGiConveyorNodeImpl<OdGiLinetypeRedirImpl, OdGiLinetypeRedir> {
public:
    // 255 when the plain linetyper's class is not registered.
    OdGiLinetypeRedirImpl();
    ~OdGiLinetypeRedirImpl() override;

    // OdGiLinetyper
    void setDrawContext(OdGiConveyorContext* pDrawContext) override;
    void setDeviation(const OdGiDeviation* pDeviation) override;
    void setDeviation(const OdArray<double>& deviations) override;
    // Every linetype goes to the plain node first; a compound one then goes to the
    // compound node, made active.
    OdUInt32 setLinetype(OdDbStub* linetypeId, double scale = 1.0, double minPatternLength = 0.0) override;
    OdGiLinetypeTraits& linetypeTraits() override { return m_pActive->linetypeTraits(); }
    void enable() override;
    bool isEnabled() const override { return m_pActive->isEnabled(); }
    void disable() override;
    void setAnalyticArcs(bool on) override;
    bool analyticArcs() const override { return m_pActive->analyticArcs(); }
    void setAnalyticCurves(bool on) override;
    bool analyticCurves() const override { return m_pActive->analyticCurves(); }
    OdGiConveyorGeometry* inputGeometry() override { return m_pActive->inputGeometry(); }
    void enableCache() override;
    void disableCache() override;
    bool isCacheEnabled() const override { return m_pActive->isCacheEnabled(); }
    void clearCache() override;

    // OdGiDgLinetyper: the compound node's traits (20 while there is none).
    OdGiDgLinetypeTraits& dgLinetypeTraits() override;

    // OdGiLinetypeRedir
    void setMode(int mode) override;
    int mode() const override { return m_mode; }
    OdGiLinetyper* currentLinetyper() override { return m_pActive; }
    OdGiConveyorNode* currentNode() override { return m_pActive; }

    // Input and output.
    void addSourceNode(OdGiConveyorOutput& sourceNode) override;
    void removeSourceNode(OdGiConveyorOutput& sourceNode) override;
    void setDestGeometry(OdGiConveyorGeometry& destGeometry) override;
    // Stores the destination without rerouting anything.
    void setDestGeometryOnly(OdGiConveyorGeometry* pDestGeometry) { assignDestGeometry(pDestGeometry); }
    // The active node's geometry while it dashes, else null.
    OdGiConveyorGeometry* sourceGeometry() { return m_pActive->inputGeometry(); }

protected:
    OdGiConveyorGeometry& sourcesTarget() override;

private:
    // The tests' fixture reads the two linetypers.
    friend class LinetypeRedir;

    void createCompound();
    // Points every own source at the active node's geometry (or the destination).
    void rewire() { retargetSources(sourcesTarget()); }

    OdGiLinetyperPtr m_pPlain;
    OdGiDgLinetyperPtr m_pCompound;
    OdGiLinetyper* m_pActive = nullptr;
    int m_mode = 0;
    OdGiConveyorContext* m_pSavedDrawContext = nullptr;
    OdArray<double> m_savedDeviations;
    const OdGiDeviation* m_pSavedDeviationObject = nullptr;
    // Which deviation form was given last: the compound node gets that one last.
    bool m_deviationObjectLast = false;
};
