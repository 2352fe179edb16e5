#pragma once
// The deviation objects of the model-to-view node. Each holds an optional source
// deviation (not owned) and five stored values, one per deviation type; with a
// source set the question goes to the source, else the stored value answers (a
// type beyond the stored values throws OdError_InvalidIndex).
// - OdGiModelDeviationImpl answers for geometry in model coordinates: the point is
//   carried into world coordinates by the current model transform and the answer
//   multiplied by that transform's scale.
// - OdGiEyeDeviationImpl answers for geometry in eye coordinates: the point is
//   carried into world coordinates by the owner's eye-to-world matrix; the answer is
//   not scaled.
// The objects are members of their node and die with it (no virtual destructor).

#include "ge/OdGeMatrix3d.h"
#include "gi/conveyor/OdGiConveyorContext.h"
#include "runtime/OdArray.h"

// The model-transform stack: each entry is the accumulated model-to-world matrix
// of its level; the top is the current one.
typedef OdArray<OdGeMatrix3d, OdMemoryAllocator<OdGeMatrix3d>> OdGiModelTransformStack;

class OdGiModelToViewProc;

class OdGiDeviationImpl : public OdGiDeviation {
public:
    static constexpr OdUInt32 kNumDeviationTypes = 5;

    const OdGiDeviation* source() const { return m_pSource; }
    const OdArray<double>& values() const { return m_values; }
    // Shares the array (no copy) and drops the source.
    void setValues(const OdArray<double>& values)
    {
        m_values = values;
        m_pSource = nullptr;
    }
    // Keeps the stored values.
    void setSource(const OdGiDeviation* pSource) { m_pSource = pSource; }

protected:
    OdGiDeviationImpl();
    ~OdGiDeviationImpl() = default;
    OdGiDeviationImpl(const OdGiDeviationImpl&) = delete;
    OdGiDeviationImpl& operator=(const OdGiDeviationImpl&) = delete;

    // The stored value of the type; OdError_InvalidIndex beyond the stored values.
    double storedValue(OdUInt32 deviationType) const;

    const OdGiDeviation* m_pSource = nullptr;
    OdArray<double> m_values;
};

class OdGiModelDeviationImpl : public OdGiDeviationImpl {
public:
    OdGiModelDeviationImpl() = default;
    void bind(const OdGiModelTransformStack* pModelTransforms) { m_pModelTransforms = pModelTransforms; }
    double deviation(OdUInt32 deviationType, const OdGePoint3d& point) const override;

private:
    const OdGiModelTransformStack* m_pModelTransforms = nullptr;
};

class OdGiEyeDeviationImpl : public OdGiDeviationImpl {
public:
    OdGiEyeDeviationImpl() = default;
    void bind(const OdGiModelToViewProc* pOwner) { m_pOwner = pOwner; }
    double deviation(OdUInt32 deviationType, const OdGePoint3d& point) const override;

private:
    const OdGiModelToViewProc* m_pOwner = nullptr;
};
