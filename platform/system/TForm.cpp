// The window base: client widget inside the frame margins, centring, show, hide and close.
#include "TForm.h"

#include "TApplication.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

TForm::TForm(QWidget* parent) : QWidget(parent, Qt::Window), FClient(new QWidget(this))
{
    FClient->setObjectName(QStringLiteral("ClientWidget"));
    // The first window created becomes the Application's main window, whose closing ends the
    // program.
    if (Application)
        Application->FormCreated(this);
}

TForm::~TForm()
{
    if (Application)
        Application->FormDestroyed(this);
}

void TForm::SetClientSize(int width, int height)
{
    resize(width + FFrameMargins.left() + FFrameMargins.right(),
           height + FFrameMargins.top() + FFrameMargins.bottom());
    // Set here too, because resize sends no resize event when the outer size stays the same.
    // Example: a 400x300 client with margins of 8 gives a 416x316 window, with the client at
    // (8,8).
    FClient->setGeometry(rect().marginsRemoved(FFrameMargins));
}

void TForm::SetFrameMargins(const QMargins& margins)
{
    // Read before the margins change, so the window grows or shrinks around an unchanged client.
    QSize client = FClient->size();
    FFrameMargins = margins;
    SetClientSize(client.width(), client.height());
}

void TForm::Show()
{
    // A window that appears comes up in front; one already visible is brought there.
    if (isVisible())
        raise();
    show();
    activateWindow();
}

void TForm::Close()
{
    TCloseAction action = caHide;
    FireEvent(OnClose, action);
    if (action == caNone)
        return;
    // For the main window every action but caNone ends the program, caMinimize included; for other
    // windows caFree hides like caHide.
    if (Application && Application->MainForm() == this)
        Application->Terminate();
    else if (action == caMinimize)
        showMinimized();
    else
        Hide();
}

void TForm::closeEvent(QCloseEvent* event)
{
    // The window decides itself what closing means (hide, or end the program).
    event->ignore();
    Close();
}

void TForm::setVisible(bool visible)
{
    // Centred only before the first appearance; later shows leave the window where it was.
    if (visible && !FPositioned && !isVisible()) {
        CentreOnScreen();
        FPositioned = true;
    }
    QWidget::setVisible(visible);
}

void TForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, so OnShow fires only when the program itself
    // shows the window.
    if (!event->spontaneous())
        FireEvent(OnShow);
}

void TForm::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        FireEvent(OnHide);
}

void TForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FClient->setGeometry(rect().marginsRemoved(FFrameMargins));
}

void TForm::CentreOnScreen()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect area = screen->geometry();
    // Example: a 1920x1080 screen at (0,0) and a 400x300 window give (760, 390).
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}
