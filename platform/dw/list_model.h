#pragma once

#include "list_render.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <functional>

class ListStore;

// The rows of a ListStore as a Qt table: one model row per row of the primary buffer, one
// model column per field of the list (ListGeometry::fields: visible columns and computed
// fields of the detail band). Cells show the text the list displays (code tables, drop-down
// child lists and display formats applied), which is also what screen readers get.
//
// Edits do not go into the store directly: setData hands the typed text (or a check box's
// on/off value) to the edit handler, which is the visual list's validation.
class ListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // Row and column as the list counts them (1-based, column number in the store) and
    // the data as text; true when the value was taken or the edit may end anyway.
    using EditHandler = std::function<bool(int row, int column, const QString &data)>;

    explicit ListModel(ListStore *store, QObject *parent = nullptr);

    ListStore *store() const { return m_store; }
    const ListGeometry &geometry() const { return m_geo; }
    void set_edit_handler(EditHandler handler) { m_edit = std::move(handler); }
    // Zoom in percent (DataWindow.Zoom) for the fonts the model hands out.
    void set_zoom(int percent);

    // The layout object behind a model column; null when out of range.
    const ListObject *field(int section) const;
    // Store column number behind a model column; 0 for a computed field.
    int column_number(int section) const;
    // Model column of a store column number or of a field name; -1 when not shown.
    int section_of(int column_number) const;
    int section_of(const QString &name) const;
    // Whether a cell takes typing: the list is not read-only and the column has a tab order.
    bool editable(int section) const;

    // The value as the editor starts with it: the data value as text (what the list
    // stores), in the form typed text is read back.
    QString edit_text(int row, int column) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // A column's header as the screen shows it: its header text (`xmmc_t`), else the header
    // text standing over it; empty for a column without one. Screen readers hear this.
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    QString header_text(int section) const;

signals:
    // The fields or their positions changed (Modify of the presentation).
    void layout_changed();

private:
    void rebuild();
    bool same_fields(const QVector<int> &a) const;
    void refresh_all(const QVector<int> &roles = {});

    QPointer<ListStore> m_store;
    ListGeometry m_geo;
    QVector<const ListObject *> m_fields;
    QVector<int> m_numbers;
    QStringList m_names;
    EditHandler m_edit;
    int m_zoom = 100;
    bool m_has_computes = false;
    bool m_in_reset = false;
};
