#pragma once
// The transform node interfaces.
// OdGiXform ("OdGiXform"): maps every primitive by a 4x4 matrix, keeping circles,
//   arcs and text exact where the matrix allows; for the identity it steps out of
//   the chain, for a pure translation it hands its sources to a translation node.
// OdGiXformOptimizer ("OdGiXformOptimizer", abstract): a node that stands in for an
//   OdGiXform.
// OdGiTranslationXform ("OdGiTranslationXform"): adds a vector to every point. Linked
//   to an OdGiXform it is only a second entry into that node's chain; otherwise it
//   is inactive (out of the chain) while its translation is shorter than the global
//   tolerance. Its set-up calls never relink sources already attached.

#include "gi/conveyor/OdGiConveyorNode.h"

class OdGeMatrix3d;
class OdGeVector3d;
class OdGiConveyorContext;

class OdGiXform : public OdGiConveyorNode {
    OD_RX_DECLARE_CLASS(OdGiXform)

    // Copies and classifies the matrix and relinks the chain when the node steps
    // out or in.
    virtual void setTransform(const OdGeMatrix3d& xfm) = 0;
    virtual OdGeMatrix3d transform() const = 0;
    // Zeroes z of mapped polylines and polygons, unless the matrix is projective.
    virtual void setPolylineZToZero(bool bZToZero) = 0;
    virtual bool polylineZToZero() const = 0;
    virtual void assignDestGeometry(OdGiConveyorGeometry* pDestGeometry) = 0;
    virtual void setDrawContext(OdGiConveyorContext* pDrawContext) = 0;

    static void rxInit();
    static void rxUninit();
    // A new node through the registered class (255 when not registered).
    static OdSmartPtr<OdGiXform> createObject();
};
typedef OdSmartPtr<OdGiXform> OdGiXformPtr;

class OdGiXformOptimizer : public OdGiConveyorNode {
    OD_RX_DECLARE_CLASS(OdGiXformOptimizer)

    // Links to the node stood in for (taking its matrix); null unlinks.
    virtual void setXform(OdGiXform* pXform) = 0;
    // The geometry the stood-in node's sources are to send to.
    virtual OdGiConveyorGeometry* optimizedGeometry() = 0;

    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdGiXformOptimizer> OdGiXformOptimizerPtr;

class OdGiTranslationXform : public OdGiXformOptimizer {
    OD_RX_DECLARE_CLASS(OdGiTranslationXform)

    // Unlinks and takes the matrix's translation column; answers the new active flag.
    virtual bool setTransform(const OdGeMatrix3d& xfm) = 0;
    // The translation as a matrix.
    virtual OdGeMatrix3d transform() const = 0;
    // Unlinks and stores the vector; answers the new active flag.
    virtual bool setTranslation(const OdGeVector3d& translation) = 0;
    virtual const OdGeVector3d& translation() const = 0;
    virtual void assignDestGeometry(OdGiConveyorGeometry* pDestGeometry) = 0;
    virtual void setDrawContext(OdGiConveyorContext* pDrawContext) = 0;

    static void rxInit();
    static void rxUninit();
    static OdSmartPtr<OdGiTranslationXform> createObject();
};
typedef OdSmartPtr<OdGiTranslationXform> OdGiTranslationXformPtr;
