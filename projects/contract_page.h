#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>

class ListStore;
class Transaction;
class u_datawindow;

// A contract by its pair of numbers, the key every row of a contract page hangs on.
struct ContractKeys {
    QVariant xmbh, xybh;
    bool valid = false;
};

// Rows changed, added or deleted and not saved yet.
bool list_has_changes(const u_datawindow *list);

// The selected contract: the contract list's current row (none when it holds no rows).
ContractKeys selected_contract(const u_datawindow *contracts);

// Sets a value that the database already holds (a recomputed amount, a posted flag) without
// counting it as a change of the row; other unsaved edits of the row stay as they are.
void set_stored_item(ListStore *store, int row, const QString &column, const QVariant &value);

// One list page of the project window whose rows hang on one contract (receivables,
// payables, materials, costs, subcontracts, journal). Its add, delete and save buttons call
// add(), remove() and save().
//
// The page knows which contract its rows belong to: the one its list was last retrieved
// for, or, while the list holds nothing, the selected contract. New rows take those keys,
// so they never land under another contract than the rows beside them.
class ContractPage : public QObject {
    Q_OBJECT

public:
    struct Setup {
        QString no_contract;                       // add without a contract
        QString xybh_column = QStringLiteral("xybh");
        QString today_column;                      // set to today on add
        QString name_column;                       // shows the contract's name on add
    };

    ContractPage(u_datawindow *list, u_datawindow *contracts, Setup setup, QObject *parent = nullptr);

    u_datawindow *list() const { return m_list; }
    ContractKeys keys() const;
    // The list's rows again, for its contract (nothing when there is none).
    void refill();

    // Asked before a row goes: an empty answer lets it go, a text is shown instead.
    std::function<QString(int row)> refuse_delete;

public slots:
    void add();
    void remove();
    // The list's save; once it succeeded the rows are read again, newest first. A failed save
    // (it says so) leaves the rows as typed, to be mended and saved again.
    void save();

private:
    u_datawindow *m_list;
    u_datawindow *m_contracts;
    Setup m_setup;
    ContractKeys m_shown;   // the contract the list was filled for
    bool m_retrieving = false;
};

// The receipts of the receivables page, or the payments of the payables page: the rows booked
// against the parent list's current row, by its id (`fromid`). The list shows rows of that
// one row or none: it is emptied when the parent list is filled for another contract or
// emptied, and by a click on the parent list that hits no row (its header, its totals, the
// room below its last row); it shows the rows of a parent row as soon as that row is clicked
// or becomes current, by mouse or keyboard.
class ChildList : public QObject {
    Q_OBJECT

public:
    struct Setup {
        QString parent_table;     // ystz | yftz
        QString table;            // gcss | gcsf
        QString amount;           // the parent's sum of its rows: ssje | sfje
        QString no_parent;        // add without a parent row
        QString unsaved_parent;   // add under a parent row not saved yet
        QString has_rows;         // delete of a parent row that has rows
        QString parent_gone;      // save under a parent row deleted elsewhere meanwhile
    };

    ChildList(ContractPage *parent, u_datawindow *list, Setup setup, QObject *owner = nullptr);

    u_datawindow *list() const { return m_list; }
    // The id of the parent row the list shows rows of; null when it shows none.
    QVariant parent_id() const { return m_parent_id; }

public slots:
    void add();
    void remove();
    // Saves the rows and writes the parent's amount (the sum of its rows) in one unit of
    // work; the parent list shows the new amounts and keeps its own unsaved edits. The rows
    // are read again with the same row current. False when it failed (and said so).
    bool save();

private:
    void show_rows_of(int parent_row);
    void clear_rows();
    void parent_refilled();
    void parent_row_changed(int row);
    void show_amounts();
    QString refuse_parent_delete(int row) const;

    ContractPage *m_page;
    u_datawindow *m_parent;
    u_datawindow *m_list;
    Setup m_setup;
    QVariant m_parent_id;
    bool m_refilling = false;
};

// The amount (ssje or sfje) of the parent row `parent_id` and of every other row of its
// contract, written as the sum of their rows by one UPDATE (NULL for a row without any).
// Runs in the caller's unit of work; false with t.SQLErrText when it failed.
bool recompute_amounts(Transaction &t, const ChildList::Setup &setup, qint64 parent_id);
