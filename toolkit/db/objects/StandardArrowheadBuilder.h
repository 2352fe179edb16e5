#pragma once
// The standard dimension arrowheads other than the default one, kept in a
// drawing as ordinary named blocks ("_Closed", "_Dot", ...). Each is drawn at
// unit size around the origin between x = -1 and x = 0.5; pointed kinds have
// their tip at the origin and open towards -X. Every entity of an arrowhead is
// ByBlock in colour and linetype; lines, circles and arcs are ByBlock in
// lineweight too.
//
// A kind is named with or without its leading underscore, in any letter case
// when the block is built; the block always gets the underscore form.

#include "db/objects/OdDbBlockTableRecord.h"

class OdDbDatabase;

// The block of the arrowhead, built when the database lacks it; the null id for
// a name that is no standard kind (and then nothing is added). A null database
// throws OdError code 122; a block table of the wrong class
// OdError_NotThatKindOfClass; a block table that does not open its open error.
// When building fails part way (an unregistered class, a refused value), what
// was built of the block is erased before the error goes on.
OdDbObjectId getStandardArrowheadBlockId(const OdString& name, OdDbDatabase* pDb);
// Look-up only: the block of the name, else of "_" and the name; the null id
// for an empty name, ".", or a block the database does not have.
OdDbObjectId findStandardArrowheadBlockId(const OdString& name, OdDbDatabase* pDb);

// Builds one arrowhead block; lives for one get-or-create call.
class StandardArrowheadBuilder {
public:
    explicit StandardArrowheadBuilder(OdDbDatabase* pDb);
    ~StandardArrowheadBuilder();
    StandardArrowheadBuilder(const StandardArrowheadBuilder&) = delete;
    StandardArrowheadBuilder& operator=(const StandardArrowheadBuilder&) = delete;

    // The new block of the kind the name names; the null id, with nothing built,
    // for a name of no kind.
    OdDbObjectId createStandardArrowheadBlock(const OdChar* name);
    // Adds a new empty block of the name, with its begin and end markers, and
    // makes it the block being built.
    void beginArrowheadBlock(const OdChar* blockName);

    OdDbBlockTableRecord* blockRecord() const { return m_pBlockRecord.get(); }
    void releaseBlockRecord() { m_pBlockRecord.release(); }

    // The entities of each kind, appended to the block being built.
    void buildClosed();
    void buildDot();
    void buildClosedBlank();
    void buildOblique();
    void buildArchTick();
    void buildOpen();
    void buildOrigin();
    void buildOrigin2();
    void buildOpen90();
    void buildOpen30();
    void buildDotBlank();
    void buildDotSmall();
    void buildBoxFilled();
    void buildBoxBlank();
    void buildDatumFilled();
    void buildDatumBlank();
    void buildIntegral();
    void buildSmall();

private:
    void addLine(double x1, double y1, double x2, double y2);
    void addCircle(double x, double y, double radius);
    void addArc(double x, double y, double startAngle, double endAngle, double radius);
    void addSolid(const double corners[4][2]);
    void addPolyline(double width, double x1, double y1, double bulge1, double x2, double y2, double bulge2,
                     bool closed);
    // The common properties, then the entity is appended to the block.
    void append(OdDbEntity* pEntity, bool byBlockLineweight);
    // Erases the block being built, its entities and markers.
    void eraseBlock();

    OdDbDatabase* m_pDatabase;
    OdDbObjectId m_byBlockLinetypeId;
    OdDbBlockTableRecordPtr m_pBlockRecord;
};
