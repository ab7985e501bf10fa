#pragma once

#include <QString>

class ListControl;

// Small services the accounting windows share.

// The frame's status-bar help text (the windows' micro-help).
void set_microhelp(const QString &text);

// Runs the activate event of the frame's active sheet again, so its command buttons come
// back after a window above it hid them on closing.
void reactivate_active_sheet();

// The column or computed field of the detail band that stands beneath a header text (its
// horizontal middle inside the field's span); empty when none does.
QString field_beneath(const ListControl *list, const QString &header_object);

// Sorts `list` by `field` the way a header click does: a new field ascending with the up
// arrow `p_sort` at its right end, the field sorted last the other way round each time.
// `oldcol` is the field sorted last, kept by the caller.
void sort_by_header(ListControl *list, const QString &field, QString &oldcol);
