#pragma once

#include <QString>

class Transaction;

// Whether rows still name a material or a warehouse by its number, so that removing or
// renumbering it would leave them pointing at nothing. The answer is read on `t` (seeing
// its uncommitted work); a failed read counts as "in use", so nothing is removed blindly.

// Stock, log, issued-material (xmwl) or queued-return (xmwlfk) rows of the material.
bool material_in_use(Transaction &t, qint64 seq_id);
// Stock or log rows of the warehouse.
bool warehouse_in_use(Transaction &t, const QString &store_id);
