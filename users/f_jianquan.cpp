/*
 * Checks a user's menu right by counting the rows of user_menu that grant that menu class to the
 * user.
 */
#include "f_jianquan.h"

#include "globals.h"

bool f_jianquan(const QString &p_user_id, const QString &p_menu_id)
{
    // A NULL argument matches no row.
    if (p_user_id.isNull() || p_menu_id.isNull())
        return false;
    QVariantList out;
    sqlca.select_into(QStringLiteral("SELECT count(userid) FROM user_menu"
                                     " WHERE user_menu.userid = ? AND user_menu.item_class = ?"
                                     " AND (user_menu.useable = 'yes')"),
                      {p_user_id, p_menu_id}, out);
    // A failed statement, no row or a NULL count all read as no right.
    if (sqlca.SQLCode != 0 || out.isEmpty() || out.first().isNull())
        return false;
    return out.first().toLongLong() != 0;
}
