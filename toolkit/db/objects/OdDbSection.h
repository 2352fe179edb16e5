#pragma once
// OdDbSection: a cut through the model. The section line is a polyline of
// vertices with a vertical direction, extended into an infinite plane (state 1),
// a closed boundary (state 2) or a bounded volume (state 4); outside the plane
// state two back corners follow the section line in the vertex array. The
// settings object is made in the database on first request; generated section
// geometry is cached on the entity as a list of nodes, newest first.
//
// Getters begin with the read guard, setters with the write guard. Invalid input
// (short, repeating, folding or non-finite vertex lists, bad directions and
// heights, an index past the vertices) gives result 5 and changes nothing. The
// settings id and the cache are reached under the stub lock of their field, so
// that threads loading a database can reach them.

#include "db/objects/OdDbEntity.h"
#include "db/objects/OdDbSectionSettings.h"
#include "runtime/OdArray.h"
#include "runtime/OdGiDrawable.h"

// One entry of a section's geometry cache: a drawable the section geometry
// builder made, with two values of its own, and the next (older) entry.
class SectionGeometryCacheNode : public OdRxObject {
public:
    // Holds the drawable (one reference) in place of one held before; the same
    // drawable again changes nothing. Both values are stored.
    void setGeometry(OdGiDrawable* pDrawable, double first, double second);
    // Releases the drawable and clears the values.
    void clear();

    OdGiDrawable* drawable() const { return m_pDrawable.get(); }
    double firstValue() const { return m_first; }
    double secondValue() const { return m_second; }
    SectionGeometryCacheNode* next() const { return m_pNext.get(); }

private:
    friend class OdDbSection;
    friend class OdDbSectionImpl;
    OdGiDrawablePtr m_pDrawable;
    double m_first = 0.0;
    double m_second = 0.0;
    OdSmartPtr<SectionGeometryCacheNode> m_pNext;
};
typedef OdSmartPtr<SectionGeometryCacheNode> SectionGeometryCacheNodePtr;

// What a section keeps for the section geometry builder between entities: a
// counted object of the builder's own (its cutting body and the depth range it
// was built for). The section only holds it.
typedef OdRxObjectPtr SectionCuttingBodyHolderPtr;

class OdDbSectionImpl : public OdDbEntityImpl {
public:
    ~OdDbSectionImpl() override;

    // The vertex count callers see: the section line in the plane state, every
    // vertex otherwise.
    OdInt32 reportedCount() const;
    // Releases every node's drawable; the nodes stay.
    void invalidateCache();
    // Appends the two back corners that close the section line.
    void addBackCorners();
    OdGeVector3d sectionNormal() const;
    OdGeVector3d viewingDirection() const;
    // The section normal itself, whatever the viewing side.
    OdGeVector3d normal() const;

    OdInt32 m_nState = 1;
    OdGeVector3d m_verticalDirection = OdGeVector3d::kZAxis;
    OdInt32 m_nSectionLineCount = 0;
    OdArray<OdGePoint3d> m_vertices;
    double m_dHeight1 = 1.0;
    double m_dHeight2 = 1.0;
    OdDbObjectId m_settingsId;
    OdUInt8 m_bLiveSection = 0;
    OdUInt8 m_nViewingSide = 1;
    SectionGeometryCacheNodePtr m_pCache;
    OdDbSectionSettingsPtr m_pSettings;
    OdUInt8 m_bCacheCuttingBody = 0;
    OdRxObjectPtr m_pCuttingBodyHolder;
};

class OdDbSection : public OdDbEntity {
    OD_RX_DECLARE_CHECKED_CLASS(OdDbSection)

    enum State : OdInt32 { kPlane = 1, kBoundary = 2, kVolume = 4 };

    // A new section; OdError code 255 while the class is not registered.
    static OdSmartPtr<OdDbSection> createObject();

    OdInt32 state() const;
    // Leaving the plane state with only the section line stored appends the back
    // corners; the cached geometry is invalidated.
    void setState(OdInt32 state);

    OdInt32 numVertices() const;
    OdResult getVertex(OdInt32 index, OdGePoint3d& vertex) const;
    // Appends the reported vertices to vertices.
    void getVertices(OdArray<OdGePoint3d>& vertices) const;
    // Checks the list (at least 2 points, 4 outside the plane state; no point
    // twice; no segment running back along the one before), drops the middle
    // point of every straight run and stores the rest. Linear in the list's length.
    OdResult setVertices(const OdArray<OdGePoint3d>& vertices);

    OdGeVector3d verticalDirection() const;
    // A zero-length direction, or one parallel to the first segment, gives 5.
    OdResult setVerticalDirection(const OdGeVector3d& direction);
    // The section normal (vertical direction x first segment), negated when the
    // viewing side is the other one; zero without a first segment.
    OdGeVector3d viewingDirection() const;
    // The section normal itself, whatever the viewing side.
    OdGeVector3d normal() const;
    // Whether the viewing direction is the normal itself (1) or its negation (0).
    void setViewingSide(bool bNormal);

    double height1() const;
    double height2() const;
    // A height not above kOdGeDefaultTol gives 5.
    OdResult setHeight1(double height);
    OdResult setHeight2(double height);

    bool isLiveSectionEnabled() const;
    // A change of the flag discards the whole cache.
    void enableLiveSection(bool bEnable);

    // The settings object's id, made and added to the database (owned by the
    // section) on the first request; null outside a database.
    OdDbObjectId getSettingsId() const;
    // The attached settings object when there is one, else the object of the
    // settings id opened in the mode (OdError_NotThatKindOfClass for another class).
    OdDbSectionSettingsPtr getSettings(OdDb::OpenMode mode = OdDb::kForRead) const;
    // Attaches a settings object that is not database-resident (write guard).
    void setSettings(OdDbSectionSettings* pSettings);

    // Whether the section geometry builder keeps its cutting body with the
    // section between entities (read guard; the setter, write guard).
    bool cachesCuttingBody() const;
    void setCachesCuttingBody(bool bCache);
    // The builder's object kept with the section (null when none); setting it
    // releases the one held before. No guard: the builder reaches it while the
    // section is open for read, under the lock of the cache that generates.
    OdRxObjectPtr cuttingBodyHolder() const;
    void setCuttingBodyHolder(OdRxObject* pHolder) const;

    // A new section outside any database with this one's outline, heights,
    // state and switches (read guard); no settings, cache or cutting body.
    OdSmartPtr<OdDbSection> cloneSection() const;
    // Moves the vertices and turns the vertical direction (write guard); a
    // transform that leaves the direction zero gives 5 and changes nothing.
    OdResult subTransformBy(const OdGeMatrix3d& xform) override;

    void pushCachedGeometry(SectionGeometryCacheNode* pNode);
    // The newest node, detached (null when the cache is empty).
    SectionGeometryCacheNodePtr popCachedGeometry();

    static void rxInit();
    static void rxUninit();

    OdDbSectionImpl* sectionImpl() const { return static_cast<OdDbSectionImpl*>(impl()); }

protected:
    OdDbSection();
};
typedef OdSmartPtr<OdDbSection> OdDbSectionPtr;

// A new section through the points with the vertical direction; what the two
// setters refuse is left at the new section's defaults.
OdDbSectionPtr createSectionFromPoints(const OdArray<OdGePoint3d>& points, const OdGeVector3d& verticalDirection);
