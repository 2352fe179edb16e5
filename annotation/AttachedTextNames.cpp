/*
 * Collects the attached texts of the shapes and their parts in one set; a text already in it, or a
 * shape naming itself, ends the search.
 */
#include "annotation/AttachedTextNames.h"

#include "annotation/ShapeParts.h"

#include <unordered_set>

bool NamesAttachedTextTwice(const std::vector<CVxShape*>& shapes) {
    std::unordered_set<const CVxShape*> named;
    bool twice = false;
    for (CVxShape* shape : shapes) {
        ForShapeAndParts(*shape, [&](CVxShape& part) {
            const CVxShape* text = part.GetAttachedText();
            if (text == nullptr) return;
            twice = twice || text == &part || !named.insert(text).second;
        });
        if (twice) return true;
    }
    return false;
}
