/*
 * Works in two passes, because a shape may name the value text of a dimension later in the list:
 * the first gathers the value texts, the second looks for parts naming one.
 */
#include "annotation/ValueTextNames.h"

#include "annotation/ShapeParts.h"
#include "annotation/VxDimStr.h"

#include <unordered_set>

bool NamesValueText(const std::vector<CVxShape*>& shapes) {
    std::unordered_set<const CVxShape*> valueTexts;
    for (CVxShape* shape : shapes) {
        ForShapeAndParts(*shape, [&](CVxShape& part) {
            if (const auto* dimension = dynamic_cast<const CVxAssocDim*>(&part)) valueTexts.insert(dimension->GetValueText());
        });
    }
    // A dimension without a text put null in the set, which a part without an attached text would
    // match.
    valueTexts.erase(nullptr);
    if (valueTexts.empty()) return false;
    bool names = false;
    for (CVxShape* shape : shapes) {
        ForShapeAndParts(*shape, [&](CVxShape& part) {
            const auto* text = dynamic_cast<const CVxDimStr*>(&part);
            names = names || valueTexts.count(part.GetAttachedText()) != 0 ||
                    (text != nullptr && valueTexts.count(text->GetOwner()) != 0);
        });
    }
    return names;
}
