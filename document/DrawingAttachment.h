// CDrawingAttachment: what a higher folder keeps with one drawing for exactly as long as the
// drawing lives, whichever of its windows come and go (the windows' one undo history). The
// drawing holds it, shared with those who use it, and knows nothing of it but that it can be let
// go; a drawing read afresh into the same document keeps it (its holder decides what to forget).
#pragma once

class CDrawingAttachment {
public:
    virtual ~CDrawingAttachment() = default;

protected:
    CDrawingAttachment() = default;
    CDrawingAttachment(const CDrawingAttachment&) = delete;
    CDrawingAttachment& operator=(const CDrawingAttachment&) = delete;
};
