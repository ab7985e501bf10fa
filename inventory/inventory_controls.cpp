/*
 * Builds the inventory sheets' controls and their list type. Each maker creates the widget as a
 * child of `parent`, sets its object name, font and place in layout units through place_units, and
 * returns it. inv_prompt restyles an inv_label, and InventoryList adjusts clicks and database
 * errors before handing them to ListControl. The last two helpers fill a warehouse picker from a
 * pick list and read a typed quantity.
 */
#include "inventory_controls.h"

#include "dialog_service.h"
#include "fonts.h"
#include "uo_button_xp.h"
#include "window_util.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QLabel *inv_label(QWidget *parent, const char *name, const QString &text, int x, int y,
                  int width, int height)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    let_clicks_through(l);
    l->setFont(arial_font());
    place_units(l, x, y, width, height);
    return l;
}

QLabel *inv_prompt(QWidget *parent, const char *name, const QString &text, int x, int y,
                   int width, int height)
{
    QLabel *l = inv_label(parent, name, text, x, y, width, height);
    // The 16-point font is a copy of the label's Arial with only the size changed, and word wrap
    // lets a long prompt break over lines.
    QFont big = l->font();
    big.setPointSize(16);
    l->setFont(big);
    l->setWordWrap(true);
    return l;
}

QLineEdit *inv_edit(QWidget *parent, const char *name, int x, int y, int width, int height)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setFont(arial_font());
    place_units(e, x, y, width, height);
    return e;
}

QComboBox *inv_drop_down(QWidget *parent, const char *name, const QString &accessible, int x,
                         int y, int width)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(false);
    box->setAccessibleName(accessible);
    box->setFont(arial_font());
    // The height is fixed at 92 units, the same height the filter bar gives its edits, so a
    // drop-down and an edit on one row line up.
    place_units(box, x, y, width, 92);
    return box;
}

QFrame *inv_band(QWidget *parent, int height)
{
    auto *band = new QFrame(parent);
    band->setObjectName(QStringLiteral("r_1"));
    band->setAutoFillBackground(true);
    QPalette p = band->palette();
    p.setColor(QPalette::Window, QColor(192, 192, 192));
    band->setPalette(p);
    // The band starts at x 0, y 4 and is 3378 units wide on every sheet; only its height varies.
    place_units(band, 0, 4, 3378, height);
    // Drawn beneath the sheet's controls, whatever is made after it.
    band->lower();
    return band;
}

uo_button_xp *inv_button(QWidget *parent, const char *name, const QString &text, int x, int y,
                         int width, int height)
{
    return uo_button_xp::make(parent, name, text, x, y, width, height);
}

QPushButton *inv_plain_button(QWidget *parent, const char *name, const QString &text, int x,
                              int y, int width, int height)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setFont(arial_font());
    // Without autoDefault the button does not become the default button that Enter presses in a
    // dialog.
    b->setAutoDefault(false);
    place_units(b, x, y, width, height);
    return b;
}

InventoryList::InventoryList(QWidget *parent) : ListControl(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

int InventoryList::clicked(int xpos, int ypos, int row, const QString &dwo)
{
    // A click outside the rows (row 0) or a click in an empty list skips this block. select_row(0,
    // false) clears every highlight first, so only the clicked row stays lit.
    if (m_highlight && row > 0 && row_count() > 0) {
        select_row(0, false);
        select_row(row, true);
        // A click inside the cell being edited leaves the edit going on.
        if (row != get_row())
            set_row(row);
    }
    // The base class still handles every click, highlighted or not, and its result is returned.
    return ListControl::clicked(xpos, ypos, row, dwo);
}

int InventoryList::dberror(long code, const QString &text, const QString &sql, ListBuffer buffer,
                           int row)
{
    ListControl::dberror(code, text, sql, buffer, row);
    // Only a failed retrieve (SQL that starts with "select" in any case after trimming) or an
    // error with no SQL opens a box. Errors from other statements are left to the caller.
    if (sql.trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive) || sql.isEmpty())
        message_box(QStringLiteral("错误"), text, MsgIcon::StopSign);
    return 1;
}

InventoryList *inv_list(QWidget *parent, const char *name, const char *dataobject, int x, int y,
                        int width, int height)
{
    auto *l = new InventoryList(parent);
    l->setObjectName(QLatin1String(name));
    l->set_dataobject(QLatin1String(dataobject));
    place_units(l, x, y, width, height);
    return l;
}

void fill_warehouse_names(QComboBox *box, ListControl *pop)
{
    // The pick list is retrieved again on each call, and the box is emptied first so that a second
    // fill does not repeat names.
    pop->retrieve();
    box->clear();
    for (int r = 1; r <= pop->row_count(); ++r)
        box->addItem(pop->get_item_string(r, QStringLiteral("store_name")));
    // Sorting the model orders the names by column 0. With index -1 nothing is picked, so the
    // filter bar's warehouse text stays empty until the user picks one.
    box->model()->sort(0);
    box->setCurrentIndex(-1);
}

qint64 typed_count(const ListControl *list, int row, const QString &column)
{
    const QVariant typed = list->get_item(row, column);
    // A NULL cell gives 0, and so does a value that does not convert, because toLongLong returns 0
    // when conversion fails.
    return typed.isNull() ? 0 : typed.toLongLong();
}
