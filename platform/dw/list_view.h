#pragma once

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTableView>


// What a list's item view leaves to the list it belongs to: events with row and object,
// the tab order, when a pending edit is taken, the row focus indicator.
class ListViewHost {
public:
    virtual ~ListViewHost() = default;
    // A mouse press (or double click); true when the list consumed it.
    virtual bool view_mouse(QAbstractItemView *view, QMouseEvent *event, bool double_click) = 0;
    // A key pressed in the view itself (not in an editor); true when consumed.
    virtual bool view_key(QAbstractItemView *view, QKeyEvent *event) = 0;
    virtual void view_current_changed(QAbstractItemView *view, const QModelIndex &current) = 0;
    virtual void view_focus_in(QAbstractItemView *view) = 0;
    // Commits run between these two; a refused value keeps its editor open.
    virtual void view_begin_commit() = 0;
    virtual void view_end_commit() = 0;
    virtual bool view_take_rejected() = 0;
    // The next (previous) field in the tab order, for the view's own Tab moves.
    virtual QModelIndex view_tab(QAbstractItemView *view, bool backward) = 0;
    virtual void view_paint_over(QAbstractItemView *view, QPainter &p) = 0;
};

// The list's behaviour on top of a Qt item view (the grid's QTableView, the form's own view).
template <class View>
class ListViewBase : public View {
public:
    using View::View;

    void set_host(ListViewHost *host) { m_host = host; }
    QWidget *current_editor() const { return this->indexWidget(this->currentIndex()); }
    void commit_editor(QWidget *editor) { commitData(editor); }
    // Closes an editor whatever its value (read-only, definition replaced).
    void drop_editor(QWidget *editor)
    {
        View::closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }
    bool start_edit(const QModelIndex &index)
    {
        return View::edit(index, QAbstractItemView::AllEditTriggers, nullptr);
    }
    // While on, a scroll to a cell moves the list up or down only, never sideways: rows the
    // program makes current (a sort, a retrieve) and the user's clicks, whose cell is in
    // view already as far as it needs to be, leave the list where the user scrolled it.
    bool keeps_side() const { return m_keep_side; }
    void set_keep_side(bool on) { m_keep_side = on; }
    void scrollTo(const QModelIndex &index,
                  QAbstractItemView::ScrollHint hint = QAbstractItemView::EnsureVisible) override
    {
        QScrollBar *bar = this->horizontalScrollBar();
        const int x = bar->value();
        View::scrollTo(index, hint);
        if (m_keep_side)
            bar->setValue(x);
    }

protected:
    void commitData(QWidget *editor) override
    {
        m_host->view_begin_commit();
        View::commitData(editor);
        m_host->view_end_commit();
    }
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override
    {
        if (m_host->view_take_rejected()) {
            editor->setFocus();
            return;
        }
        View::closeEditor(editor, hint);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        QScopedValueRollback<bool> side(m_keep_side, true);
        if (!m_host->view_mouse(this, event, false))
            View::mousePressEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        QScopedValueRollback<bool> side(m_keep_side, true);
        if (!m_host->view_mouse(this, event, true))
            View::mouseDoubleClickEvent(event);
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        QScopedValueRollback<bool> side(m_keep_side, true);
        View::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QScopedValueRollback<bool> side(m_keep_side, true);
        View::mouseReleaseEvent(event);
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        if (!m_host->view_key(this, event))
            View::keyPressEvent(event);
    }
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override
    {
        View::currentChanged(current, previous);
        m_host->view_current_changed(this, current);
    }
    QModelIndex moveCursor(QAbstractItemView::CursorAction action,
                           Qt::KeyboardModifiers modifiers) override
    {
        if (action == QAbstractItemView::MoveNext || action == QAbstractItemView::MovePrevious)
            return m_host->view_tab(this, action == QAbstractItemView::MovePrevious);
        return View::moveCursor(action, modifiers);
    }
    void focusInEvent(QFocusEvent *event) override
    {
        View::focusInEvent(event);
        m_host->view_focus_in(this);
    }
    void paintEvent(QPaintEvent *event) override
    {
        View::paintEvent(event);
        QPainter p(this->viewport());
        m_host->view_paint_over(this, p);
    }

    ListViewHost *m_host = nullptr;
    bool m_keep_side = false;
};

// Grid and tabular lists.
class ListGridView : public ListViewBase<QTableView> {
public:
    using ListViewBase<QTableView>::ListViewBase;
    using QTableView::horizontalOffset;
};
