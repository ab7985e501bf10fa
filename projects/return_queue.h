#pragma once

#include <QDate>
#include <QString>
#include <QVector>

class ContractPage;
class Transaction;

// Material a contract hands back: a quantity of one issue row (`xmwl.id`).
struct ReturnLine {
    qint64 issue_id = 0;
    qint64 quantity = 0;
    QString name;   // the material's name, for the refusal
};

// Lowers each issue row by its quantity and queues the quantity for the return into stock
// (`xmwlfk`), dated `today`, with the issue row's project and contract numbers (those the
// materials list was retrieved with), material and unit price. Runs in the caller's unit of
// work and checks every statement. A line asking more than its issue row still holds is
// refused: false with `refused` set and t.SQLErrText telling the user; any other failure
// gives false with the database's text. On false nothing written should be kept.
bool queue_returns(Transaction &t, const QVector<ReturnLine> &lines, const QDate &today,
                   bool *refused);

// 物料返库 on the materials page: the typed quantities of the list, all or none.
void return_material(ContractPage *materials);
