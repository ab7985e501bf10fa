#pragma once

// A trade sheet opened from the frame's menu 物料管理 by a logged-in user who may use the four
// trade items, on a database with one material and two warehouses.

#include "../inventory/inventory_fixture.h"

#include "ledger_sheet.h"
#include "trade_document_sheet.h"
#include "u_datawindow.h"

#include <QDate>

struct TradeSession : InventorySession {
    // 水泥 (1) and 钢筋 (2); 一号库 (01) and 二号库 (02).
    bool start_trade(const QStringList &seed = {})
    {
        QStringList all{
            QStringLiteral("INSERT INTO bp_dev_info (seq_id, dev_name) VALUES (1, '水泥')"),
            QStringLiteral("INSERT INTO bp_dev_info (seq_id, dev_name) VALUES (2, '钢筋')"),
            QStringLiteral("INSERT INTO bp_store_info (store_id, store_name) VALUES ('01', '一号库')"),
            QStringLiteral("INSERT INTO bp_store_info (store_id, store_name) VALUES ('02', '二号库')"),
        };
        for (const char *item : {"m_cgrk", "m_xsck", "m_yfgl", "m_ysgl"})
            all << QStringLiteral("INSERT INTO user_menu (userid, menu_name, item_class, item_name, useable) "
                                  "VALUES ('0001', 'm_main', '%1', '', 'yes')")
                       .arg(QLatin1String(item));
        return start(all + seed);
    }

    TradeDocumentSheet *purchase() { return open_from_menu<TradeDocumentSheet>("m_cgrk", "w_wl_cgrk"); }
    TradeDocumentSheet *sale() { return open_from_menu<TradeDocumentSheet>("m_xsck", "w_wl_xsck"); }
    // 应付 (rkyf) or 应收 (xsys).
    LedgerSheet *ledger(const QString &table)
    {
        return table == QLatin1String("rkyf") ? open_from_menu<LedgerSheet>("m_yfgl", "w_wl_cgyf")
                                               : open_from_menu<LedgerSheet>("m_ysgl", "w_wl_xsys");
    }

    // Picks the entry shown as `text` in a drop-down cell.
    static void pick_cell(ListControl *list, int row, const QString &column, const QString &text)
    {
        click_cell(list, row, column);
        // A click on an editor already open drops its list down: the box is its owner.
        QWidget *f = QApplication::focusWidget();
        while (f && !qobject_cast<QComboBox *>(f))
            f = f->parentWidget();
        auto *combo = qobject_cast<QComboBox *>(f);
        QVERIFY2(combo, qPrintable(column));
        combo->hidePopup();
        choose_and_leave(combo, text);
    }

    // 增加 and a line typed in: material, warehouse, quantity and price (the sale price on a
    // sales line); an empty text leaves the cell alone.
    void add_line(TradeDocumentSheet *w, const QString &material, const QString &warehouse,
                  const QString &count, const QString &price)
    {
        click(w->cb_20);
        const int row = w->dw_1->row_count();
        if (!material.isEmpty())
            pick_cell(w->dw_1, row, QStringLiteral("seq_id"), material);
        if (!warehouse.isEmpty())
            pick_cell(w->dw_1, row, QStringLiteral("store_id"), warehouse);
        if (!count.isEmpty())
            type_into(w->dw_1, row, QStringLiteral("dev_count"), count);
        const bool sale = w->dw_1->dataobject() == QLatin1String("d_xsck_ck");
        if (!price.isEmpty())
            type_into(w->dw_1, row, sale ? QStringLiteral("dev_xsj") : QStringLiteral("dev_dj"), price);
    }

    static QString today() { return QDate::currentDate().toString(Qt::ISODate); }
};
