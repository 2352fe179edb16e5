/*
 * Replaces solid modeling with box arithmetic, so that a test can work out each result by hand.
 * Lines become a region body, extruding that body gives a cutter, and combining or splitting
 * another body with the cutter hands back pieces that carry plain boxes. These steps append text
 * to one shared log, which a test compares with the calls it expects. Constructing the services
 * object clears that log, so it has to come before the calls under test. Operands are cast
 * straight to the box body type, so other kinds of body must not be mixed in.
 */
#pragma once
// A solid modeler for tests: every body is an axis-aligned box, combinations
// follow simple rules, and every call is recorded in order. Regions made from
// lines are flat boxes around their end points; an extrusion sweeps the box
// along the path. Pieces are BoxPiece entities carrying the box they stand for.
//
// BoxModelerServices registers the creator (and, when asked, the tools) under
// the service names while it lives.

#include "db/core/OdModelerGeometry.h"
#include "db/core/OdModelerGeometryHook.h"
#include "db/objects/OdDbEntity.h"
#include "db/objects/OdDbLine.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRegistration.h"
#include "runtime/OdRxSystemServices.h"

#include <algorithm>
#include <string>
#include <vector>

// The static inside an inline function gives the whole program one log, shared by every source
// file that includes this header.
inline std::vector<std::string>& boxModelerLog()
{
    static std::vector<std::string> s_log;
    return s_log;
}

inline std::string boxText(const OdGeExtents3d& box)
{
    char text[160];
    // %g drops trailing zeros: a box from the origin to (1, 2.5, 3) reads "[0 0 0 : 1 2.5 3]".
    // Expected log texts depend on this format.
    std::snprintf(text, sizeof(text), "[%g %g %g : %g %g %g]", box.minPoint().x, box.minPoint().y, box.minPoint().z,
                  box.maxPoint().x, box.maxPoint().y, box.maxPoint().z);
    return text;
}

class BoxPiece : public OdDbEntity {
public:
    OdGeExtents3d m_box;
};

inline OdRxObjectPtr newBoxPiece(const OdGeExtents3d& box)
{
    OdSmartPtr<BoxPiece> pPiece = OdRxObjectImpl<BoxPiece>::createObject();
    pPiece->m_box = box;
    return OdRxObjectPtr(pPiece.get());
}

class BoxBody : public OdModelerGeometry {
public:
    static OdModelerGeometryPtr create(const OdGeExtents3d& box, const char* name)
    {
        OdSmartPtr<BoxBody> pBody = OdRxObjectImpl<BoxBody>::createObject();
        pBody->m_box = box;
        pBody->m_name = name;
        return OdModelerGeometryPtr(pBody.get());
    }

    // One body with the full box stands for all the faces. It is named "face", so later log
    // entries show that a face and not the whole body was used.
    OdResult faceBodies(OdArray<OdModelerGeometryPtr>& faces) const override
    {
        boxModelerLog().push_back("faces " + m_name);
        faces.append(create(m_box, "face"));
        return eOk;
    }
    OdResult combine(int code, const OdModelerGeometry* pOther, OdModelerPieces& pieces) const override
    {
        const OdGeExtents3d& other = static_cast<const BoxBody*>(pOther)->m_box;
        boxModelerLog().push_back("combine " + std::to_string(code) + " " + m_name + " with " +
                                  static_cast<const BoxBody*>(pOther)->m_name);
        // The overlap takes the larger minimum and the smaller maximum on each axis: 0..4 and 2..6
        // give 2..4.
        if (code == kCombineFirst) {
            OdGeExtents3d common(OdGePoint3d(std::max(m_box.minPoint().x, other.minPoint().x),
                                             std::max(m_box.minPoint().y, other.minPoint().y),
                                             std::max(m_box.minPoint().z, other.minPoint().z)),
                                 OdGePoint3d(std::min(m_box.maxPoint().x, other.maxPoint().x),
                                             std::min(m_box.maxPoint().y, other.maxPoint().y),
                                             std::min(m_box.maxPoint().z, other.maxPoint().z)));
            // Boxes that lie apart, such as 0..1 and 3..4 on x, give a minimum of 3 above a
            // maximum of 1. No piece is added then, and the call still returns eOk.
            if (common.isValidExtents())
                pieces.append(newBoxPiece(common));
        } else {
            // Every other code yields this body's whole box, with nothing cut away; the code in
            // the log entry is what tells such calls apart.
            pieces.append(newBoxPiece(m_box));
        }
        return eOk;
    }
    OdResult split(const OdModelerGeometry* pCutter, OdRxObjectPtr& pFirst, OdRxObjectPtr& pSecond,
                   bool) const override
    {
        boxModelerLog().push_back("split " + m_name);
        OdModelerPieces pieces;
        // Going through combine adds a second log entry, so a split logs "split" and then
        // "combine". The first result is the overlap, or null when there is none; the second is
        // the whole box, not the remainder.
        combine(kCombineFirst, pCutter, pieces);
        pFirst = pieces.isEmpty() ? OdRxObjectPtr() : pieces[0];
        pSecond = newBoxPiece(m_box);
        return eOk;
    }
    OdResult completeSection(OdModelerSectionContext& context, const OdDbEntity*, OdUInt8*) const override
    {
        boxModelerLog().push_back("complete " + m_name);
        // Only the group at index 3 is filled, so the caller must have set that pointer. The
        // entity and the last argument are ignored.
        context.groups[3]->append(newBoxPiece(m_box));
        return eOk;
    }
    bool getExtents(OdGeExtents3d& extents) const override
    {
        // On failure the caller's extents are left untouched.
        if (!m_box.isValidExtents())
            return false;
        extents = m_box;
        return true;
    }
    OdModelerGeometryPtr extrude(const OdGeVector3d& path) const override
    {
        OdGeExtents3d swept = m_box;
        // Moving the two extreme corners is enough, because the result is again an axis-aligned
        // box. A box flat at z = 0 with path (0, 0, 5) spans z 0..5; with (0, 0, -5) it spans
        // -5..0.
        swept.addPoint(m_box.minPoint() + path);
        swept.addPoint(m_box.maxPoint() + path);
        boxModelerLog().push_back("extrude " + boxText(swept));
        return create(swept, "cutter");
    }
    OdGeVector3d normal() const override { return OdGeVector3d::kZAxis; }
    // Takes over the box only; the body keeps its own name in the log.
    void setBody(const OdModelerGeometry* pBody) override { m_box = static_cast<const BoxBody*>(pBody)->m_box; }

