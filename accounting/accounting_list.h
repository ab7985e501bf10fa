#pragma once

#include "dw/list_control.h"

// The list of project accounting's result and of the journal detail: a click on a row
// highlights that row alone, a click on a header text sorts by the field beneath it (the
// arrow shows the direction), and every click ends by making the list the command target.
// The sheet keeps the field sorted last in `oldcol`.
class AccountingList : public ListControl {
    Q_OBJECT

public:
    AccountingList(QString *oldcol, QWidget *parent = nullptr);

    int clicked(int xpos, int ypos, int row, const QString &dwo) override;

private:
    QString *m_oldcol;
};
