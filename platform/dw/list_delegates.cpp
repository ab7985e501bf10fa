/*
 * Delegates for the list's visual view: each cell editor is built from its column's edit style in
 * the list definition, filled with the row's edit text and read back as the value to store.
 * createEditor picks a combo box, a multi-line ListTextEdit or a line edit; setEditorData loads
 * it; editor_text turns what it shows into the stored value, which setModelData writes. Typed and
 * picked changes go out through m_change, each new editor through m_open, and key presses and
 * focus loss through m_events. Editors keep the value last given them in a dynamic property, so a
 * refresh of the row does not wipe what is being typed.
 */
#include "list_delegates.h"

#include "list_model.h"
#include "list_store.h"
#include "list_text_edit.h"
#include "one_line.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpressionValidator>

namespace {

// Set on a masked line edit to the mask's literal characters, so editor_text can tell an untouched
// mask from a value.
const char *mask_literals_property = "tuvo_mask_literals";
// The row's value an editor was last given, as edit text.
const char *given_value_property = "tuvo_given_value";

// Columns of these types get a validator instead of an input mask in apply_edit_mask.
bool is_number_type(HostType t)
{
    return t == HostType::Long || t == HostType::Decimal || t == HostType::Number;
}

// Mask characters that stand for a typed character.
QChar qt_mask_char(QChar c)
{
    // Date and time letters and '#' become Qt's '0' (optional digit), 'a' becomes 'n' (optional
    // letter or digit), and 'X', '!' and '^' become 'x' (optional any character); a null result
    // marks a literal.
    switch (c.unicode()) {
    case 'y': case 'm': case 'd': case 'h': case 's': case 'f':
    case 'Y': case 'M': case 'D': case 'H': case 'S': case '#':
        return QLatin1Char('0');
    case 'a':
        return QLatin1Char('n');
    case 'X': case '!': case '^':
        return QLatin1Char('x');
    default:
        return QChar();
    }
}

// Null when the index belongs to another model; createEditor then makes no editor.
const ListModel *list_model(const QModelIndex &index)
{
    return qobject_cast<const ListModel *>(index.model());
}

} // namespace

void apply_edit_mask(QLineEdit *edit, const QString &mask, const ListColumnInfo &column)
{
    if (mask.isEmpty())
        return;
    // Number masks only count digits: for "###,##0.00", whole is 6 (commas skipped) and places 2,
    // giving "-?\d{0,6}(\.\d{0,2})?" and a maximum length of 10, room for the sign and the point.
    if (is_number_type(column.type)) {
        int whole = 0, places = 0;
        bool after = false;
        for (QChar c : mask) {
            if (c == QLatin1Char('.'))
                after = true;
            else if (c == QLatin1Char('#') || c == QLatin1Char('0'))
                ++(after ? places : whole);
        }
        // At least one whole digit is allowed, so a mask such as ".##" still takes "0.5".
        QString re = QStringLiteral("-?\\d{0,%1}").arg(qMax(1, whole));
        if (places > 0)
            re += QStringLiteral("(\\.\\d{0,%1})?").arg(places);
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(re), edit));
        edit->setMaxLength(whole + places + (places ? 2 : 1));
        return;
    }
    // Other types get a Qt input mask: "yyyy-mm-dd" becomes "0000-00-00" with the literals "--"; a
    // literal that Qt reads as a mask character is escaped with a backslash so it stays literal.
    QString qt;
    QString literals;
    static const QString meta = QStringLiteral("AaNnXx90Dd#HhBb><![]{};\\");
    for (QChar c : mask) {
        const QChar m = qt_mask_char(c);
        if (!m.isNull()) {
            qt += m;
            continue;
        }
        literals += c;
        if (meta.contains(c))
            qt += QLatin1Char('\\');
        qt += c;
    }
    edit->setInputMask(qt);
    edit->setProperty(mask_literals_property, literals);
}

