// Whether shapes read together name a dimension's value text from outside its dimension. A value
// text belongs to its dimension alone and is written inside it. A shape whose area text is a value
// text, or a text whose owner is one, would make the archive writer meet that text first, outside
// its dimension, and the archive reader refuses a dimension whose text was not made inside it:
// whatever reads shapes (a drawing's layer, a pasted block) refuses such shapes with one rule.
#pragma once

#include <vector>

class CVxShape;

// True when a shape of the list, a member inside its groups, or a dimension's value text among
// them has a dimension's value text of the list as its area text or as its owner.
bool NamesValueText(const std::vector<CVxShape*>& shapes);
