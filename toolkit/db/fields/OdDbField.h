#pragma once
// OdDbField: a computed text that other objects embed, kept in their field
// dictionaries. A field has an evaluator ("_text" for plain text), a field code
// that may hold placeholders for its child fields ("%<\_FldIdx n>%") and the
// objects it refers to ("%<\_ObjIdx n>%"), a value with its display format and
// the evaluated text of that value.
//
// Ids written into texts are object handles: stable numbers, never addresses.

#include "db/core/OdDbObject.h"
#include "db/fields/OdFieldValue.h"

class OdDbFieldImpl : public OdDbObjectImpl {
public:
    enum TextFlags : OdUInt32 {
        kObjectIdPlaceholders = 0x01,  // referenced objects as "%<\_ObjId n>%"
        kEvaluatedText = 0x02,
        kChildTexts = 0x04,            // the code, children as their evaluated texts
        kFieldIdPlaceholder = 0x08,    // the field as "%<\_FldId n>%"
        kAddMarkers = 0x10,            // wrapped in "%<" ... ">%"
        kStripOptions = 0x40,
        kChildIdPlaceholders = 0x800,  // children as their "%<\_FldId n>%"
        kPlainValue = 0x1000           // with kEvaluatedText: the value in plain mode
    };
    // The evaluation state whose stored evaluated text is the answer as it stands.
    static constexpr OdInt32 kEvaluatedTextFinal = 4;

    // Composes the code or the evaluated text under the flags.
    void fieldText(OdString& out, OdUInt32 flags);
    // Replaces each child's placeholder by that child's text under flags; an
    // erased child leaves its placeholder. A child that is not a field throws
    // OdError_NotThatKindOfClass. Text a child put in is not searched again.
    void substituteChildFields(OdString& code, OdUInt32 flags) const;
    // The format of the code's option (backslash, "f", a quoted text) becomes
    // the field's format; a code without a whole option changes nothing.
    void formatFromCode();
    // Gives the value the field's format, with the database's precision added
    // for reals and points that name none.
    void prepareValueFormat();

    OdString m_evaluatorId;
    OdString m_code;
    OdDbObjectIdArray m_childIds;
    OdDbObjectIdArray m_objectIds;
    OdString m_format;
    OdInt32 m_evaluationState = 0;
    OdFieldValue m_value;
    OdString m_evaluatedText;  // empty until computed
};

class OdDbField : public OdDbObject {
    OD_RX_DECLARE_CHECKED_CLASS(OdDbField)

    // OdError code 255 when the class is not registered.
    static OdSmartPtr<OdDbField> createObject();

    // The code or the evaluated text (read guard); see OdDbFieldImpl::TextFlags.
    OdString& fieldText(OdString& out, OdUInt32 flags) const;
    // The child field at an index (read guard); OdError_InvalidIndex past the children.
    OdDbObjectId childId(OdInt32 index) const;

    OdDbFieldImpl* fieldImpl() const { return static_cast<OdDbFieldImpl*>(impl()); }

    static void rxInit();
    static void rxUninit();

protected:
    OdDbField();
};
typedef OdSmartPtr<OdDbField> OdDbFieldPtr;

// Adds the markers "%<" and ">%" unless the text (of two or more characters)
// begins with "%" or has "<" second.
void wrapFieldCode(OdString& text);
