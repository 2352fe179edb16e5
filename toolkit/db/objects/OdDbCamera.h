#pragma once
// OdDbCamera: the model-space entity that shows a perspective named view: it
// mirrors the view's eye point, direction, lens and clipping. The view's extra
// id holds its camera's id. Cameras live on the layer
// "*temporary_system_cameras_layer", made when the first one is.
//
// updateViewCameras walks the view table so that exactly the perspective views
// (those without flag bit 0x01) have a camera: it makes the missing ones,
// updates the others and erases those of views whose perspective is off.

#include "db/objects/OdDbAbstractViewTableRecord.h"
#include "db/objects/OdDbEntity.h"

class OdDbDatabase;

class OdDbCameraImpl : public OdDbEntityImpl {
public:
    OdDbObjectId m_viewId;
    // The view of a camera without a view id (not database-resident).
    OdDbViewTableRecordPtr m_pTemporaryView;
    OdGePoint3d m_position;
    OdGeVector3d m_direction = OdGeVector3d::kZAxis;  // from the target to the eye
    double m_lensLength = 50.0;                        // millimetres
    double m_horizontalFov = 0.0;                      // radians
    double m_verticalFov = 0.0;
    double m_twist = 0.0;
    OdUInt8 m_extraFlag = 0;
    OdUInt8 m_bFrontClip = 0;
    double m_frontClipDistance = 0.0;
    OdUInt8 m_bBackClip = 0;
    double m_backClipDistance = 0.0;
};

class OdDbCamera : public OdDbEntity {
    OD_RX_DECLARE_CHECKED_CLASS(OdDbCamera)

    // A new camera; OdError code 255 while the class is not registered.
    static OdSmartPtr<OdDbCamera> createObject();

    // The view opened in the mode; without a view id the temporary view (made
    // for a camera outside a database); null when there is none.
    OdDbViewTableRecordPtr getView(OdDb::OpenMode mode = OdDb::kForRead) const;
    // Links the camera to the view (write guard): the temporary view goes and
    // the view's extra id names the camera. The id stored already changes nothing.
    void setView(const OdDbObjectId& viewId);
    // Copies the view's eye, lens, twist and clipping; nothing without a view.
    void updateFromView();

    OdDbObjectId viewId() const;
    OdGePoint3d position() const;
    OdGeVector3d direction() const;
    double lensLength() const;
    double horizontalFieldOfView() const;
    double verticalFieldOfView() const;
    double twist() const;

    static void rxInit();
    static void rxUninit();

    OdDbCameraImpl* cameraImpl() const { return static_cast<OdDbCameraImpl*>(impl()); }

protected:
    OdDbCamera();
};
typedef OdSmartPtr<OdDbCamera> OdDbCameraPtr;

extern const OdChar kCameraLayerName[];  // "*temporary_system_cameras_layer"

// The pass over the database's view table (erased records skipped).
void updateViewCameras(OdDbDatabase* pDb);
// One view of the pass. An extra id naming an object that is not a camera is
// ignored while perspective is on and throws OdError_NotThatKindOfClass while
// it is off.
void syncCameraWithView(OdDbViewTableRecord* pView);
