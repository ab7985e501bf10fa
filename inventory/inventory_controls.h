#pragma once

#include "dw/list_control.h"

#include <QString>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class uo_button_xp;

// Controls of the inventory sheets, placed in layout units as the sheets are designed.
QLabel *inv_label(QWidget *parent, const char *name, const QString &text, int x, int y,
                  int width, int height);
// A prompt in 16 points that wraps (the movement sheets' target warehouse).
QLabel *inv_prompt(QWidget *parent, const char *name, const QString &text, int x, int y,
                   int width, int height);
QLineEdit *inv_edit(QWidget *parent, const char *name, int x, int y, int width, int height);
// A drop-down list the user picks from, one line high.
QComboBox *inv_drop_down(QWidget *parent, const char *name, const QString &accessible, int x,
                         int y, int width);
// The grey band `r_1` across the top of a movement sheet, behind its pickers.
QFrame *inv_band(QWidget *parent, int height);
uo_button_xp *inv_button(QWidget *parent, const char *name, const QString &text, int x, int y,
                         int width, int height = 0);
// A plain push button (the warehouse and stock-taking sheets), Arial 9 points.
QPushButton *inv_plain_button(QWidget *parent, const char *name, const QString &text, int x,
                              int y, int width, int height);

// The plain list of the inventory sheets. A click on a row highlights that row alone and
// makes it current; a click outside the rows does nothing. A retrieve the database refuses
// is reported in a box "错误" (an empty list would hide it); a refused update shows no box of
// its own, since the sheet's save says what went wrong.
class InventoryList : public ListControl {
    Q_OBJECT
public:
    explicit InventoryList(QWidget *parent = nullptr);
    int clicked(int xpos, int ypos, int row, const QString &dwo) override;
    int dberror(long code, const QString &text, const QString &sql, ListBuffer buffer,
                int row) override;
    // Whether a click highlights the clicked row (on by default).
    void set_highlight_on_click(bool on) { m_highlight = on; }

private:
    bool m_highlight = true;
};

InventoryList *inv_list(QWidget *parent, const char *name, const char *dataobject, int x, int y,
                        int width, int height);

// Retrieves the warehouses into `pop` (`dw_kf_pop`) and offers their names in `box`, sorted,
// with nothing picked until the user picks.
void fill_warehouse_names(QComboBox *box, ListControl *pop);

// The whole number typed into `column` of `row`; an empty cell is 0.
qint64 typed_count(const ListControl *list, int row, const QString &column);
