/*
 * Composes the text of a field from its code, its value and its child fields. The code refers to
 * children and objects by their index in the field's own arrays, and composing replaces these
 * placeholders with child text, object numbers or id placeholders, as the flags ask. Children are
 * composed recursively through the same path, and a per-thread list of fields in progress stops a
 * cycle. Evaluated text is formatted on first need and kept in the field, after its format has
 * been completed from the code and the database's precision.
 */
#include "db/fields/OdDbField.h"

#include "db/core/OdDbClassRegistration.h"
#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbHandle.h"
#include "runtime/OdError.h"

#include <string>
#include <vector>

OD_RX_DEFINE_CLASS(OdDbField, OdDbObject)

namespace {

const OdChar kFieldIndexTag[] = u"%<\\_FldIdx ";
const OdChar kObjectIndexTag[] = u"%<\\_ObjIdx ";
const OdChar kNoValueText[] = u"----";

// The fields whose text is being composed on this thread, outermost first: a
// field met again among its own children is written as its placeholder.
thread_local std::vector<const OdDbFieldImpl*> t_composing;

// Keeps a field on the list for as long as its text is being composed. The destructor also runs
// when opening or composing a child throws, so no stale entry makes a later call mistake the field
// for its own ancestor.
class ComposingScope {
public:
    explicit ComposingScope(const OdDbFieldImpl* pImpl) { t_composing.push_back(pImpl); }
    ~ComposingScope() { t_composing.pop_back(); }
    ComposingScope(const ComposingScope&) = delete;
    ComposingScope& operator=(const ComposingScope&) = delete;
};

bool isComposing(const OdDbFieldImpl* pImpl)
{
    for (const OdDbFieldImpl* p : t_composing) {
        if (p == pImpl)
            return true;
    }
    return false;
}

OdString asciiText(const std::string& text)
{
    return OdString(text.c_str());
}

// "%<\_FldId n>%" with the object's handle taken as a signed 64-bit number.
OdString fieldIdPlaceholder(const OdDbObjectId& id)
{
    // A handle with its top bit set comes out negative here, whereas objectNumberText writes the
    // handle as an unsigned number.
    const OdInt64 n = OdInt64(OdUInt64(id.getHandle()));
    return OdString(u"%<\\_FldId ") + asciiText(std::to_string(n)) + u">%";
}

OdString objectNumberText(const OdDbObjectId& id, bool bPlaceholder)
{
    const OdString number = asciiText(std::to_string(OdUInt64(id.getHandle())));
    return bPlaceholder ? OdString(u"%<\\_ObjId ") + number + u">%" : number;
}

// Replaces each placeholder "tag n>%" of the text in one pass: textOf(n) gives
// the replacement, or false to keep the placeholder. Inserted text is never
// searched again.
template <class TextOf>
OdString replacePlaceholders(const OdString& text, const OdChar* tag, TextOf&& textOf)
{
    int tagLength = 0;
    while (tag[tagLength])
        ++tagLength;
    const OdChar* p = text.c_str();
    const int length = text.getLength();
    std::u16string out;
    out.reserve(std::size_t(length));
    int i = 0;
    while (i < length) {
        const int at = text.find(tag, i);
        if (at < 0)
            break;
        out.append(p + i, std::size_t(at - i));
        int k = at + tagLength;
        long long n = 0;
        int digits = 0;
        // Ten digits at most keep n far from overflowing, and the check against 0x7FFFFFFF below
        // makes the cast to int exact. With an eleventh digit the closing ">%" is not found at k,
        // so the placeholder stays.
        while (k < length && p[k] >= u'0' && p[k] <= u'9' && digits < 10) {
            n = n * 10 + (p[k++] - u'0');
            ++digits;
        }
        OdString replacement;
        if (digits > 0 && k + 1 < length && p[k] == u'>' && p[k + 1] == u'%' && n <= 0x7FFFFFFF &&
            textOf(int(n), replacement)) {
            out.append(replacement.c_str(), std::size_t(replacement.getLength()));
            i = k + 2;
        } else {
            // Just the tag is copied and the search goes on right behind it, so a proper
            // placeholder further on in the same text is still found.
            out.append(p + at, std::size_t(tagLength));
            i = at + tagLength;
        }
    }
    out.append(p + i, std::size_t(length - i));
    return OdString(out.c_str(), int(out.size()));
}

OdString trimmedBlanks(const OdString& text)
{
    int first = 0;
    int last = text.getLength();
    while (first < last && text.getAt(first) == u' ')
        ++first;
    while (last > first && text.getAt(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

OdString removedAll(const OdString& text, const OdString& what)
{
    // An empty search text would be found at each position without moving on, and the loop below
    // would never end.
    if (what.isEmpty())
        return text;
    std::u16string s(text.c_str(), std::size_t(text.getLength()));
    const std::u16string w(what.c_str(), std::size_t(what.getLength()));
    std::u16string out;
    std::size_t at = 0;
    for (;;) {
        const std::size_t hit = s.find(w, at);
        if (hit == std::u16string::npos)
            break;
        out.append(s, at, hit - at);
        at = hit + w.size();
    }
    out.append(s, at, std::u16string::npos);
    return OdString(out.c_str(), int(out.size()));
}

}  // namespace

void wrapFieldCode(OdString& text)
{
    if (text.getLength() >= 2 && (text.getAt(0) == u'%' || text.getAt(1) == u'<'))
        return;
    text = OdString(u"%<") + text + u">%";
}

// ---- OdDbFieldImpl ----

void OdDbFieldImpl::fieldText(OdString& out, OdUInt32 flags)
{
    // Works in three stages: derive the flags for the children, pick the text (evaluated, id
    // placeholder or code with its placeholders replaced), then add the markers. The field goes on
    // the list first so that children composed below can recognise it.
    ComposingScope composing(this);
    OdUInt32 childFlags = flags;
    // This request concerns the direct children: they are told to give their own id placeholder,
    // while this field drops that flag and writes its code around them.
    if (flags & kChildIdPlaceholders) {
        childFlags = (childFlags & ~OdUInt32(kChildIdPlaceholders)) | kFieldIdPlaceholder;
        flags &= ~OdUInt32(kFieldIdPlaceholder);
    }
    // Here the field keeps its code but its children give their evaluated text. A request for id
    // placeholders takes precedence.
    if ((flags & kChildTexts) && !(flags & (kFieldIdPlaceholder | kChildIdPlaceholders)))
        childFlags = (childFlags & ~OdUInt32(kChildTexts)) | kEvaluatedText;

    OdString text = m_code;
    // A text field is just its code with the children filled in. It returns before the marker
    // step, so it never gets markers of its own.
    if (m_evaluatorId == u"_text") {
        substituteChildFields(text, childFlags);
        out = text;
        return;
    }
    if (flags & kEvaluatedText) {
        if (m_evaluationState == kEvaluatedTextFinal) {
            text = m_evaluatedText;
        } else if (flags & kPlainValue) {
            text = m_value.format(OdFieldValueImpl::kPlain, m_pDatabase);
        } else {
            // An empty stored text means not formatted yet. The dashes for a missing value go into
            // the local text alone, so they are not stored as a result and a later call formats
            // again.
            if (m_evaluatedText.isEmpty()) {
                if (m_value.getFormat().isEmpty())
                    prepareValueFormat();
                m_evaluatedText = m_value.formattedText(m_pDatabase);
            }
            text = m_evaluatedText;
            if (text.isEmpty())
                text = kNoValueText;
        }
    } else if (flags & kFieldIdPlaceholder) {
        text = fieldIdPlaceholder(m_id);
    } else {
        if (flags & kStripOptions) {
            // With evaluator id "Ev", the code \Ev Name \f "%lu2" first loses "\Ev " and is then
            // cut at " \f ", which leaves Name.
            text = removedAll(text, OdString(u"\\") + m_evaluatorId + u" ");
            const int option = text.find(u" \\f ");
            if (option >= 0)
                text = text.left(option);
            text = trimmedBlanks(text);
        }
        const bool bObjectPlaceholders = (flags & (kObjectIdPlaceholders | kChildIdPlaceholders)) != 0;
        // Object placeholders are replaced before the children are filled in. In the other order,
        // an object index left in a child's text would be looked up in this field's array.
        text = replacePlaceholders(text, kObjectIndexTag, [&](int index, OdString& replacement) {
            if (OdUInt32(index) >= m_objectIds.size())
                return false;
            replacement = objectNumberText(m_objectIds[OdUInt32(index)], bObjectPlaceholders);
            return true;
        });
        substituteChildFields(text, childFlags);
    }
    // A code that holds child id placeholders is left without markers, but evaluated text gets
    // them whenever they are asked for.
    if ((flags & kAddMarkers) && ((flags & kEvaluatedText) || !(flags & kChildIdPlaceholders)))
        wrapFieldCode(text);
    out = text;
}

void OdDbFieldImpl::substituteChildFields(OdString& code, OdUInt32 flags) const
{
    code = replacePlaceholders(code, kFieldIndexTag, [&](int index, OdString& replacement) {
        if (OdUInt32(index) >= m_childIds.size())
            return false;
        const OdDbObjectId childId = m_childIds[OdUInt32(index)];
        // An erased child cannot supply text, so its index placeholder stays in the code.
        if (childId.isErased())
            return false;
        const OdDbFieldPtr pChild(childId.safeOpenObject());
        // If A contains B and B contains A, composing A reaches A again here and writes its id
        // placeholder, where a further call would recurse without end.
        if (isComposing(pChild->fieldImpl()))
            replacement = fieldIdPlaceholder(childId);
        else
            pChild->fieldText(replacement, flags);
        return true;
    });
}

void OdDbFieldImpl::formatFromCode()
{
    // Takes the text between the first quote after \f and the next quote without a backslash
    // before it, so \f "%lu2" gives %lu2. Backslashes before inner quotes stay in the result.
    // Without an option or a closing quote, m_format is left as it was.
    const int option = m_code.find(u"\\f");
    if (option < 0)
        return;
    const int open = m_code.find(u'"', option);
    if (open < 0)
        return;
    for (int i = open + 1; i < m_code.getLength(); ++i) {
        if (m_code.getAt(i) == u'"' && m_code.getAt(i - 1) != u'\\') {
            m_format = m_code.mid(open + 1, i - open - 1);
            return;
        }
    }
}

void OdDbFieldImpl::prepareValueFormat()
{
    if (m_format.isEmpty() && m_code.find(u"\\f") >= 0)
        formatFromCode();
    // The precision is added to a copy, so m_format keeps what the code or the caller gave and
    // does not take on the database's setting.
    OdString format = m_format;
    const OdInt32 type = m_value.dataType();
    const bool bNeedsPrecision =
        type == OdFieldValueImpl::kDouble || type == OdFieldValueImpl::kPoint || type == OdFieldValueImpl::kPoint3d;
    // A format that already has a precision is kept. Otherwise "%lu2" with a linear precision of 4
    // becomes "%lu2%pr4". Without a database there is no precision to add.
    if (bNeedsPrecision && format.find(u"%pr") < 0 && m_pDatabase) {
        const int precision =
            m_value.unitType() == 2 ? m_pDatabase->angularPrecision() : m_pDatabase->linearPrecision();
        OdString code;
        code.format(u"%%pr%d", precision);
        format += code;
    }
    m_value.setFormat(format);
}

// ---- OdDbField ----

OdDbField::OdDbField() : OdDbObject(new OdDbFieldImpl) {}

OdSmartPtr<OdDbField> OdDbField::createObject()
{
    return odDbCreateObject<OdDbField>();
}

OdString& OdDbField::fieldText(OdString& out, OdUInt32 flags) const
{
    assertReadEnabled();
    // Although this method is const and needs read access alone, the call may store the evaluated
    // text and the value's format in the field's data.
    fieldImpl()->fieldText(out, flags);
    return out;
}

OdDbObjectId OdDbField::childId(OdInt32 index) const
{
    assertReadEnabled();
    const OdDbObjectIdArray& children = fieldImpl()->m_childIds;
    // The sign is tested first, because a negative index turned unsigned would be a huge number
    // and the error should not depend on that conversion.
    if (index < 0 || OdUInt32(index) >= children.size())
        throw OdError_InvalidIndex();
    return children[OdUInt32(index)];
}

void OdDbField::rxInit()
{
    // Unlike an abstract class, this one is registered with a function that creates instances.
    odDbRegisterClass(g_pDesc, u"OdDbField", OdDbObject::desc(), &odDbNewInstance<OdDbField>);
}

void OdDbField::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}
