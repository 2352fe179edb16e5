// Whether shapes read together name one area text twice. A shape's attached text (its area
// read-out, a dimension line's text) is that shape's alone: named by a second shape as well, or by
// itself, it would be taken away and deleted through one of them while the other still names it.
// A group's members are held to this as the shapes of a layer are.
#pragma once

#include <vector>

class CVxShape;

// True when two of the shapes, the members inside their groups and the dimensions' value texts
// among them have the same attached text, or one has itself as its attached text.
bool NamesAttachedTextTwice(const std::vector<CVxShape*>& shapes);
