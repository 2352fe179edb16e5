#pragma once
// OdDbMText: multi-line text: its location (world coordinates), the width and
// height it is defined to fill, its text height, how it attaches to its location
// and in which direction it runs, and its columns (count, kind, whether their
// height follows the text, and manual column heights). Getters begin with the
// read guard, setters with the write guard.

#include "db/iterators/OdContextDataManager.h"
#include "db/objects/OdDbEntity.h"
#include "db/text/MTextLayout.h"

class OdDbMText;
class OdDbMTextContextData;
class OdGiCommonDraw;
class OdGiContext;
class OdGiWorldDraw;
typedef OdSmartPtr<OdDbMTextContextData> OdDbMTextContextDataPtr;

// The text's layout inputs and results (MTextLayout.h), and the fragment cache that the
// layout fills: valid while the text style's change counter stays the one copied with it.
class OdDbMTextImpl : public OdDbEntityImpl {
public:
    OdDbObjectId m_textStyleId;  // null: the database's default text style
    MTextLayoutData m_layout;
    MTextBackground m_background;
    MTextColumnSettings m_columns;
    TextFragmentArray m_fragmentCache;
    OdUInt32 m_styleCounter = 0;
    // The text's data per annotation scale.
    mutable OdContextDataManager m_contextData;

    OdContextDataManager* contextDataManager() const override { return &m_contextData; }

    // Lays the text out into the fragment cache unless the cache is valid; pMText (may be
    // null) is the entity whose "TEXT" field gives the contents when it exists. With bDraw
    // and a world draw, the background and the fragments are drawn into it. A text style
    // of another class throws OdError_NotThatKindOfClass and leaves the cache empty.
    void layoutText(OdGiCommonDraw* pDraw, const OdDbObject* pMText, bool bDraw);
    // Fills the fragment cache unless it is valid: laid out for pDraw, or, without one, for
    // an extents calculator on a graphics context of the text's database.
    void measure(OdGiCommonDraw* pDraw, const OdDbObject* pMText);
    // Gives every field fragment of the cache its highlight box: four points around its
    // visible text (trailing blanks left out), from the font's height above and below the
    // baseline, slanted with the text. Nothing without a draw whose context has a database.
    void buildFieldBoxes(OdGiCommonDraw* pDraw, TextFragmentArray& cache) const;
    // Lays pMText out as its datum pData places it, into layout (a copy of the layout
    // data): the datum's location, attachment, direction and columns. Only the sizes
    // in layout are results; no cache is kept.
    void measureInContext(const OdDbMText* pMText, const OdDbMTextContextData* pData, MTextLayoutData& layout);

    // Appends the corners of a width x height box placed by data's attachment at its
    // location: upper left, upper right, lower left, lower right.
    void getBoxCorners(double width, double height, const MTextLayoutData& data, OdGePoint3dArray& points) const;
    // The background boxes, five points each (closed): one around the text grown by
    // (border factor - 1) x text height on every side, or one per column. None for a
    // border factor that is not a finite number.
    void getBoundaryPoints(const MTextBackground& background, const MTextLayoutData& data,
        const MTextColumnSettings& columns, OdGePoint3dArray& points) const;
    // Fills (flag 0x01) and frames (0x10) the background boxes.
    void drawBackground(OdGiWorldDraw* pDraw, OdGiContext* pContext, const MTextBackground& background,
        const MTextLayoutData& data, const MTextColumnSettings& columns) const;
    // Draws the cached fragments: texts in their colours, decoration lines (under
    // regeneration kind 5 through the style, the fraction bars excepted), and the grey box
    // of field text while the host highlights fields. Stops at once on an abort request.
    void drawFragments(OdGiWorldDraw* pDraw, OdGiContext* pContext, const MTextLayoutData& data,
        const TextFragmentArray& cache) const;

private:
    // Takes the database's default text style when none is stored and empties the cache
    // when the style changed since it was filled; true while the cache holds a layout.
    bool refreshCache();
};

class OdDbMText : public OdDbEntity {
    OD_RX_DECLARE_CHECKED_CLASS(OdDbMText)

    // A new text; OdError code 255 while the class is not registered.
    static OdSmartPtr<OdDbMText> createObject();

    double width() const;
    double definedHeight() const;
    // The stored height; for an annotative text, scaled from the current scale's datum
    // to the default datum's scale.
    double textHeight() const;
    // The datum's attachment while one applies (see location).
    OdUInt8 attachment() const;
    void setAttachment(OdUInt8 attachment);
    OdUInt8 flowDirection() const;
    OdInt32 columnCount() const;
    OdInt32 columnType() const;
    bool columnAutoHeight() const;
    void setColumnAutoHeight(bool bAuto);
    // The manual height of a column; OdError_InvalidIndex outside the heights.
    double columnHeight(OdInt32 index) const;
    // The datum's location while the text has a datum for the current annotation
    // scale that is not the default one; else the stored location.
    OdGePoint3d location() const;
    void setLocation(const OdGePoint3d& location);
    OdGeVector3d normal() const;
    // The x direction (the datum's while one applies).
    OdGeVector3d direction() const;
    // The direction's angle in the plane of the normal, 0 to 2 pi.
    double rotation() const;
    // The stored style; without one the database's default style is stored and given.
    OdDbObjectId textStyleId() const;
    // The width of all columns, else the defined width (the datum's while one applies).
    double columnsWidth() const;
    // The measured size, laid out on demand (as the datum places the text while one applies).
    double actualWidth() const;
    double actualHeight() const;
    // Changes the attachment (1 to 9) and moves the location so that the text stays
    // where it is: 0. Another attachment answers 5 and changes nothing.
    OdResult setAttachmentMovingLocation(OdUInt8 attachment);
    // The datum for the current annotation scale when it is not the default one, else
    // null; a datum of another class throws OdError_NotThatKindOfClass.
    OdDbMTextContextDataPtr applyingContextData() const;

    // The record, for the layout code that fills it; no guard.
    OdDbMTextImpl* mtextImpl() const { return static_cast<OdDbMTextImpl*>(impl()); }

    static void rxInit();
    static void rxUninit();

protected:
    OdDbMText();
};
typedef OdSmartPtr<OdDbMText> OdDbMTextPtr;
