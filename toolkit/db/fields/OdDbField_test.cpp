/*
 * Builds fields in a test database, links them to children, objects, values and formats, and
 * compares the text they compose under numeric flag sets. Handles are fixed because id
 * placeholders print them in decimal: a field created with 0x41 is expected as 65. newField writes
 * evaluator and code straight into the implementation object, and textOf narrows the result so
 * that plain string literals can be compared. The cases cover substitution, number formats, marker
 * wrapping, refused children and fields that contain themselves.
 */
#include "db/fields/OdDbField.h"

#include "db/fields/testing/NarrowText.h"
#include "db/objects/testing/EntityTestFixtures.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Fields : public EntityTest {
protected:
    // A resident field of the evaluator and code, with a handle.
    OdDbFieldPtr newField(const OdChar* evaluator, const OdChar* code, OdUInt64 handle)
    {
        OdDbFieldPtr pField = OdDbField::createObject();
        pDb->addNewObject(pField, OdDbObjectId(), OdDbHandle(handle));
        pField->fieldImpl()->m_evaluatorId = evaluator;
        pField->fieldImpl()->m_code = code;
        return pField;
    }
    std::string textOf(const OdDbField* pField, OdUInt32 flags)
    {
        OdString out;
        return narrowText(pField->fieldText(out, flags));
    }
};

TEST_F(Fields, ATextFieldSubstitutesItsChildrenAndNothingElse)
{
    OdDbFieldPtr pChild = newField(u"AcVar", u"\\AcVar Date", 0x41);
    pChild->fieldImpl()->m_value.impl()->setReal(2.5);
    pChild->fieldImpl()->m_value.setFormat(u"%pr1");
    OdDbFieldPtr pText = newField(u"_text", u"Date: %<\\_FldIdx 0>%", 0x40);
    pText->fieldImpl()->m_childIds.append(pChild->objectId());

    // The three flag sets treat the same child differently: 0x10 inserts its code in markers, 0x04
    // its evaluated value, and 0x800 an id placeholder built from its handle, 0x41 = 65.
    EXPECT_EQ(textOf(pText, 0x10), "Date: %<\\AcVar Date>%");
    EXPECT_EQ(textOf(pText, 0x04), "Date: 2.5");
    EXPECT_EQ(textOf(pText, 0x800), "Date: %<\\_FldId 65>%");
}

TEST_F(Fields, AnErasedChildLeavesItsPlaceholder)
{
    OdDbFieldPtr pChild = newField(u"AcVar", u"x", 0x41);
    OdDbFieldPtr pText = newField(u"_text", u"[%<\\_FldIdx 0>%][%<\\_FldIdx 1>%]", 0x40);
    pText->fieldImpl()->m_childIds.append(pChild->objectId());
    pDb->impl()->undoFiler(pDb, true);  // erased objects stay in memory
    ASSERT_EQ(pChild->erase(), eOk);
    // Placeholder 0 stays because its child is erased, placeholder 1 because the list holds a
    // single child. Neither case throws.
    EXPECT_EQ(textOf(pText, 0), "[%<\\_FldIdx 0>%][%<\\_FldIdx 1>%]");
}

TEST_F(Fields, ARealTakesTheDatabasePrecisionBeforeItsFirstEvaluation)
{
    pDb->setLinearPrecision(3);
    OdDbFieldPtr pField = newField(u"AcVar", u"\\AcVar Length", 0x42);
    pField->fieldImpl()->m_value.impl()->setReal(2.5);
    EXPECT_EQ(textOf(pField, 0x02), "2.500");
    // Asking for the text has a lasting effect: the database precision of 3 is now part of the
    // value's own format.
    EXPECT_EQ(narrowText(pField->fieldImpl()->m_value.getFormat()), "%pr3");
    EXPECT_EQ(textOf(pField, 0x12), "%<2.500>%");
    // Plain mode ignores the precision of 3 and writes 17 characters: one digit, the point and
    // fifteen decimals.
    EXPECT_EQ(textOf(pField, 0x1002), "2.500000000000000");
    // The evaluated text is kept once computed, so it has to be emptied before a new format can
    // show.
    pField->fieldImpl()->m_evaluatedText = OdString();
    // Linear mode 9 lies outside 1 to 6, so the value cannot be formatted and the field shows
    // dashes instead.
    pField->fieldImpl()->m_value.setFormat(u"%lu9");
    EXPECT_EQ(textOf(pField, 0x02), "----");
    EXPECT_EQ(textOf(pField, 0x12), "%<---->%");
    // In the final state the stored text is returned untouched, even when the plain value is asked
    // for.
    pField->fieldImpl()->m_evaluationState = OdDbFieldImpl::kEvaluatedTextFinal;
    pField->fieldImpl()->m_evaluatedText = u"kept";
    EXPECT_EQ(textOf(pField, 0x02), "kept");
    EXPECT_EQ(textOf(pField, 0x1002), "kept");
}

