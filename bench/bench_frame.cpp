// Times one whole frame paint of a skinned 1280 x 800 window with the program's skin (strips,
// caption, buttons, client background) against one plain draw of a 1280 x 800 image, and one
// caption button repainting alone on hover against the whole frame.
#include "BestTime.h"
#include "EmbeddedSkin.h"
#include "GoalLine.h"
#include "TForm.h"
#include "bsSkinData.h"
#include "bsSkinForm.h"

#include <QApplication>
#include <QPainter>
#include <cstdio>

namespace {

// Each timed call repeats a paint kRounds times, and its BestMs figure is divided by kRounds, so
// every printed time is milliseconds for one paint.
constexpr int kWidth = 1280, kHeight = 800, kRounds = 200;

QImage Target()
{
    // This is a black canvas of the full window size that every timed paint draws into, so each
    // run starts on defined pixels.
    QImage target(kWidth, kHeight, QImage::Format_RGB32);
    target.fill(Qt::black);
    return target;
}

} // namespace

int main(int argc, char** argv)
{
    // This is set before QApplication is built and overrides any platform already in the
    // environment, so the benchmark runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TbsSkinData skin;
    TbsCompressedStoredSkin stored;
    stored.SetCompressedData(EmbeddedSkinData());
    // The skin is unpacked from the embedded compressed data before SetSkinData attaches it to the
    // frame.
    skin.LoadCompressedStoredSkin(&stored);
    TForm form;
    TbsSkinForm frame(&form);
    frame.SetSkinData(&skin);
    // The client area is 2 narrower and 25 shorter than the target, so that the window, frame
    // included, comes to kWidth x kHeight, which the check below requires.
    form.SetClientSize(kWidth - 2, kHeight - 25);
    form.SetCaption(QStringLiteral("人事信息管理系统  人事部信息组 制作"));
    // The active look: the window shown and activated on the offscreen platform.
    form.Show();
    // This waits up to 100 rounds of event processing, each up to 10 ms, for the frame to report
    // itself active.
    for (int i = 0; i < 100 && !frame.GetFormActive(); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    // Nothing is timed unless the window has the exact size, skin support and active state the
    // figures describe.
    if (form.size() != QSize(kWidth, kHeight) || !frame.SkinSupport() || !frame.GetFormActive()) {
        std::fprintf(stderr, "the window is not %d x %d, skinned and active\n", kWidth, kHeight);
        return 1;
    }

    QImage target = Target();
    // Each pixel gets a different colour, so the draw is not of a flat image; for example, pixel
    // (300, 10) is qRgb(44, 10, 184).
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            picture.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, (x * y) & 0xFF));

    const double frameMs = BestMs(
                               [&] {
                                   for (int i = 0; i < kRounds; ++i) {
                                       // A new QPainter each round puts painter setup into every
                                       // measured paint, as a real repaint would.
                                       QPainter p(&target);
                                       frame.PaintNCSkin(p);
                                       frame.PaintBG(p);
                                   }
                               },
                               [] {}, 5) /
                           kRounds;
    const double imageMs = BestMs(
                               [&] {
                                   for (int i = 0; i < kRounds; ++i) {
                                       QPainter p(&target);
                                       p.drawImage(0, 0, picture);
                                   }
                               },
                               [] {}, 5) /
                           kRounds;
    // The non-client strips alone are timed here because the hover figure below is reported as a
    // share of this time.
    const double stripsMs = BestMs(
                                [&] {
                                    for (int i = 0; i < kRounds; ++i) {
                                        QPainter p(&target);
                                        frame.PaintNCSkin(p);
                                    }
                                },
                                [] {}, 5) /
                            kRounds;

    TbsActiveSkinObject* close = frame.FindObject(QStringLiteral("closebutton"));
    // This forces the close button into its hovered state with FMorphKf at 1, the state the hover
    // repaint is timed in.
    close->Active = close->FMouseIn = true;
    close->FMorphKf = 1;
    const double hoverMs = BestMs(
                               [&] {
                                   for (int i = 0; i < kRounds; ++i) {
                                       QPainter p(&target);
                                       // Clipping to the button's rectangle limits the repaint to
                                       // the area a hover change touches.
                                       p.setClipRect(close->ObjectRect);
                                       frame.PaintObject(p, close);
                                   }
                               },
                               [] {}, 5) /
                           kRounds;
    // With 0.4 instead of 1, PaintObject draws the intermediate step that is printed as one
    // cross-fade step.
    close->FMorphKf = 0.4;
    const double fadeMs = BestMs(
                              [&] {
                                  for (int i = 0; i < kRounds; ++i) {
                                      QPainter p(&target);
                                      frame.PaintObject(p, close);
                                  }
                              },
                              [] {}, 5) /
                          kRounds;

    std::printf("frame (strips, caption, buttons) + client background, 1280 x 800: %.4f ms\n", frameMs);
    std::printf("QPainter::drawImage of one 1280 x 800 image:                   %.4f ms\n", imageMs);
    std::printf("ratio frame paint / image draw:                                %.2f (goal at most 2)\n",
                frameMs / imageMs);
    // The goal is met when a full frame paint costs at most twice one plain draw of an image of
    // the same size.
    PrintGoal("bench_frame", "frame/drawImage", frameMs / imageMs, "<=", 2);
    std::printf("frame strips alone:                                            %.4f ms\n", stripsMs);
    std::printf(
        "hover repaint of the close button alone:                       %.4f ms (%.1f%% of the frame)\n",
        hoverMs, 100.0 * hoverMs / stripsMs);
    std::printf("one cross-fade step of the close button:                       %.4f ms\n", fadeMs);
    return 0;
}
