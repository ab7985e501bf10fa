#pragma once

#include "dw/list_control.h"

// A list of the company ledger queries: a click on a row highlights that row alone; a click
// on a header text sorts by the column named by the text (余额 `ye_t` by the balance `ye`),
// ascending at first and the other way round on each further click, with the arrow `p_sort`
// at the header's right end; every 50th row of a retrieve steps the frame's progress bar and
// the end of a retrieve resets it. Each list keeps its own sort column and arrow.
class CompanyLedgerList : public ListControl {
    Q_OBJECT

public:
    explicit CompanyLedgerList(QWidget *parent = nullptr);

    int clicked(int xpos, int ypos, int row, const QString &dwo) override;
    int retrieverow(int row) override;
    int retrieveend(int rowcount) override;

    // The column of the last header sort; empty before the first.
    QString sort_column() const { return m_oldcol; }

private:
    void sort_by_header(const QString &header);

    QString m_oldcol;
};
