#include "u_datawindow.h"

#include "globals.h"
#include "dialog_service.h"
#include "header_sort.h"
#include "list_save.h"
#include "units.h"

namespace {

bool is_select(const QString &sql)
{
    return sql.trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive);
}

} // namespace

u_datawindow::u_datawindow(QWidget *parent) : ListControl(parent)
{
    resize(units::x_to_px(955), units::y_to_px(708));
    setFocusPolicy(Qt::StrongFocus);
}

u_datawindow::~u_datawindow() = default;

int u_datawindow::clicked(int xpos, int ypos, int row, const QString &dwo)
{
    if (row == 0 && describe(dwo + QStringLiteral(".band")) == QLatin1String("header")
        && describe(dwo + QStringLiteral(".text")) != QLatin1String("!"))
        header_sort(dwo);
    g_datawindow = this;
    return ListControl::clicked(xpos, ypos, row, dwo);
}

void u_datawindow::header_sort(const QString &object)
{
    select_row(0, false);
    // Header texts are named after their column with "_t".
    const QString column = object.left(object.size() - 2);
    // The arrow stands at the right end of the column itself.
    const qint16 x = qint16(describe(column + QStringLiteral(".x")).toInt()
                            + describe(column + QStringLiteral(".width")).toInt() - 70);
    sort_by_header(this, i_str_oldcol, column, x);
}

int u_datawindow::dberror(long code, const QString &text, const QString &sql, ListBuffer buffer,
                          int row)
{
    ListControl::dberror(code, text, sql, buffer, row);
    // A failed save is reported by the save itself. A retrieve that failed would otherwise
    // look like an empty list, so it says why, once.
    if (is_select(sql))
        message_box(QStringLiteral("错误"), text, MsgIcon::StopSign);
    return 1;
}

int u_datawindow::enter()
{
    send_tab();
    return 1;
}

void u_datawindow::user_cunchu()
{
    // A value the cell refuses has been said; the save could only fail on it again.
    if (accept_text() != 1)
        return;
    if (modified_count() <= 0 && deleted_count() <= 0)
        return;
    save_list_and_say(this, save_check, {});
}

void u_datawindow::user_fangqi()
{
    // Without arguments the list retrieves with the ones it was last retrieved with.
    retrieve();
}

void u_datawindow::user_shanchu()
{
    const int row = get_row();
    if (row_count() <= 0)
        return;
    if (row <= 0) {
        message_box(QStringLiteral("提示信息"), QStringLiteral("请选择将要删除的数据行!"));
        return;
    }
    if (message_box(QStringLiteral("提示"), QStringLiteral("您确认要删除指定行的数据吗？"),
                    MsgIcon::Exclamation, MsgButtons::YesNo, 2)
        == 1)
        delete_row(row);
}

int u_datawindow::first_typed_column() const
{
    // Column 1 when the user can type into it; a list whose first column is a hidden
    // counter starts at the lowest tab order instead.
    const ListDef &def = store()->definition();
    auto typed = [this](const ListObject *c) {
        return c && describe(c->name + QStringLiteral(".visible")) != QLatin1String("0")
               && describe(c->name + QStringLiteral(".taborder")).toInt() > 0;
    };
    if (typed(def.column(1)))
        return 1;
    int best = 0, best_tab = 0;
    for (int n = 2; n <= def.column_count(); ++n) {
        const ListObject *c = def.column(n);
        if (!typed(c))
            continue;
        const int tab = describe(c->name + QStringLiteral(".taborder")).toInt();
        if (!best || tab < best_tab) {
            best = n;
            best_tab = tab;
        }
    }
    return best ? best : 1;
}

void u_datawindow::user_tianjia()
{
    const int row = insert_row(0);
    scroll_to_row(row);
    set_column(first_typed_column());
    set_focus();
}

void u_datawindow::user_qian() {}

void u_datawindow::user_hou() {}