ListDelegate::ListDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QString ListDelegate::editor_text(QWidget *editor)
{
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        if (combo->isEditable()) {
            // What stands in the box counts: a choice's shown text gives its data, any
            // other text is the value itself.
            const QString typed = combo->currentText();
            const int at = combo->findText(typed, Qt::MatchFixedString | Qt::MatchCaseSensitive);
            return at >= 0 ? combo->itemData(at).toString() : typed;
        }
        // A fixed list with nothing chosen stores an empty value.
        if (combo->currentIndex() < 0)
            return QString();
        return combo->currentData().toString();
    }
    if (auto *text_edit = qobject_cast<ListTextEdit *>(editor))
        return text_edit->value();
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        QString text = line->text();
        // A mask left blank holds only its separators: that is no value at all.
        const QString literals = line->property(mask_literals_property).toString();
        // A blank masked date shows only spaces and '-', so it reads as empty rather than as "  -
        // -  ".
        if (!literals.isEmpty()) {
            bool blank = true;
            for (QChar c : text)
                if (!c.isSpace() && !literals.contains(c))
                    blank = false;
            if (blank)
                text.clear();
        }
        return text;
    }
    return {};
}

QWidget *ListDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    const ListModel *model = list_model(index);
    const ListObject *o = model ? model->field(index.column()) : nullptr;
    // Only columns get editors; check boxes get none and are toggled in editorEvent.
    if (!o || !o->is_column())
        return nullptr;
    const ListColumnInfo &c = o->column;
    QWidget *editor = nullptr;
    switch (c.edit_style) {
    case EditStyle::CheckBox:
        return nullptr;
    case EditStyle::DropDownList:
    case EditStyle::DropDownChild: {
        auto *combo = new QComboBox(parent);
        combo->setFrame(false);
        if (c.edit_style == EditStyle::DropDownList) {
            for (const CodeValue &v : c.values)
                combo->addItem(v.display, v.data);
        } else if (ListStore *child = model->store()->get_child(o->name)) {
            // Showing the cell's value fills a child list that was not read yet.
            model->store()->display_text(index.row() + 1, o->name);
            // Without a display column, the child list's data column is shown.
            const QString shown = c.dddw_display_column.isEmpty() ? c.dddw_data_column
                                                                  : c.dddw_display_column;
            for (int r = 1; r <= child->row_count(); ++r)
                combo->addItem(child->display_text(r, shown),
                               child->get_item_string(r, c.dddw_data_column));
            // The popup is the cell's width scaled by dddw_percent_width, at least 10 percent: a
            // 200-pixel cell at 150 gives 300.
            const int width = option.rect.width() * qMax(10, c.dddw_percent_width) / 100;
            combo->view()->setMinimumWidth(width);
        }
        if (c.edit_style == EditStyle::DropDownChild && c.dddw_allow_edit) {
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->setCompleter(nullptr);   // typed text stays as typed
            // edit_limit, when set, overrides the column's own character limit.
            const int limit = c.edit_limit > 0 ? c.edit_limit : c.limit;
            if (c.type == HostType::String && limit > 0)
                combo->lineEdit()->setMaxLength(limit);
            if (c.type == HostType::String)
                keep_one_line(combo);
            connect(combo->lineEdit(), &QLineEdit::textEdited, this,
                    [this, index](const QString &text) {
                        if (m_change)
                            m_change(index, text);
                    });
        }
        // Picking a choice reports its data, through editor_text, not its shown text.
        connect(combo, qOverload<int>(&QComboBox::activated), this,
                [this, combo, index](int) {
                    if (m_change)
                        m_change(index, editor_text(combo));
                });
        editor = combo;
        break;
    }
    case EditStyle::Edit:
    case EditStyle::EditMask: {
        // Only a plain Edit of a string column may span several lines.
        if (c.edit_style == EditStyle::Edit && c.edit_multiline && c.type == HostType::String) {
            auto *text = new ListTextEdit(parent);
            text->set_limit(c.edit_limit > 0 ? c.edit_limit : c.limit);
            connect(text, &ListTextEdit::edited, this, [this, index, text] {
                if (m_change)
                    m_change(index, text->value());
            });
            editor = text;
            break;
        }
        auto *line = new QLineEdit(parent);
        line->setFrame(false);
        const int limit = c.edit_limit > 0 ? c.edit_limit : c.limit;
        if (c.type == HostType::String && limit > 0)
            line->setMaxLength(limit);
        if (c.edit_style == EditStyle::EditMask)
            apply_edit_mask(line, c.mask, c);
        else if (c.type == HostType::String)
            keep_one_line(line);
        if (c.edit_password)
            line->setEchoMode(QLineEdit::Password);
        // Alignment follows the layout object: 1 right, 2 centred, anything else left.
        line->setAlignment(o->alignment == 1 ? Qt::AlignRight
                           : o->alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
        connect(line, &QLineEdit::textEdited, this, [this, index](const QString &text) {
            if (m_change)
                m_change(index, text);
        });
        editor = line;
        break;
    }
    }
    // The editor takes the cell's font, and its accessible name is the column's header text.
    editor->setFont(index.data(Qt::FontRole).value<QFont>());
    editor->setAccessibleName(index.model()->headerData(index.column(), Qt::Horizontal).toString());
    if (m_open)
        m_open(editor, index);
    return editor;
}

void ListDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    // A view hands every change of a row to its open editor (a highlight, another cell of
    // the row): the editor takes the row's value again only when that value itself changed,
    // so what the user is typing stays.
    const QVariant given = editor->property(given_value_property);
    // Same value as last given: leave the editor untouched.
    if (given.isValid() && given.toString() == text)
        return;
    editor->setProperty(given_value_property, text);
    if (auto *text_edit = qobject_cast<ListTextEdit *>(editor)) {
        text_edit->set_stored(text);
        text_edit->selectAll();
    } else if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        // On an editable combo a value not among the choices gives index -1, and its raw text is
        // shown in the line.
        int at = combo->findData(text);
        // A value the list of choices does not hold stays what it is until one is picked.
        if (combo->isEditable()) {
            combo->setCurrentIndex(at);
            set_text_as_stored(combo->lineEdit(), at >= 0 ? combo->itemText(at) : text);
            combo->lineEdit()->selectAll();
            return;
        }
        // On a fixed list, a stored value that has no choice is added as an extra item with the
        // cell's display text, so it stays shown and is written back unchanged; an empty value
        // leaves nothing chosen.
        if (at < 0 && !text.isEmpty()) {
            combo->addItem(index.data(Qt::DisplayRole).toString(), text);
            at = combo->count() - 1;
        }
        combo->setCurrentIndex(at);
    } else if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        set_text_as_stored(line, text);
        line->selectAll();
    }
}

void ListDelegate::revert_editor(QWidget *editor, const QModelIndex &index) const
{
    // Forgetting the given value forces setEditorData to reload even an unchanged value, dropping
    // what was typed.
    editor->setProperty(given_value_property, QVariant());
    setEditorData(editor, index);
}

void ListDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                const QModelIndex &index) const
{
    model->setData(index, editor_text(editor), Qt::EditRole);
}

void ListDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    // The first column is drawn m_inset pixels in; the editor keeps that inset and a 1-pixel
    // margin on each side, and a one-line editor also leaves 1 pixel above and below.
    const int left = index.column() == 0 ? m_inset : 0;
    // A text of several lines takes the field's whole height, a line's worth more of it.
    const int edge = qobject_cast<ListTextEdit *>(editor) ? 0 : 1;
    editor->setGeometry(option.rect.adjusted(1 + left, edge, -1, -edge));
}

void ListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const
{
    // Only the first column, and only with a nonzero inset, is painted with its rectangle moved
    // right.
    if (index.column() != 0 || m_inset == 0) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem o(option);
    o.rect.setLeft(o.rect.left() + m_inset);
    QStyledItemDelegate::paint(painter, o, index);
}

bool ListDelegate::eventFilter(QObject *object, QEvent *event)
{
    // m_events sees key presses and focus loss first; returning true consumes the event, otherwise
    // the base class handles it, committing or closing the editor.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::FocusOut) && m_events) {
        auto *editor = qobject_cast<QWidget *>(object);
        if (editor && m_events(editor, event))
            return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

bool ListDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                               const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // Cells without a check box keep the standard editing triggers.
    if (!(index.flags() & Qt::ItemIsUserCheckable))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    // A check box toggles on a click anywhere in its cell, or on the space bar.
    bool toggle = false;
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        auto *me = static_cast<QMouseEvent *>(event);
        toggle = me->button() == Qt::LeftButton && option.rect.contains(me->position().toPoint());
        break;
    }
    // A double click is swallowed, so it neither toggles again nor opens an editor.
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        toggle = key == Qt::Key_Space || key == Qt::Key_Select;
        break;
    }
    // Other events on a check box cell are neither handled nor passed on.
    default:
        return false;
    }
    if (!toggle)
        return false;
    // Checked becomes Unchecked; any other state, partially checked included, becomes Checked.
    const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    model->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    return true;
}
