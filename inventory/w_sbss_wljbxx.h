#pragma once

#include "u_datawindow.h"

#include <QWidget>

// The materials list: the list ancestor's protocol, except that a material which stock, log,
// issued or queued-return rows still name is never deleted (they would lose their name).
class w_sbss_wljbxx_list : public u_datawindow {
    Q_OBJECT
public:
    // The save refuses with deleted_material_in_use's answer.
    explicit w_sbss_wljbxx_list(QWidget *parent = nullptr);
    // The refusal naming the first material deleted in the list that is now in use (stock
    // may have been received on another sheet since), read on `t`; "" when none is.
    QString deleted_material_in_use(Transaction &t) const;

public slots:
    void user_shanchu() override;
};

// 物料基本信息维护: the materials master, kept through the command toolbar (add, delete, save,
// discard, print set-up); it asks to save changes when it closes.
class w_sbss_wljbxx : public QWidget {
    Q_OBJECT

public:
    explicit w_sbss_wljbxx(QWidget *parent = nullptr);

    static constexpr int design_width = 3218;
    static constexpr int design_height = 1736;
    QSize sizeHint() const override;

    w_sbss_wljbxx_list *dw_1;

public slots:
    void open();
    void activate();

protected:
    void closeEvent(QCloseEvent *event) override;
};