    OdGeExtents3d m_box;
    std::string m_name;
};

class BoxRegionCreator : public OdModelerGeometryCreator {
public:
    // All curves must be lines, and together they give a single region. Lines (0,0,0)-(4,0,0) and
    // (4,0,0)-(4,3,0) give the box [0 0 0 : 4 3 0]; whether they form a closed loop is not
    // checked.
    OdResult createRegions(const OdModelerPieces& curves, OdArray<OdModelerGeometryPtr>& regions) override
    {
        OdGeExtents3d box;
        for (const OdRxObjectPtr& pCurve : curves) {
            OdSmartPtr<OdDbLine> pLine(pCurve.get());
            box.addPoint(pLine->startPoint());
            box.addPoint(pLine->endPoint());
        }
        boxModelerLog().push_back("regions " + std::to_string(curves.size()));
        regions.append(BoxBody::create(box, "region"));
        return eOk;
    }
};

class BoxModelerTools : public OdModelerTools {
public:
    void startThreads(unsigned, const unsigned*) override {}
    void stopThreads(unsigned, const unsigned*) override {}
    bool setUpThread() override { return true; }
    bool tearDownThread() override { return true; }
    bool isThreadServed() override { return true; }
    // The callback runs on the calling thread and has finished on return. The entry is logged
    // first, so it precedes whatever the callback logs.
    bool runCallback(void (*callback)(void*), void* pArgument) override
    {
        boxModelerLog().push_back("tools run");
        callback(pArgument);
        return true;
    }
};

// An entity whose shape is a box body.
class BoxBodyEntity : public OdDbEntity, public OdDbModelerBodyCarrier {
public:
    OdModelerGeometryPtr modelerBody() const override { return m_pBody; }
    OdModelerGeometryPtr m_pBody;
};

inline OdSmartPtr<BoxBodyEntity> newBoxBodyEntity(const OdGeExtents3d& box)
{
    OdSmartPtr<BoxBodyEntity> pEntity = OdRxObjectImpl<BoxBodyEntity>::createObject();
    pEntity->m_pBody = BoxBody::create(box, "entity");
    return pEntity;
}

class BoxModelerServices {
public:
    // The base classes are initialised before the services are registered. Passing false leaves
    // that service out of the dictionary, which lets a test run without it.
    explicit BoxModelerServices(bool bCreator = true, bool bTools = true)
    {
        boxModelerLog().clear();
        OdModelerGeometry::rxInit();
        OdModelerGeometryCreator::rxInit();
        OdModelerTools::rxInit();
        if (bCreator) {
            m_pCreator = odrxRegisterClass(u"BoxRegionCreator", OdRxObject::desc(), &newCreator);
            odrxServiceDictionary()->putAt(u"OdModelerGeometryCreator", m_pCreator);
        }
        if (bTools) {
            m_pTools = odrxRegisterClass(u"BoxModelerTools", OdRxObject::desc(), &newTools);
            odrxServiceDictionary()->putAt(u"OdModelerTools", m_pTools);
        }
    }
    // Undoes the constructor in reverse: each dictionary entry goes before the class it refers to
    // is unregistered. A null pointer means that service was never registered here.
    ~BoxModelerServices()
    {
        if (m_pCreator) {
            odrxServiceDictionary()->remove(u"OdModelerGeometryCreator");
            odrxUnregisterClass(m_pCreator);
        }
        if (m_pTools) {
            odrxServiceDictionary()->remove(u"OdModelerTools");
            odrxUnregisterClass(m_pTools);
        }
        OdModelerTools::rxUninit();
        OdModelerGeometryCreator::rxUninit();
        OdModelerGeometry::rxUninit();
    }
    // A copy would hold the same class pointers and unregister them a second time.
    BoxModelerServices(const BoxModelerServices&) = delete;
    BoxModelerServices& operator=(const BoxModelerServices&) = delete;

private:
    static OdRxObjectPtr newCreator() { return OdRxObjectImpl<BoxRegionCreator>::createObject(); }
    static OdRxObjectPtr newTools() { return OdRxObjectImpl<BoxModelerTools>::createObject(); }

    OdRxClass* m_pCreator = nullptr;
    OdRxClass* m_pTools = nullptr;
};
