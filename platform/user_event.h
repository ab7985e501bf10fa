#pragma once

class QObject;

// User events of windows and lists, triggered by name.
//
// A class declares a user event as a slot (or Q_INVOKABLE method) without arguments that
// bears the event's name, for example `void user_tianjia();`; a descendant that scripts the
// event overrides it (declare it virtual), and an event declared without a script is an
// empty slot. Triggering a name that the target does not declare does nothing, so callers
// such as the command toolbar can send every list the same events.

// Runs the event at once; false when the target is null or does not declare it.
bool trigger_event(QObject *target, const char *event);
// Queues the event to run after the current one has returned; false when the target is
// null or does not declare it. A target destroyed meanwhile receives nothing.
bool post_event(QObject *target, const char *event);
// True when the target declares the event.
bool declares_event(const QObject *target, const char *event);
