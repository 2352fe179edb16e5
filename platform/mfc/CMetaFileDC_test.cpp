#include <afxwin.h>

#include "platform/testing/DibSurface.h"
#include "platform/testing/gtest_wine.h"

namespace {

const int kSize = 48;

void DrawScene(CDC& dc) {
    CPen blue(PS_SOLID, 3, RGB(0, 0, 255));
    CBrush red(RGB(255, 0, 0));
    CPen* oldPen = dc.SelectObject(&blue);
    CBrush* oldBrush = dc.SelectObject(&red);
    dc.Rectangle(4, 4, 24, 20);
    dc.Ellipse(20, 20, 44, 44);
    dc.MoveTo(2, 40);
    dc.LineTo(40, 2);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
    dc.FillSolidRect(30, 6, 10, 6, RGB(0, 160, 0));
}

// The frame of a kSize x kSize pixel picture in 0.01 mm of the reference device.
CRect PictureFrame(CDC& reference) {
    const int width = reference.GetDeviceCaps(HORZSIZE) * 100;
    const int height = reference.GetDeviceCaps(VERTSIZE) * 100;
    const int pixelsX = reference.GetDeviceCaps(HORZRES);
    const int pixelsY = reference.GetDeviceCaps(VERTRES);
    return CRect(0, 0, MulDiv(kSize, width, pixelsX), MulDiv(kSize, height, pixelsY));
}

TEST(MetaFileDC, PlaybackMatchesDirectDrawing) {
    DibSurface direct(kSize, kSize);
    DrawScene(direct.Dc());

    CClientDC screen(nullptr);
    const CRect frame = PictureFrame(screen);
    CMetaFileDC recorder;
    ASSERT_TRUE(recorder.CreateEnhanced(&screen, nullptr, &frame, "Kestrane\0test\0"));
    // The picture starts as a white rectangle, as the background of the direct surface.
    recorder.FillSolidRect(0, 0, kSize, kSize, RGB(255, 255, 255));
    DrawScene(recorder);
    HENHMETAFILE metafile = recorder.CloseEnhanced();
    ASSERT_NE(metafile, nullptr);
    EXPECT_EQ(recorder.m_hDC, nullptr);

    DibSurface played(kSize, kSize, RGB(128, 128, 128));
    const CRect target(0, 0, kSize, kSize);
    EXPECT_TRUE(played.Dc().PlayMetaFile(metafile, &target));
    DeleteEnhMetaFile(metafile);

    // Interior pixels must agree; the frame's rounding may move edges by a pixel.
    const POINT probes[] = {{10, 10}, {32, 32}, {35, 8}, {44, 4}, {2, 2}, {45, 45}, {6, 30}};
    for (const POINT& p : probes) {
        EXPECT_EQ(played.Pixel(p.x, p.y), direct.Pixel(p.x, p.y)) << p.x << "," << p.y;
    }
    EXPECT_EQ(played.CountPixels(RGB(128, 128, 128)), 0);
    EXPECT_LT(played.CountDifferences(direct), kSize * 4);
}

TEST(MetaFileDC, AnUnclosedRecordingIsDiscarded) {
    CMetaFileDC recorder;
    ASSERT_TRUE(recorder.CreateEnhanced(nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(GetObjectType(recorder.m_hDC), static_cast<DWORD>(OBJ_ENHMETADC));
    EXPECT_EQ(recorder.m_hAttribDC, recorder.m_hDC);
    recorder.Rectangle(0, 0, 5, 5);
    // Destroyed here without CloseEnhanced: nothing to assert but that it does not leak or fail.
}

TEST(MetaFileDC, CloseWithoutRecordingAnswersNull) {
    CMetaFileDC recorder;
    EXPECT_EQ(recorder.CloseEnhanced(), nullptr);
}

}  // namespace
