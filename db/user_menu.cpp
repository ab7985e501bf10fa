#include "tables.h"

// Menu rights: one row per account and menu item (the item's class name).
TableDef table_user_menu()
{
    return {QStringLiteral("user_menu"),
            {text_col(QStringLiteral("userid"), 10, QStringLiteral("NOT NULL")),
             text_col(QStringLiteral("menu_name"), 50),
             text_col(QStringLiteral("item_class"), 50, QStringLiteral("NOT NULL")),
             text_col(QStringLiteral("item_name"), 100),
             text_col(QStringLiteral("useable"), 10)},
            {QStringLiteral("PRIMARY KEY (userid, item_class)")},
            {}};
}
