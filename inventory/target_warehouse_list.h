#pragma once

#include "inventory_controls.h"

// The target-warehouse list of the return and transfer sheets (`dw_sj_ck`, read-only). The
// target is the highlighted row, and the highlight follows the current row, by mouse and by
// keys. The row a retrieve makes current is no choice: until the user picks a row there is
// no target, and no row or cell looks chosen (no highlight, no focus frame).
class TargetWarehouseList : public InventoryList {
    Q_OBJECT
public:
    explicit TargetWarehouseList(QWidget *parent = nullptr);

    // Retrieves every warehouse; nothing is picked afterwards.
    int refresh();
    // The picked warehouse's number, or "" while none is picked.
    QString target() const;

    int clicked(int xpos, int ypos, int row, const QString &dwo) override;
    int rowfocuschanged(int currentrow) override;

protected:
    // The first key that moves into the rows while nothing is picked picks the row it reaches.
    void view_current_changed(QAbstractItemView *view, const QModelIndex &current) override;

private:
    void pick(int row);
    bool m_picked = false;
    bool m_refreshing = false;
};
