#pragma once

#include <QObject>

class ChildList;
class ContractPage;
class w_gcgl;

// The contract pages of the project window and their buttons: receivables with their
// receipts, payables with their payments, materials, costs, subcontracts and the journal,
// and the six posting buttons. The window makes it once, after its controls.
class GcglPages : public QObject {
    Q_OBJECT

public:
    explicit GcglPages(w_gcgl *w);

    ContractPage *receivables, *payables, *materials, *costs, *subcontracts, *journal;
    ChildList *receipts, *payments;

private:
    w_gcgl *m_w;
};
