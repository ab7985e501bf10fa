#pragma once

#include "journal_sheet.h"

// 项目流水: the project journal's lines of every project dated in a range, newest first,
// with the contract's name, the totals of income and expenditure and the balance below.
// Read only as far as the database goes: typing changes what the list shows and its
// totals until the next query, is never saved, and so is never asked about on closing.
class w_cx_lsz : public JournalSheet {
    Q_OBJECT

public:
    explicit w_cx_lsz(QWidget *parent = nullptr);

public slots:
    void activate() override;
    int closequery() override;

protected:
    QDate start_date() const override;
};
