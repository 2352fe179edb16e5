#pragma once
// OdDbMText: multi-line text: its location (world coordinates), the width and
// height it is defined to fill, its text height, how it attaches to its location
// and in which direction it runs, and its columns (count, kind, whether their
// height follows the text, and manual column heights). Getters begin with the
// read guard, setters with the write guard.

#include "db/objects/OdDbEntity.h"
#include "db/text/MTextLayout.h"

class OdGiCommonDraw;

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

    // Lays the text out into the fragment cache unless the cache is valid; pMText (may be
    // null) is the entity whose "TEXT" field gives the contents when it exists. Drawing
    // (bDraw) and the column and vertical layouts are not built yet: asking for them throws
    // OdError code 3. A text style of another class throws OdError_NotThatKindOfClass and
    // leaves the cache empty.
    void layoutText(OdGiCommonDraw* pDraw, const OdDbObject* pMText, bool bDraw);
};

class OdDbMText : public OdDbEntity {
    OD_RX_DECLARE_CHECKED_CLASS(OdDbMText)

    // A new text; OdError code 255 while the class is not registered.
    static OdSmartPtr<OdDbMText> createObject();

    double width() const;
    double definedHeight() const;
    double textHeight() const;
    OdUInt8 attachment() const;
    void setAttachment(OdUInt8 attachment);
    OdUInt8 flowDirection() const;
    OdInt32 columnCount() const;
    OdInt32 columnType() const;
    bool columnAutoHeight() const;
    void setColumnAutoHeight(bool bAuto);
    // The manual height of a column; OdError_InvalidIndex outside the heights.
    double columnHeight(OdInt32 index) const;
    OdGePoint3d location() const;
    void setLocation(const OdGePoint3d& location);

    // The record, for the layout code that fills it; no guard.
    OdDbMTextImpl* mtextImpl() const { return static_cast<OdDbMTextImpl*>(impl()); }

    static void rxInit();
    static void rxUninit();

protected:
    OdDbMText();
};
typedef OdSmartPtr<OdDbMText> OdDbMTextPtr;
