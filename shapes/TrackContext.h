// CTrackContext: the state of one interactive reshape of a shape. The shape makes it
// (CVxShape::CreateTrackContext) with the geometry it starts from; the drag loop or the link
// update that asked for it owns and deletes it. Between creation and CVxShape::EndTrack only the
// context changes, never the shape. Each shape class derives its own context and appends its
// working geometry.
#pragma once

#include "shapes/LongPoint.h"

#include <cstdint>

class CShapeView;

class CTrackContext {
public:
    // Negative handle codes shared by the classes.
    static constexpr int32_t kWholeShape = -1;
    static constexpr int32_t kRotation = -2;

    CTrackContext(int32_t handle, void* parameter) : m_handle(handle), m_parameter(parameter) {}
    virtual ~CTrackContext() = default;
    CTrackContext(const CTrackContext&) = delete;
    CTrackContext& operator=(const CTrackContext&) = delete;

    // A handle index, or a negative code of the class.
    int32_t m_handle = 0;
    // Null from the drag loop; a RotationParams for kRotation.
    void* m_parameter = nullptr;
    // Set by the caller after creation.
    CShapeView* m_view = nullptr;
    // Class-specific (for example: the two points were exchanged).
    uint8_t m_flag = 0;
    // Shift and Alt were held at the last move.
    uint8_t m_shift = 0;
    uint8_t m_alt = 0;
};

// The arguments of CVxShape::Rotate, as the parameter of a rotation drag.
struct RotationParams {
    int32_t angle = 0;
    int16_t centreKind = 0;
    LongPoint point;
};
