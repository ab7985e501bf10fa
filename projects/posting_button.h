#pragma once

#include "posting.h"

#include <functional>

class u_datawindow;

// One click of a posting button. `source` is the list that holds the record (its current
// row); `target` is the journal or payables list, shown again with the new row.
//
// The list is saved first, as a save of its own (`save`, or the list's own save when none is
// given; true when saved): what it reports saved stays saved, and a failed save ends the
// click. The posting itself is one unit of work: the new row and the
// record's flag are written and committed together, and only then does the user read
// "已生成流水" (or "已生成应付"); when anything fails nothing of it stays, the flag keeps its
// old value and an error box says why.
void run_posting(Posting p, u_datawindow *source, u_datawindow *target,
                 const std::function<bool()> &save = {});
