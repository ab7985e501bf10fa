#pragma once

#include "u_datawindow.h"

#include <QWidget>

// The materials list: the list ancestor's protocol, except that a material which stock, log,
// issued or queued-return rows still name is never deleted (they would lose their name).
class w_sbss_wljbxx_list : public u_datawindow {
    Q_OBJECT
public:
    using u_datawindow::u_datawindow;
    // True, after a message naming it, when a row deleted in the list is of a material now
    // in use (stock may have been received on another sheet since): nothing may be saved.
    bool deleted_material_in_use();

public slots:
    void user_shanchu() override;
    void user_cunchu() override;

private:
    // True, after a message naming the material, when it is in use.
    bool refuse_if_in_use(qint64 seq_id, const QString &name);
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
