// The grab zone: mouse events on an edge strip, handed to the skinned window under it.
#include "bsFormGrabZone.h"

#include <QCoreApplication>
#include <QMouseEvent>

TbsFormGrabZone::TbsFormGrabZone(QWidget* AForm) : QWidget(AForm)
{
    setObjectName(QStringLiteral("FormGrabZone"));
    // No system background and a Paint event that is swallowed below mean the strip never draws,
    // so the controls under it stay visible.
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

bool TbsFormGrabZone::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        QWidget* form = parentWidget();
        // The event is rebuilt with its local position mapped into the form's coordinates, keeping
        // the button, buttons and modifiers, so the form's hit test sees the pointer where it
        // really is.
        QMouseEvent onForm(mouse->type(), mapTo(form, mouse->position()), mouse->scenePosition(),
                           mouse->globalPosition(), mouse->button(), mouse->buttons(), mouse->modifiers(),
                           mouse->pointingDevice());
        QCoreApplication::sendEvent(form, &onForm);
        // Marked handled, so QWidget's own mouse handling never runs for the strip.
        return true;
    }
    case QEvent::Paint:
        return true;
    default:
        return QWidget::event(event);
    }
}
