// Times painting one skinned button of the main window's size (95 x 93) in each state against one
// plain image draw of that size.
#include "BestTime.h"
#include "GoalLine.h"
#include "bsSkinButton.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Each timed loop draws kRounds times, so a figure in ms divided by 10,000 is the cost of one
// draw; the size is the one the button is laid out at in the main window.
constexpr int kWidth = 95, kHeight = 93, kRounds = 10000;

// A button picture of 40 x 40 per state with a different colour per pixel, framed by its corners.
QImage StatePictures()
{
    // Five 40 x 40 states side by side fill 200 x 40 exactly; each pixel's colour follows from its
    // place, so pixel (10, 3) is qRgb(10, 15, 30), and & 0xFF keeps the blue part within 0 to 255.
    QImage picture(200, 40, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x, y * 5, (x * y) & 0xFF));
    return picture;
}

// Loads a skin folder with one four-corner "button" object of five states into data.
void LoadSkin(TbsSkinData& data, const QString& folder)
{
    TbsSkinData source;
    source.FBuilderMode = true;
    source.FActivePictures.push_back(TbsSkinPicture::FromImage(StatePictures()));
    source.FActivePicturesNames.append(QStringLiteral("button.bmp"));
    auto record = std::make_unique<TbsDataSkinButtonControl>(QStringLiteral("button"));
    record->PictureIndex = 0;
    // state(i) spans x from i * 40 to i * 40 + 40, so state(2) is {80, 0, 120, 40} and state(4) is
    // {160, 0, 200, 40}, the last column of the picture.
    const auto state = [](int i) { return TRect{i * 40, 0, i * 40 + 40, 40}; };
    record->SkinRect = state(0);
    record->ActiveSkinRect = state(1);
    record->DownSkinRect = state(2);
    record->DisabledSkinRect = state(3);
    record->FocusedSkinRect = state(4);
    // The four corner points sit 6 pixels in from the edges of the 40 x 40 state, and ClRect is
    // the part between them.
    record->LTPoint = {6, 6};
    record->RTPoint = {34, 6};
    record->LBPoint = {6, 34};
    record->RBPoint = {34, 34};
    record->ClRect = {6, 6, 34, 34};
    source.CtrlList.push_back(std::move(record));
    // The skin is written to disk and read back, so data is filled by the same load from a file
    // that the program uses.
    source.StoreToDisk(folder + QStringLiteral("/skin.ini"));
    data.LoadFromFile(folder + QStringLiteral("/skin.ini"));
}

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform lets the benchmark paint without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    TbsSkinData data;
    LoadSkin(data, folder.path());

    QWidget window;
    auto* button = new TbsSkinButton(&window);
    button->SetSkinData(&data);
    button->setGeometry(0, 0, kWidth, kHeight);
    QImage canvas(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    // plain holds the button's own normal-state picture, painted once, so the baseline draws the
    // same pixels without any of the button's painting work.
    const QImage plain = button->PaintedImage();

    const double drawMs = BestMs([&] {
        QPainter painter(&canvas);
        for (int i = 0; i < kRounds; ++i)
            painter.drawImage(0, 0, plain);
    });
    std::printf("drawImage %dx%d x %d: %.2f ms\n", kWidth, kHeight, kRounds, drawMs);

    struct State {
        const char* name;
        std::function<void()> enter;
    };
    const State states[] = {
        {"normal", [] {}},
        {"hot",
         [&] {
             // Sending the enter event directly puts the button in its hot state without a real
             // pointer.
             QEnterEvent enter({5, 5}, {5, 5}, {5, 5});
             QCoreApplication::sendEvent(button, &enter);
         }},
        {"pressed", [&] { button->SetDown(true); }},
        {"disabled", [&] { button->setEnabled(false); }},
    };
    double worst = 0;
    for (const State& s : states) {
        button->RefreshButton();
        // Re-enabling first means each state is entered from an enabled button, whatever state was
        // measured before it.
        button->setEnabled(true);
        s.enter();
        const double ms = BestMs([&] {
            QPainter painter(&canvas);
            for (int i = 0; i < kRounds; ++i)
                painter.drawImage(0, 0, button->PaintedImage());
        });
        worst = std::max(worst, ms);
        std::printf("button %-8s x %d: %.2f ms (%.2fx)\n", s.name, kRounds, ms, ms / drawMs);
    }
    std::printf("worst state / drawImage: %.2fx (goal: at most 3x)\n", worst / drawMs);
    // With drawMs of 2 ms and a worst state of 5 ms the ratio is 2.5, and the goal of at most 3 is
    // met.
    PrintGoal("bench_button", "worst-state/drawImage", worst / drawMs, "<=", 3);
    return 0;
}
