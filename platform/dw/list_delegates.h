#pragma once

#include <QStyledItemDelegate>
#include <functional>

class QLineEdit;
struct ListColumnInfo;

// The editors of a list's columns, by edit style: a line edit with the column's limit (a
// text editor of several lines for a multi-line column, ListTextEdit), an edit mask, a
// drop-down list of display/data values, a drop-down child list filled from the column's
// child store, and a check box toggled in place (no editor). Editors write the data value as
// text through the model, whose edit handler validates it.
class ListDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // Key presses and focus losses of an editor go first to this handler; true consumes
    // the event (the list decides when a pending edit is taken).
    using EventHandler = std::function<bool(QWidget *editor, QEvent *event)>;
    // Every change the user types or picks, before it is accepted (editchanged).
    using ChangeHandler = std::function<void(const QModelIndex &index, const QString &text)>;

    explicit ListDelegate(QObject *parent = nullptr);

    void set_event_handler(EventHandler handler) { m_events = std::move(handler); }
    void set_change_handler(ChangeHandler handler) { m_change = std::move(handler); }
    // Each editor once it is made, before it shows its value.
    using OpenHandler = std::function<void(QWidget *editor, const QModelIndex &index)>;
    void set_open_handler(OpenHandler handler) { m_open = std::move(handler); }
    // Room kept free left of the first column (for the row focus indicator), in pixels.
    void set_first_inset(int px) { m_inset = px; }

    // The editor's text as the data value (a combo box's data, a mask left blank as "").
    static QString editor_text(QWidget *editor);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    // Gives the editor the row's value when it opens and whenever the value changes; other
    // changes of the row leave what is typed there alone.
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    // Puts the row's value back into the editor, whatever was typed (Escape).
    void revert_editor(QWidget *editor, const QModelIndex &index) const;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    EventHandler m_events;
    ChangeHandler m_change;
    OpenHandler m_open;
    int m_inset = 0;
};

// An edit mask ("yyyy-mm-dd", "####", "###,##0.00") on a line edit: a Qt input mask for
// dates, times and texts, a validator for numbers.
void apply_edit_mask(QLineEdit *edit, const QString &mask, const ListColumnInfo &column);
