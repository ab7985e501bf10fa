#pragma once

#include <QDialog>
#include <memory>

class EditMask;
class ListControl;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class n_powerprinter;
class uo_button_xp;

// The print set-up: previews the list that g_dw names and prints it with the printer, paper,
// orientation, margins, scales, page range and copies chosen here. Every choice goes into
// the preview only; printing carries it over to g_dw for the one print. Each user may keep
// his choices per list object (table xt_dysz).
class w_public_print : public QDialog {
    Q_OBJECT

public:
    explicit w_public_print(QWidget *parent = nullptr);   // create
    ~w_public_print() override;                            // destroy

    uo_button_xp *cb_4;          // 使用个性设置
    uo_button_xp *cb_2;          // 保存为个性设置
    uo_button_xp *cb_3;          // 关闭
    uo_button_xp *cb_1;          // 打印
    QLabel *st_13;
    EditMask *em_4;              // bottom margin, cm
    QLabel *st_11;
    EditMask *em_10;             // copies
    QLabel *st_9;
    QLabel *st_12;
    QLineEdit *sle_1;            // page range
    QLabel *st_8;
    EditMask *em_7;              // print scale, %
    QLabel *st_10;
    QLabel *st_7;
    QLabel *st_6;
    EditMask *em_3;              // left margin, cm
    EditMask *em_2;              // top margin, cm
    QLabel *st_5;
    QLabel *st_4;
    QCheckBox *cbx_1;            // rulers in the preview
    ListControl *dw_1;           // the preview
    QLabel *st_3;
    EditMask *em_1;              // preview scale, %
    QRadioButton *rb_2;          // 纵向
    QRadioButton *rb_1;          // 横向
    QComboBox *ddlb_paperlist;
    QLabel *st_2;
    QLabel *st_1;
    QComboBox *ddlb_printerlist;
    QGroupBox *gb_4;
    QGroupBox *gb_3;
    QGroupBox *gb_2;
    QGroupBox *gb_1;

    std::unique_ptr<n_powerprinter> nvo_powerprn;
    QString is_descol;           // the columns hidden in the preview, as Modify clauses

    void uf_pu_getset();
    void uf_window_center(QWidget *aw_window);
    // Applies a Modify text to the preview (a header's text, for example); what the preview
    // refuses changes nothing and is not said.
    void wf_setlabeltext(const QString &p_describestr);
    void wf_setcol(const QString &p_col);

    // An opening that closed at once (no list, no printer) shows nothing.
    int exec() override;
    void done(int result) override;
    bool closed_at_open() const { return m_closing_at_open; }

public slots:
    void open() override;
    void cb_1_clicked();
    void cb_2_clicked();
    void cb_3_clicked();
    void cb_4_clicked();
    // The set-up controls.
    void em_2_modified();
    void em_3_modified();
    void em_4_modified();
    void em_1_modified();
    void em_7_modified();
    void em_10_modified();
    void sle_1_modified();
    void cbx_1_clicked();
    void rb_1_clicked();
    void rb_2_clicked();
    void ddlb_paperlist_selectionchanged();
    void ddlb_printerlist_selectionchanged();
    void dw_1_doubleclicked(int xpos, int ypos, int row, const QString &dwo, int *result);

private:
    static void set_page_range(ListControl *list, const QString &range);
    ListControl *print_list() const;
    void margin_modified(EditMask *edit, double factor, const QString &attribute);
    void apply_preview_mode();
    // The paper entry `text` to the printer and the preview; false when refused.
    bool apply_paper(const QString &text);
    void fill_papers();
    void sync_paper();
    void select_paper(int code);
    void select_paper_index(int index);
    void apply_hidden_columns(const QString &text);

    bool m_closing_at_open = false;
    int m_paper_index = -1;      // the paper item last applied
};
