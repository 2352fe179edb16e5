#pragma once
// OdGiAbstractClipBoundary: the object that describes where a clip boundary came from
// (a spatial filter, a section, ...). Whoever holds one owns it; clone gives an
// independent copy of the same kind.

class OdGiAbstractClipBoundary {
public:
    virtual ~OdGiAbstractClipBoundary() = default;
    // The kind of boundary (0 for the plain one).
    virtual int type() const { return 0; }
    virtual OdGiAbstractClipBoundary* clone() const = 0;
};
