#pragma once

#include <QString>

class ListControl;

// A click on a header text sorts `list` by `column`: a new column sorts ascending and puts the
// arrow p_sort (up) at `arrow_x` in the header; the same column again turns the direction and
// the arrow. `last_column` is the list's own memory of the column sorted last.
void sort_by_header(ListControl *list, QString &last_column, const QString &column, int arrow_x);
