// CMeasureFields: the status bar's four measurement read-outs while a shape is drawn or dragged.
// A field shows the label of a kind (-3 to 8) followed by the value: an angle for kinds below 1,
// else a length (16.16 drawing units) in the document's units at the active layer's scale.
// Every field is empty between drags. The fields read the view's document; they do not own the
// view: the view owns them.
#pragma once

#include <afxwin.h>

#include <cstdint>

class CEditingContext;

class CMeasureFields {
public:
    static constexpr int kCount = 4;

    explicit CMeasureFields(const CEditingContext& edit) : m_edit(edit) {}

    // Shows a value in field index; an index or a kind out of range changes nothing.
    void Set(int index, int kind, int32_t value);
    void Clear();
    const CString& Get(int index) const { return m_text[index]; }
    // Whether a field shows something (a drag is measured).
    bool IsMeasuring() const;
    // The text a field shows for a value of a kind.
    CString Text(int kind, int32_t value) const;

private:
    const CEditingContext& m_edit;
    CString m_text[kCount];
};
