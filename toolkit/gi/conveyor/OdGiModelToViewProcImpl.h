#pragma once
// OdGiModelToViewProcImpl: the model-to-view node. Without clip stages each input
// is one transform node to the destination (the model input's matrix is
// eyeToOutput x worldToEye x modelToWorld, the eye input's eyeToOutput; identity
// transforms leave the chain). Each pushed clip boundary adds a stage: an
// orthogonal clipper in the boundary's clip space and a transform out of it, into
// the next outer stage's clip space or, for the outermost, into output
// coordinates. The inputs feed the innermost stage:
//   model input -> modelXform -> Sn.clipper -> Sn.stageXform -> ... -> S1.stageXform -> destination
// A stage keeps the matrices computed when it was pushed. A boundary that cannot
// show anything (disjoint from the one around it) is counted on an unlinked stage,
// and boundaries pushed inside it only count; the owner watches
// isEverythingClipped and stops feeding the inputs meanwhile.
//
// The three inverses (eyeToWorld, eyeToModel, worldToModel) are cached and
// computed when asked for after a change. The node owns its stages, transforms and
// deviation objects; the destination, the draw context and a deviation source
// belong to others.

#include "gi/clip/OdGiOrthoClipperImpl.h"
#include "gi/conveyor/OdGiConveyorNode.h"
#include "gi/conveyor/OdGiDeviationImpl.h"
#include "gi/conveyor/OdGiModelToViewProc.h"
#include "gi/conveyor/OdGiXformImpl.h"
#include "runtime/OdRxObjectImpl.h"

class OdGiModelToViewProcImpl : public OdGiModelToViewProc, public OdGiDeviation, public OdGiConveyorOutput {
public:
    OdGiModelToViewProcImpl();
    ~OdGiModelToViewProcImpl() override;
    OdGiModelToViewProcImpl(const OdGiModelToViewProcImpl&) = delete;
    OdGiModelToViewProcImpl& operator=(const OdGiModelToViewProcImpl&) = delete;

    void setDrawContext(OdGiConveyorContext* pDrawContext) override;
    OdGiConveyorInput& modelInput() override { return m_modelXform.input(); }
    OdGiConveyorInput& eyeInput() override { return m_eyeXform.input(); }
    OdGiConveyorOutput& output() override { return *this; }

    void setEyeToOutputTransform(const OdGeMatrix3d& xfm) override;
    const OdGeMatrix3d& eyeToOutputTransform() const override { return m_eyeToOutput; }
    void setWorldToEyeTransform(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis,
                                const OdGeVector3d& zAxis) override;
    void setWorldToEyeTransform(const OdGeMatrix3d& xfm) override;
    const OdGeMatrix3d& worldToEyeTransform() const override { return m_worldToEye; }
    const OdGeMatrix3d& eyeToWorldTransform() const override;
    const OdGeMatrix3d& modelToEyeTransform() const override { return m_modelToEye; }
    const OdGeMatrix3d& eyeToModelTransform() const override;

    void pushModelTransform(const OdGeMatrix3d& xfm) override;
    void popModelTransform() override;
    const OdGeMatrix3d& modelToWorldTransform() const override;
    const OdGeMatrix3d& worldToModelTransform() const override;

    const OdGiXform& modelInputXform() const override { return m_modelXform; }
    OdGiXform& modelInputXform() override { return m_modelXform; }
    const OdGiXform& eyeInputXform() const override { return m_eyeXform; }
    OdGiXform& eyeInputXform() override { return m_eyeXform; }

    void pushClipBoundary(OdGiClipBoundaryData* pBoundary, const void* pIgnored) override;
    void pushClipBoundary(OdGiClipBoundaryData* pBoundary) override;
    void popClipBoundary() override;
    bool hasClipStages() const override { return m_pTopStage != nullptr; }
    bool isEverythingClipped() const override;

    void setDeviation(const OdArray<double>& deviations) override;
    void setDeviation(const OdGiDeviation* pDeviation) override;
    const OdGiDeviation* deviationSource() const override { return m_pDeviationSource; }
    const OdGiDeviation& modelDeviation() const override { return m_modelDeviation; }
    const OdGiDeviation& eyeDeviation() const override { return m_eyeDeviation; }

    // The node's own deviation face: 0.0 everywhere. It only marks the absence of a
    // deviation object.
    double deviation(OdUInt32 deviationType, const OdGePoint3d& point) const override;

    void setDestGeometry(OdGiConveyorGeometry& destGeometry) override;
    OdGiConveyorGeometry& destGeometry() const override { return *m_pDestination; }

    // The innermost stage (null without stages) and the outermost.
    class ClipStage;
    const ClipStage* topStage() const { return m_pTopStage; }
    const ClipStage* bottomStage() const { return m_pBottomStage; }
    // Of a stage: its clipper, its transform out of clip space, the deviation face
    // its clipper asks when a deviation object is set, and its pending depth
    // (0 active, n > 0 a boundary showing nothing with n pushes on it).
    static OdGiOrthoClipperImpl& stageClipper(const ClipStage& stage);
    static OdGiXformImpl& stageXform(const ClipStage& stage);
    static const OdGiDeviation& stageDeviation(const ClipStage& stage);
    static OdInt32 stageEmptyDepth(const ClipStage& stage);

private:
    const OdGeMatrix3d* currentModelToWorld() const
    {
        return m_modelTransforms.empty() ? nullptr : &m_modelTransforms.last();
    }
    void updateInputTransforms();
    void afterWorldToEyeChanged(bool wasNotIdentity);
    // Whether S's boundary, seen from P's clip space, misses P's boundary.
    static bool missesOuterBoundary(const ClipStage& outer, const ClipStage& inner,
                                    const OdArray<OdGePoint2d>& innerPoints);
    void destroyStage(ClipStage* pStage);

    OdGiModelDeviationImpl m_modelDeviation;
    const OdGiDeviation* m_pDeviationSource;
    OdArray<double> m_deviationValues;
    OdGiEyeDeviationImpl m_eyeDeviation;
    OdStaticRxObject<OdGiXformImpl> m_modelXform;
    OdStaticRxObject<OdGiXformImpl> m_eyeXform;
    OdGeMatrix3d m_eyeToOutput;
    OdGeMatrix3d m_worldToEye;
    mutable OdGeMatrix3d m_eyeToWorld;
    mutable bool m_eyeToWorldValid = true;
    OdGeMatrix3d m_modelToEye;
    mutable OdGeMatrix3d m_eyeToModel;
    mutable bool m_eyeToModelValid = true;
    bool m_worldToEyeNotIdentity = false;
    OdGiModelTransformStack m_modelTransforms{0, 4};
    mutable OdGeMatrix3d m_worldToModel;
    mutable bool m_worldToModelValid = true;
    ClipStage* m_pTopStage = nullptr;
    ClipStage* m_pBottomStage = nullptr;
    OdGiConveyorGeometry* m_pDestination;
    OdGiConveyorContext* m_pDrawContext = nullptr;
};