TEST_F(Fields, TheFormatComesFromTheCodesOption)
{
    OdDbFieldPtr pField = newField(u"AcVar", u"\\AcVar Length \\f \"%lu2%pr1\"", 0x42);
    pField->fieldImpl()->m_value.impl()->setReal(2.26);
    // The option's "%lu2%pr1" rounds 2.26 to one decimal.
    EXPECT_EQ(textOf(pField, 0x02), "2.3");
    EXPECT_EQ(textOf(pField, 0x40), "Length");
}

TEST_F(Fields, CodesAreWrappedUnlessTheyAreFieldCodes)
{
    struct Case { const OdChar* text; const char* want; };
    // The text "a<b" stays bare because its second character is "<", while the empty text still
    // gets both markers.
    const Case kCases[] = {{u"x", "%<x>%"}, {u"", "%<>%"}, {u"%<a>%", "%<a>%"}, {u"a<b", "a<b"}, {u"ab", "%<ab>%"}};
    for (const Case& c : kCases) {
        OdString text = c.text;
        wrapFieldCode(text);
        EXPECT_EQ(narrowText(text), c.want);
    }
    OdDbFieldPtr pField = newField(u"AcVar", u"x", 0x42);
    EXPECT_EQ(textOf(pField, 0x10), "%<x>%");
    EXPECT_EQ(textOf(pField, 0x08), "%<\\_FldId 66>%");
}

TEST_F(Fields, ReferencedObjectsAreWrittenByHandle)
{
    const OdDbObjectId target = pDb->addNewObject(newTestObject(), OdDbObjectId(), OdDbHandle(0x2AF));
    OdDbFieldPtr pField = newField(u"AcObjProp", u"\\AcObjProp Object(%<\\_ObjIdx 0>%).Area", 0x42);
    pField->fieldImpl()->m_objectIds.append(target);
    // Without flag 0x01 the placeholder becomes the bare handle: 0x2AF = 2*256 + 10*16 + 15 = 687.
    EXPECT_EQ(textOf(pField, 0), "\\AcObjProp Object(687).Area");
    EXPECT_EQ(textOf(pField, 0x01), "\\AcObjProp Object(%<\\_ObjId 687>%).Area");
}

TEST_F(Fields, ChildrenThatAreNotFieldsOrOutOfRangeAreRefused)
{
    OdDbFieldPtr pText = newField(u"_text", u"%<\\_FldIdx 0>%", 0x40);
    pText->fieldImpl()->m_childIds.append(pDb->addNewObject(newTestObject()));
    EXPECT_EQ(odErrorCodeOf([&] { textOf(pText, 0); }), eNotThatKindOfClass);
    // The one child has index 0, so 1 is the first index past the end.
    EXPECT_EQ(odErrorCodeOf([&] { pText->childId(1); }), eInvalidIndex);
    EXPECT_EQ(odErrorCodeOf([&] { pText->childId(-1); }), eInvalidIndex);
}

TEST_F(Fields, SelfReferenceEndsAtItsPlaceholder)
{
    // A child whose text holds placeholder 0 again is substituted once.
    OdDbFieldPtr pChild = newField(u"_text", u"<%<\\_FldIdx 0>%>", 0x41);
    OdDbFieldPtr pText = newField(u"_text", u"%<\\_FldIdx 0>%", 0x40);
    pText->fieldImpl()->m_childIds.append(pChild->objectId());
    EXPECT_EQ(textOf(pText, 0), "<%<\\_FldIdx 0>%>");

    // A field that is its own child.
    OdDbFieldPtr pSelf = newField(u"_text", u"a%<\\_FldIdx 0>%b", 0x43);
    pSelf->fieldImpl()->m_childIds.append(pSelf->objectId());
    // The field meets itself while it is being composed, so its id placeholder (0x43 = 67) is
    // written and the recursion ends.
    EXPECT_EQ(textOf(pSelf, 0), "a%<\\_FldId 67>%b");

    // Two fields that hold each other.
    OdDbFieldPtr pA = newField(u"_text", u"A(%<\\_FldIdx 0>%)", 0x44);
    OdDbFieldPtr pB = newField(u"_text", u"B(%<\\_FldIdx 0>%)", 0x45);
    pA->fieldImpl()->m_childIds.append(pB->objectId());
    pB->fieldImpl()->m_childIds.append(pA->objectId());
    // A expands B, and B meets A again, which is still being composed, so A appears as its id
    // placeholder, 0x44 = 68.
    EXPECT_EQ(textOf(pA, 0), "A(B(%<\\_FldId 68>%))");
}

}  // namespace
