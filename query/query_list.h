#pragma once

#include "dw/list_control.h"

#include <QPointer>
#include <QString>

// A list of a query window (ledger queries, accounting results, journal details), which the
// window never saves:
// - a click on a header text sorts by the column beneath it, ascending first, then turning
//   with each click on the same header; the arrow p_sort at the header's right end shows the
//   direction. Each list keeps its own sort column and arrow;
// - a click on a row highlights that row alone;
// - a right click opens 万能查询 on the list with the SELECT the window saved for it at open
//   (save_select), so the conditions never pile up;
// - while rows arrive it posts ue_stepit to the frame every 50 rows, and user_resetp once
//   the retrieve has ended.
// A main list can drive a detail list: every click on the main list empties the detail list,
// and a click on a row retrieves it with that row's key; a main list also makes itself the
// toolbar's command target g_datawindow on every click.
//
// A window sets the list object, binds the list, then calls save_select():
//     dw_1->set_dataobject("d_x"); dw_1->set_trans_object(&sqlca); dw_1->save_select();
//     dw_1->set_detail(dw_2, "id");   // dw_2 saved its own SELECT the same way
class QueryList : public ListControl {
    Q_OBJECT

public:
    explicit QueryList(QWidget *parent = nullptr);

    static constexpr int progress_every = 50;

    // The SELECT the list's conditions start from; the general query is given this.
    QString i_s_select;
    // The column this list was last sorted by through a header click.
    QString i_str_oldcol;

    // Keeps the list's current SELECT as the one its conditions start from.
    void save_select();
    // Makes this the main list of `detail`, retrieved with the value of `key_column` of the
    // row clicked; also makes it the command target on every click.
    void set_detail(QueryList *detail, const QString &key_column);
    QueryList *detail() const { return m_detail; }
    // The list makes itself g_datawindow on every click (a main list without detail).
    void set_command_target(bool on) { m_command_target = on; }

    // The column or computed field a header text sorts: the one its name names without "_t",
    // else the one standing beneath it; empty when neither.
    QString sort_column_of(const QString &header) const;

    int clicked(int xpos, int ypos, int row, const QString &dwo) override;
    int rbuttondown(int xpos, int ypos, int row, const QString &dwo) override;
    int retrieverow(int row) override;
    int retrieveend(int rowcount) override;

protected:
    // A click on a header text: sorts and sets the arrow.
    void header_sort(const QString &header);

private:
    QPointer<QueryList> m_detail;
    QString m_key_column;
    bool m_command_target = false;
};
