// Device-context state guards: each takes a device context and a value, applies the value in its
// constructor and puts the previous one back in its destructor, so that drawing code leaves a
// device context as it found it whatever way it returns. Guards own nothing: the objects they
// select belong to the caller and must outlive the guard. Guards nest; destroy them in reverse.
#pragma once

#include <afxwin.h>

class CGDI {
public:
    CGDI(const CGDI&) = delete;
    CGDI& operator=(const CGDI&) = delete;
    // Clears the stored device context; the derived guard has restored its value by then.
    virtual ~CGDI();

    CDC* GetDC() const { return m_pDC; }

protected:
    explicit CGDI(CDC* pDC) : m_pDC(pDC) {}

    CDC* m_pDC;
};

// Selects a pen, brush, font or bitmap for the guard's lifetime. An object without a GDI handle
// selects nothing (and restores nothing).
template <class T>
class CGDIObject : public CGDI {
public:
    CGDIObject(CDC* pDC, T* object) : CGDI(pDC) {
        if (object != nullptr && object->m_hObject != nullptr) m_previous = pDC->SelectObject(object->m_hObject);
    }
    CGDIObject(CDC* pDC, T& object) : CGDIObject(pDC, &object) {}
    ~CGDIObject() override {
        if (m_previous != nullptr) m_pDC->SelectObject(m_previous);
    }

private:
    HGDIOBJ m_previous = nullptr;
};

// Selects a stock object (BLACK_PEN, NULL_BRUSH, ...) and selects the previous object back.
class CGDIStockObject : public CGDI {
public:
    CGDIStockObject(CDC* pDC, int stockIndex);
    ~CGDIStockObject() override;

private:
    HGDIOBJ m_previous = nullptr;
};

class CGDIBackMode : public CGDI {
public:
    CGDIBackMode(CDC* pDC, int mode) : CGDI(pDC), m_previous(pDC->SetBkMode(mode)) {}
    ~CGDIBackMode() override;

private:
    int m_previous;
};

class CGDIBackColor : public CGDI {
public:
    CGDIBackColor(CDC* pDC, COLORREF color) : CGDI(pDC), m_previous(pDC->SetBkColor(color)) {}
    ~CGDIBackColor() override;

private:
    COLORREF m_previous;
};

class CGDITextColor : public CGDI {
public:
    CGDITextColor(CDC* pDC, COLORREF color) : CGDI(pDC), m_previous(pDC->SetTextColor(color)) {}
    ~CGDITextColor() override;

private:
    COLORREF m_previous;
};

class CGDITextAlign : public CGDI {
public:
    CGDITextAlign(CDC* pDC, UINT align) : CGDI(pDC), m_previous(pDC->SetTextAlign(align)) {}
    ~CGDITextAlign() override;

private:
    UINT m_previous;
};

// AD_COUNTERCLOCKWISE or AD_CLOCKWISE.
class CGDIArcDirection : public CGDI {
public:
    CGDIArcDirection(CDC* pDC, int direction) : CGDI(pDC), m_previous(pDC->SetArcDirection(direction)) {}
    ~CGDIArcDirection() override;

private:
    int m_previous;
};

// The foreground mix mode (R2_COPYPEN, R2_NOT, ...).
class CGDIROP : public CGDI {
public:
    CGDIROP(CDC* pDC, int rop) : CGDI(pDC), m_previous(pDC->SetROP2(rop)) {}
    ~CGDIROP() override;

private:
    int m_previous;
};

// Combines a region given in logical units (moved by the viewport origin, as clip regions are
// device units) into the clip region with a mode (RGN_AND keeps only the region, RGN_DIFF leaves
// it out), and puts the previous clip (or no clip) back. A null region changes nothing.
class CGDIClipRegion : public CGDI {
public:
    CGDIClipRegion(CDC* pDC, const CRgn* region, int mode);
    ~CGDIClipRegion() override;

private:
    CRgn m_previous;
    bool m_hadClip = false;
    bool m_active = false;
};
