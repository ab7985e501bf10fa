#pragma once

#include "list_header.h"
#include "list_view.h"

// A free-form list: each row is the detail band drawn as a form, the objects at their own
// positions (layout units, platform/units.h), rows one below the other. Only the cell being
// edited has a widget, so a list of many rows costs no more than one screenful.
class ListFormBase : public QAbstractItemView {
    Q_OBJECT

public:
    explicit ListFormBase(ListBandHost *host, QWidget *parent = nullptr);

    // The object under a viewport point: its row (0 below the last row) and name (empty
    // when there is none).
    QString object_at(const QPoint &pos, int *row) const;
    // Row band of a row in viewport coordinates.
    QRect row_rect(int row) const;
    int row_height() const;

    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint &point) const override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex &index) const override;
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    void paintEvent(QPaintEvent *event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

private:
    ListPaint paint_for_row(int row) const;
    ListBandHost *m_host;
};

class ListFormView : public ListViewBase<ListFormBase> {
public:
    using ListViewBase<ListFormBase>::ListViewBase;
};
