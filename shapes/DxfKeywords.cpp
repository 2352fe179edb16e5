/*
 * Translates a numeric id into the DXF word it stands for. The caller chooses one of four tables
 * by selector; each covers an unbroken run of ids, so the row is the id less the table's first.
 * The order of the names is therefore part of the numbering, and the asserts after each array fix
 * its length.
 */
#include "shapes/DxfWriter.h"

#include <iterator>

namespace {

// Rows are found by position: id minus the table's first id.
struct KeywordTable {
    int firstId;
    const char* const* names;
    int count;
};

// Row 0 is id 101 and the last row is 241. Inserting, removing or sorting names would shift the
// ids after that point. Section words such as ENDSEC and HEADER sit among the variables and must
// keep their places too.
const char* const kHeaderVariableNames[] = {
    "$ACADVER", "$ANGBASE", "$ANGDIR", "$AUNITS", "$AUPREC", "$AXISMODE", "$AXISUNIT", "$CECOLOR", "$CELTYPE",
    "$CLAYER", "$DIMALT", "$DIMALTD", "$DIMALTF", "$DIMAPOST", "$DIMASO", "$DIMASZ", "$DIMBLK", "$DIMBLK1",
    "$DIMBLK2", "$DIMCEN", "$DIMCLRD", "$DIMCLRE", "$DIMCLRT", "$DIMDLE", "$DIMDLI", "$DIMEXE", "$DIMEXO",
    "$DIMGAP", "$DIMLFAC", "$DIMLIM", "$DIMPOST", "$DIMRND", "$DIMSCALE", "$DIMSE1", "$DIMSE2", "$DIMSOXD",
    "$DIMSTYLE", "$DIMTAD", "$DIMTIH", "$DIMTIX", "$DIMTOFL", "$DIMTOH", "$DIMTOL", "$DIMTVP", "$DIMTXT",
    "$DIMZIN", "$EXTMAX", "$EXTMIN", "$FASTZOOM", "$FILLMODE", "$GRIDMODE", "$GRIDUNIT", "$HANDSEED",
    "$INSBASE", "$LIMMAX", "$LIMMIN", "$LTSCALE", "$LUNITS", "$LUPREC", "$MAXACTVP", "$PEXTMAX", "$PEXTMIN",
    "$PLIMMAX", "$PLIMMIN", "$PLINEWID", "$PUCSNAME", "$PUCSORG", "$PUCSXDIR", "$PUCSYDIR", "$SNAPANG",
    "$SNAPBASE", "$SNAPMODE", "$SNAPSTYLE", "$SNAPUNIT", "$SPLINESEGS", "$TEXTSIZE", "$TEXTSTTYLE", "$UCSNAME",
    "$UCSORG", "$UCSXDIR", "$UCSYDIR", "$UNITMODE", "$USERI1", "$USERI2", "$USERI3", "$USERI4", "$USERI5",
    "$USERR1", "$USERR2", "$VIEWCTR", "$VIEWDIR", "$VIEWSIZE", "$WORLDVIEW", "ENDSEC", "HEADER", "SECTION",
    "TABLES", "BLOCKS", "ENTITIES", "$ATTDIA", "$ATTMODE", "$ATTREQ", "$BLIPMODE", "$CHAMFERA", "$CHAMFERB",
    "$COORDS", "$DIMSAH", "$DIMSHO", "$DIMTM", "$DIMTP", "$DIMTSZ", "$DRAGMODE", "$ELEVATION", "$FILLETRAD",
    "$FLATLAND", "$HANDLING", "$LIMCHECK", "$MENU", "$MIRRTEXT", "$ORTHOMODE", "$OSMODE", "$PDMODE", "$PDSIZE",
    "$QTEXTMODE", "$REGENMODE", "$SKETCHINC", "$SKPOLY", "$SPLFRAME", "$SPLINETYPE", "$SURFTAB1", "$SURFTAB2",
    "$SURFTYPE", "$SURFU", "$SURFV", "$TDCREATE", "$TDINDWG", "$TDUPDATE", "$TDUSERTIMER", "$THICKNESS",
    "$TRACEWID", "$USRTIMER"
};
// Catches a row added or lost, but not two rows exchanged.
static_assert(std::size(kHeaderVariableNames) == 141, "ids 101 to 241");

// The order is not alphabetical (LTYPE precedes LAYER, VIEW precedes UCS) and must not be sorted:
// LTYPE is 505 because it stands at row 4.
const char* const kTableNames[] = {"APPID", "DIMSTYLE", "ENDSEC", "ENDTAB", "LTYPE", "LAYER", "SECTION",
                                   "STYLE", "TABLE", "TABLES", "VIEW", "UCS", "VPORT"};
static_assert(std::size(kTableNames) == 13, "ids 501 to 513");

// Some words also occur in other tables under other ids: ENDSEC is 622 here and 503 among the
// table names. An id therefore has to be paired with the right selector.
const char* const kEntityNames[] = {"ARC",      "ATTDEF",   "ATTRIB",   "BLOCK",   "CIRCLE",   "DIAMETER",
                                    "DIMENSION", "ENDBLK",  "LINE",     "INSERT",  "LINEAR",   "ORDINATE",
                                    "POINT",    "POLYLINE", "RADIUS",   "TEXT",    "SOLID",    "TRACE",
                                    "VERTEX",   "VIEWPORT", "BLOCKS",   "ENDSEC",  "ENTITIES", "SECTION",
                                    "SEQEND",   "3DLINE",   "3DFACE"};
static_assert(std::size(kEntityNames) == 27, "ids 601 to 627");

// Ids 702 to 716 share one text, so only 701 can be told apart by its name. The repeated rows
// still count, since they keep the whole run of sixteen ids within the table.
const char* const kLineTypeNames[] = {"CONTINUOUS", "XXXXXXXXXX", "XXXXXXXXXX", "XXXXXXXXXX",
                                      "XXXXXXXXXX", "XXXXXXXXXX", "XXXXXXXXXX", "XXXXXXXXXX",
                                      "XXXXXXXXXX", "XXXXXXXXXX", "XXXXXXXXXX", "XXXXXXXXXX",
                                      "XXXXXXXXXX", "XXXXXXXXXX", "XXXXXXXXXX", "XXXXXXXXXX"};
static_assert(std::size(kLineTypeNames) == 16, "ids 701 to 716");

const KeywordTable* FindTable(int selector) {
    // Static, so the pointers handed out stay valid after the return. The counts come from the
    // arrays themselves and follow any change in their length.
    static const KeywordTable kTables[] = {
        {101, kHeaderVariableNames, static_cast<int>(std::size(kHeaderVariableNames))},
        {501, kTableNames, static_cast<int>(std::size(kTableNames))},
        {601, kEntityNames, static_cast<int>(std::size(kEntityNames))},
        {701, kLineTypeNames, static_cast<int>(std::size(kLineTypeNames))},
    };
    switch (selector) {
    case kDxfHeaderVariables: return &kTables[0];
    case kDxfTableNames: return &kTables[1];
    case kDxfEntityNames: return &kTables[2];
    case kDxfLineTypeNames: return &kTables[3];
    default: return nullptr;
    }
}

}  // namespace

void GetDxfKeyword(int id, CString& out, int selector) {
    // Emptied first, so an unknown selector or id leaves an empty string rather than the caller's
    // old text.
    out.Empty();
    const KeywordTable* table = FindTable(selector);
    if (table == nullptr) return;
    // Id 513 with the table names gives row 12, "VPORT"; 514 gives row 13, outside the table. The
    // id is checked against the chosen table alone, so 513 with the entity names gives a negative
    // row and no text.
    const int row = id - table->firstId;
    if (row < 0 || row >= table->count) return;
    out = table->names[row];
}
