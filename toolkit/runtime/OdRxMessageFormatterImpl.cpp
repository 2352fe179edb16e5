/*
 * Turns a code into text: messageText searches a fixed table, and formatMessageV copies the text
 * it finds, putting arguments in place of placeholders. A code that is not in the table gives a
 * text with its number.
 */
#include "runtime/OdRxMessageFormatterImpl.h"

#include "runtime/OdResult.h"

namespace {

struct Message {
    OdUInt32 code;
    const OdChar* text;
};

const Message kMessages[] = {
    {eOk, u"No error"},
    {eNotImplementedYet, u"Not implemented yet"},
    {eNotApplicable, u"Not supported by this object"},
    {eInvalidInput, u"Invalid argument"},
    {eOutOfMemory, u"Out of memory"},
    {eInvalidIndex, u"Index out of range"},
    {eInvalidKey, u"Unknown key"},
    {eNotThatKindOfClass, u"Object is not of the wanted class"},
    {eInvalidVariantType, u"Variant holds another type"},
    {eInvalidDate, u"Date or time out of range"},
    {eSingularMatrix, u"Singular matrix"},
    {eParallelProjection, u"Projection direction is parallel to the plane"},
    {eNotInitializedYet, u"Toolkit is not initialized"},
    {eCharacterNotConvertible, u"Character cannot be converted"},
    {eExtendedError, u"Error with its own description"},
    {eNoThreadData, u"No thread data"},
    {803, u"Object of class %1 is not of class %2"},
};

}  // namespace

const OdChar* OdRxMessageFormatterImpl::messageText(OdUInt32 code)
{
    for (const Message& m : kMessages) {
        if (m.code == code)
            return m.text;
    }
    return nullptr;
}

OdString OdRxMessageFormatterImpl::formatMessageV(OdUInt32 code, const OdString* args, int nArgs) const
{
    const OdChar* text = messageText(code);
    if (!text) {
        OdString unknown;
        unknown.format(u"Error %u", unsigned(code));
        return unknown;
    }
    OdString result;
    for (const OdChar* p = text; *p; ++p) {
        // A percent sign that no digit from 1 to 9 follows is copied as it stands. At the last
        // character p[1] is the terminating null, so the test stays inside the text.
        if (p[0] == u'%' && p[1] >= u'1' && p[1] <= u'9') {
            const int i = p[1] - u'1';
            // A placeholder without an argument is dropped: 803 with the single argument Circle
            // ends in "is not of class ".
            if (i < nArgs && args)
                result += args[i];
            // Passes the percent sign; the loop's own step then passes the digit.
            ++p;
        } else {
            result += *p;
        }
    }
    return result;
}
