// Sending skin messages.
#include "SkinMessage.h"

#include <QCoreApplication>

TbsSkinMessageEvent::TbsSkinMessageEvent(int AMsg, quintptr AWParam, qintptr ALParam)
    : QEvent(QEvent::Type(AMsg)), WParam(AWParam), LParam(ALParam)
{
}

qintptr SendSkinMessage(QObject* receiver, int msg, quintptr wParam, qintptr lParam)
{
    TbsSkinMessageEvent message(msg, wParam, lParam);
    // The event lives on the stack and sendEvent hands it to the receiver before returning, so
    // Result already holds the answer afterwards.
    QCoreApplication::sendEvent(receiver, &message);
    return message.Result;
}
