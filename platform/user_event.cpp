/*
 * Calls a target's argument-less method by name, at once or queued on the target's event loop,
 * only when its meta-object declares it.
 */
#include "user_event.h"

#include <QByteArray>
#include <QMetaObject>
#include <QObject>

bool declares_event(const QObject *target, const char *event)
{
    if (!target || !event)
        return false;
    // Only a method taking no arguments matches, so one declared with parameters is not found.
    const QByteArray signature = QByteArray(event) + "()";
    return target->metaObject()->indexOfMethod(signature.constData()) >= 0;
}

bool trigger_event(QObject *target, const char *event)
{
    if (!declares_event(target, event))
        return false;
    return QMetaObject::invokeMethod(target, event, Qt::DirectConnection);
}

bool post_event(QObject *target, const char *event)
{
    if (!declares_event(target, event))
        return false;
    return QMetaObject::invokeMethod(target, event, Qt::QueuedConnection);
}
