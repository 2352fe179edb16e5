#pragma once
// OdDbHostAppServices: what the host application supplies to a database. The
// toolkit only calls it; the host implements it (the program itself has none).

#include "db/core/OdDbObjectId.h"
#include "runtime/OdRxObject.h"
#include "runtime/OdStreamBuf.h"
#include "runtime/OdString.h"

class OdDbPlotSettings;
class TextFont;

// The host's checker of plot settings; each call gets the settings and a stage.
class OdDbPlotSettingsValidator : public OdRxObject {
public:
    virtual void validate(OdDbPlotSettings* pSettings, OdInt32 stage) = 0;
    virtual void refresh(OdDbPlotSettings* pSettings, OdInt32 stage) = 0;
};

class OdDbHostAppServices : public OdRxObject {
public:
    // A stream for a database's undo records, or null to let the database keep
    // them in memory.
    virtual OdStreamBufPtr newUndoStream() = 0;
    // The text of a message number.
    virtual OdString formatMessage(OdUInt32 messageCode) = 0;
    // Whether a camera made for a perspective view takes the view's values at
    // once (else it keeps its defaults until the next pass).
    virtual bool cameraUpdateEnabled() { return true; }
    // A warning for the user; nothing is answered.
    virtual void warning(const OdString& message) = 0;
    virtual void warning(OdUInt32 messageCode) { warning(formatMessage(messageCode)); }
    // A warning of a result code about one object.
    virtual void warning(OdResult warningCode, const OdDbObjectId& objectId)
    {
        (void)objectId;
        warning(formatMessage(OdUInt32(warningCode)));
    }
    // The typeface to draw a character that the font lacks; empty for none (the default).
    virtual OdString substituteFontForCharacter(const TextFont* pFont, OdChar character)
    {
        (void)pFont;
        (void)character;
        return OdString();
    }
    // The font file of a TrueType typeface into fileName: true when one was found (the
    // default finds none).
    virtual bool trueTypeFontFile(const OdString& typeface, OdString& fileName)
    {
        (void)typeface;
        (void)fileName;
        return false;
    }
    // Whether field text is drawn on a highlight box (the default).
    virtual bool fieldHighlighting() { return true; }

    // Drawing options of the host that a database's graphics context forwards.
    // The lineweight of objects drawn with the default lineweight, in hundredths
    // of a millimetre (25 by default).
    virtual OdUInt32 defaultLineWeight() { return 25; }
    // Whether outline-font text is drawn filled (the default).
    virtual bool textFillMode() { return true; }
    // The smoothness of curved surfaces the host asks for, 0 to 100 (50 by default).
    virtual OdInt16 surfaceSmoothness() { return 50; }
    // The factor by which lineweights are shown on screen (0.55 by default).
    virtual double lineweightDisplayScale() { return 0.55; }
    // Display option bits; bit 0: draw in the host's high-quality mode (off by default).
    virtual OdUInt32 displayOptions() { return 0; }
    // The path of a file that a drawing of pDb names (pDb may be null); hint says
    // what kind of file it is (0 any). The default finds nothing: empty.
    virtual OdString findFile(const OdString& fileName, OdRxObject* pDb, int hint)
    {
        (void)fileName;
        (void)pDb;
        (void)hint;
        return OdString();
    }

    // The host's checker of plot settings against the devices and sheets it
    // knows; null when it has none (the default).
    virtual OdDbPlotSettingsValidator* plotSettingsValidator() { return nullptr; }

    // The class description "OdDbBaseHostAppServices" of the host services' base,
    // by which the graphics system finds them; null until registered. Hosts keep
    // answering OdRxObject's description as their class.
    static OdRxClass* baseDesc() { return g_pBaseDesc; }
    // OdError 313 when registered already, 255 when not registered.
    static void rxInit();
    static void rxUninit();

private:
    static OdRxClass* g_pBaseDesc;
};
