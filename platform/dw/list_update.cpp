// Update: the store's changes written back as one statement per row, by key.

#include "list_data.h"

#include "db_failure.h"
#include "transaction.h"

#include <QMetaMethod>
#include <QSqlError>

#include <algorithm>

namespace {

// The statements need three things for each column of the update table: its 0-based index into the
// row storage, its bare name as the SQL uses it, and its definition entry, which supplies the type
// and scale.
struct UpdateColumn {
    int index = 0;          // 0-based column
    QString name;           // in the update table
    const ListColumnInfo *info = nullptr;
};

// A column belongs to the update table when its database name names no other table.
bool in_table(const ListColumnInfo &c, const QString &table, QString *name)
{
    // The split is at the last dot. With table "orders", "ORDERS.amount" gives prefix "ORDERS" and
    // name "amount", and it matches, since the case is ignored. "customers.name" does not match,
    // and a plain "amount" with no prefix always belongs to the table.
    const int dot = c.dbname.lastIndexOf(QLatin1Char('.'));
    const QString prefix = dot < 0 ? QString() : c.dbname.left(dot).trimmed();
    *name = (dot < 0 ? c.dbname : c.dbname.mid(dot + 1)).trimmed();
    // A database name that is blank after the dot (such as "orders.") gives nothing to write, so
    // the column stays out of every statement.
    if (name->isEmpty())
        return false;
    return prefix.isEmpty() || prefix.compare(table, Qt::CaseInsensitive) == 0;
}

// Current values go through storage_value at the column's scale. Originals, which only WHERE
// clauses bind, are rounded half-up to the scale when decimal and then converted by to_storage. A
// NULL original stays NULL, so the IS test can match it.
QVariant bind_value(const ListData &rd, int slot, const UpdateColumn &c, bool original)
{
    if (!original)
        return rd.storage_value(slot, c.index, c.info->scale);
    QVariant v = rd.original(slot, c.index);
    if (c.info->type == HostType::Decimal && !v.isNull())
        v = round_half_up(v.toDouble(), c.info->scale);
    return to_storage(v, c.info->type);
}

// One form of statement: its SQL, the values it binds in order, and its prepared query.
// Rows changed alike share one form, so a large update builds each text once.
struct Shape {
    QString sql;
    QVector<QPair<const UpdateColumn *, bool>> binds;   // column, original value
    bool must_touch = true;                              // no row affected is a failure
    // Filled on the first run of this form from the store's statement cache, keyed by SQL text. A
    // form is prepared at most once per connection, and later rows only rebind and execute it.
    QSqlQuery *query = nullptr;
};

// The planner builds statement forms for one update and caches them. It takes keys, updatable
// columns and the identity column only from columns of the update table, in definition order.
// Columns of other tables never enter any statement.
class Planner {
public:
    Planner(const ListDef &def, const ListData &rd) : def(def), rd(rd)
    {
        keys.reserve(def.column_count());
        updatable.reserve(def.column_count());
        for (int c = 1; c <= def.column_count(); ++c) {
            const ListColumnInfo &ci = def.column(c)->column;
            UpdateColumn uc;
            uc.index = c - 1;
            uc.info = &ci;
            if (!in_table(ci, def.update_table, &uc.name))
                continue;
            if (ci.key)
                keys.append(uc);
            if (ci.updatable)
                updatable.append(uc);
            if (ci.identity)
                identity = uc.index;
        }
    }

    // Keys are compared with "=" and extra non-key columns with "IS", every one of them bound to
    // its original value. With key id and extra qty, this gives " WHERE id = ? AND qty IS ?" and
    // binds id then qty as read.
    void where(Shape &sh, const QVector<const UpdateColumn *> &extra) const
    {
        QString w;
        for (const UpdateColumn &k : keys) {
            w += (w.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + k.name
                 + QStringLiteral(" = ?");
            sh.binds.append({&k, true});
        }
        for (const UpdateColumn *c : extra) {
            if (c->info->key)
                continue;
            // IS: an original NULL must match a NULL in the table.
            w += QStringLiteral(" AND ") + c->name + QStringLiteral(" IS ?");
            sh.binds.append({c, true});
        }
        sh.sql += w;
    }

    // The pointers refer into `updatable`, which is never changed after construction, so they stay
    // valid for the planner's life.
    QVector<const UpdateColumn *> all_updatable() const
    {
        QVector<const UpdateColumn *> out;
        for (const UpdateColumn &c : updatable)
            out.append(&c);
        return out;
    }

    // One DELETE form serves every deleted row. It is built on first use and binds only originals:
    // the keys, plus every updatable column under KeyAndUpdatable.
    Shape &remove()
    {
        if (delete_shape.sql.isEmpty()) {
            delete_shape.sql = QStringLiteral("DELETE FROM ") + def.update_table;
            where(delete_shape, def.where_rule == WhereRule::KeyAndUpdatable
                                    ? all_updatable() : QVector<const UpdateColumn *>());
            // A row someone else already deleted is gone as asked, unless the list checks
            // the values it read.
            delete_shape.must_touch = def.where_rule != WhereRule::Key;
        }
        return delete_shape;
    }

    // There are two cached forms. Slot 1 leaves out the identity column when this row's identity
    // value is NULL, so the database assigns it; slot 0 writes it. Each form binds current values.
    // A table with no updatable columns gets DEFAULT VALUES.
    Shape &insert(int slot)
    {
        const bool skip_identity = identity >= 0 && rd.value(slot, identity).isNull();
        Shape &sh = insert_shapes[skip_identity ? 1 : 0];
        if (!sh.sql.isEmpty())
            return sh;
        QString cols, marks;
        for (const UpdateColumn &c : updatable) {
            if (c.index == identity && skip_identity)
                continue;
            cols += (cols.isEmpty() ? QString() : QStringLiteral(", ")) + c.name;
            marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
            sh.binds.append({&c, false});
        }
        sh.sql = cols.isEmpty()
                     ? QStringLiteral("INSERT INTO ") + def.update_table + QStringLiteral(" DEFAULT VALUES")
                     : QStringLiteral("INSERT INTO ") + def.update_table + QStringLiteral(" (") + cols
                           + QStringLiteral(") VALUES (") + marks + QLatin1Char(')');
        sh.must_touch = false;
        return sh;
    }

    // Null when the row changes no updatable column.
    Shape *change(int slot)
    {
        // The row's column-change bits key the cache, with an empty array when the row has no
        // extra entry, so rows changed alike share one UPDATE text.
        const auto x = rd.extra.find(slot);
        const QBitArray marks = x == rd.extra.end() ? QBitArray() : x->second.modified;
        auto it = update_shapes.find(marks);
        // A cached entry with empty SQL records that these marks change nothing writable, so the
        // row is skipped.
        if (it != update_shapes.end())
            return it->sql.isEmpty() ? nullptr : &it.value();
        Shape &sh = update_shapes[marks];
        QVector<const UpdateColumn *> set;
        for (const UpdateColumn &c : updatable)
            if (c.index < marks.size() && marks.testBit(c.index))
                set.append(&c);
        // A row marked changed as a whole writes every updatable column.
        if (set.isEmpty())
            set = all_updatable();
        if (set.isEmpty())
            return nullptr;
        sh.sql = QStringLiteral("UPDATE ") + def.update_table + QStringLiteral(" SET ");
        for (int i = 0; i < set.size(); ++i) {
            sh.sql += (i ? QStringLiteral(", ") : QString()) + set[i]->name + QStringLiteral(" = ?");
            sh.binds.append({set[i], false});
        }
        // Take a row that set qty under KeyAndModified: this yields "UPDATE t SET qty = ? WHERE id
        // = ? AND qty IS ?", binding the new qty, the original id and the original qty.
        switch (def.where_rule) {
        case WhereRule::Key: where(sh, {}); break;
        case WhereRule::KeyAndUpdatable: where(sh, all_updatable()); break;
        case WhereRule::KeyAndModified: where(sh, set); break;
        }
        return &sh;
    }

    const ListDef &def;
    const ListData &rd;
    QVector<UpdateColumn> keys;
    QVector<UpdateColumn> updatable;
    int identity = -1;
    Shape delete_shape;
    Shape insert_shapes[2];
    QHash<QBitArray, Shape> update_shapes;
};

// The driver's database text is preferred, since it carries the server's own message; the generic
// text is the fallback.
QString error_text(const QSqlError &e)
{
    return e.databaseText().isEmpty() ? e.text() : e.databaseText();
}

} // namespace

// Changed and new rows are counted first. With nothing to write, the method returns 1 without
// touching the database or the transaction's status, and only resets statuses when asked.
int ListStore::update(bool accept, bool reset_flag)
{
    Q_UNUSED(accept); // the visual list accepts its pending edit before it calls here
    Private &p = *d;
    const ListData &rd = p.rows();

    int changed_rows = 0, new_rows = 0;
    for (const std::vector<int> *b : {&rd.primary, &rd.filtered})
        for (int s : *b) {
            const ItemStatus st = rd.row_status(s);
            changed_rows += st == ItemStatus::DataModified;
            new_rows += st == ItemStatus::NewModified;
        }
    if (rd.deleted.empty() && changed_rows == 0 && new_rows == 0) {
        if (reset_flag)
            reset_update();
        return 1;
    }
    // Every failure takes the same path: the transaction's status becomes -1 (when there is a
    // transaction), dberror fires, and -1 is returned.
    auto fail = [&](const QString &text, const QString &sql, ListBuffer buffer, int row) {
        if (p.trans)
            p.trans->set_status(-1, text);
        p.fire_dberror(-1, text, sql, buffer, row);
        return -1;
    };
    if (p.def.update_table.isEmpty())
        return fail(QStringLiteral("该列表没有可更新的表"), QString(), ListBuffer::Primary, 0);
    if (!p.trans || !p.trans->connected())
        return fail(QStringLiteral("数据库未连接"), QString(), ListBuffer::Primary, 0);

    Planner plan(p.def, rd);
    // Keys are required only to delete or change rows; a list that only inserts may have none.
    if (plan.keys.isEmpty() && (!rd.deleted.empty() || changed_rows > 0))
        return fail(QStringLiteral("该列表没有主键，不能更改或删除行"), QString(), ListBuffer::Primary, 0);

    // Prepared statements belong to one connection, so they are dropped when the transaction now
    // uses another one. This keeps a cached query from running on the wrong database.
    if (p.stmt_connection != p.trans->connection_name()) {
        p.stmts.clear();
        p.stmt_connection = p.trans->connection_name();
    }
    // The bound values are gathered for sql_preview only when something listens, so an unwatched
    // update copies nothing.
    const bool preview = isSignalConnected(QMetaMethod::fromSignal(&ListStore::sql_preview));

    // Its own unit: outside any action the update is all or nothing; inside one it is a
    // savepoint whose failure the action sees.
    UnitOfWork unit(*p.trans);
    // When the unit cannot start, it is still finished before the failure is reported, with the
    // transaction's error text.
    if (!unit.started()) {
        unit.finish();
        return fail(p.trans->SQLErrText, QString(), ListBuffer::Primary, 0);
    }
    // Identity values the database assigned are held here and written into the rows only after the
    // unit commits. A failed update therefore leaves every buffer as it was.
    std::vector<std::pair<int, QVariant>> assigned;   // counter keys, applied on success
    long affected = 0;
    QString error, failed_sql;
    ListBuffer failed_buffer = ListBuffer::Primary;
    int failed_row = 0;

    // Runs one row's statement; false (with the error noted) when it fails.
    auto run = [&](Shape &sh, int slot, ListBuffer buffer, int row, bool insert) {
        if (!sh.query) {
            auto it = p.stmts.find(sh.sql);
            if (it == p.stmts.end()) {
                QSqlQuery q(p.trans->db());
                if (!q.prepare(sh.sql)) {
                    error = error_text(q.lastError());
                    failed_sql = sh.sql;
                    failed_buffer = buffer;
                    failed_row = row;
                    return false;
                }
                it = p.stmts.emplace(sh.sql, q).first;
            }
            sh.query = &it->second;
        }
        QSqlQuery &q = *sh.query;
        QVariantList shown;
        for (int i = 0; i < sh.binds.size(); ++i) {
            const QVariant v = bind_value(rd, slot, *sh.binds[i].first, sh.binds[i].second);
            q.bindValue(i, v);
            if (preview)
                shown.append(v);
        }
        if (preview)
            emit sql_preview(sh.sql, shown);
        const bool ok = q.exec();
        const int n = ok ? q.numRowsAffected() : 0;
        // Only inserts of rows whose identity was NULL (the form that left the column out) ask the
        // database for the new key.
        if (ok && insert && plan.identity >= 0 && rd.value(slot, plan.identity).isNull())
            assigned.emplace_back(slot, q.lastInsertId());
        if (!ok)
            error = error_text(q.lastError());
        // The query's result is released so the same prepared query can run again for the next
        // row.
        q.finish();
        // For example, an UPDATE under KeyAndModified whose original qty no longer matches affects
        // 0 rows and fails here.
        if (ok && n == 0 && sh.must_touch)
            error = row_changed_elsewhere_text();
        if (!error.isEmpty()) {
            failed_sql = sh.sql;
            failed_buffer = buffer;
            failed_row = row;
            return false;
        }
        affected += n;
        return true;
    };

    // Deletes first, then the primary and filter buffers in their order.
    bool ok = true;
    // Deleted rows run first, in delete-buffer order. The row number reported on failure is the
    // 1-based position within its own buffer.
    for (size_t i = 0; ok && i < rd.deleted.size(); ++i)
        ok = run(plan.remove(), rd.deleted[i], ListBuffer::Delete, int(i) + 1,
                 false);
    for (ListBuffer b : {ListBuffer::Primary, ListBuffer::Filter}) {
        const std::vector<int> &rows = rd.buffer(b);
        for (size_t i = 0; ok && i < rows.size(); ++i) {
            const int s = rows[i];
            const ItemStatus st = rd.row_status(s);
            if (st == ItemStatus::NewModified) {
                ok = run(plan.insert(s), s, b, int(i) + 1, true);
            } else if (st == ItemStatus::DataModified) {
                // A data-modified row whose marks touch no updatable column writes nothing and
                // counts as done.
                if (Shape *sh = plan.change(s))
                    ok = run(*sh, s, b, int(i) + 1, false);
            }
        }
    }
    // The rows were only read up to here, so a failure leaves every buffer and status untouched;
    // the unit rolls back whatever ran.
    if (!ok) {
        unit.fail();
        unit.finish();
        return fail(error, failed_sql, failed_buffer, failed_row);
    }
    if (!unit.finish())
        return fail(p.trans->SQLErrText, QString(), ListBuffer::Primary, 0);
    // On success the transaction's status is 0, and it carries the sum of rows affected by every
    // statement.
    p.trans->set_status(0, QString(), affected);

    // Assigned keys are stored as Long values. Only rows in the primary buffer are announced,
    // because the signals count primary rows, and identity + 1 gives the 1-based column.
    ListData &w = p.rows();
    for (const auto &a : assigned)
        w.columns[size_t(plan.identity)].put(a.first, to_column_type(a.second, HostType::Long));
    if (!assigned.empty()) {
        w.changed();
        for (const auto &a : assigned) {
            const auto pos = std::find(w.primary.begin(), w.primary.end(), a.first);
            if (pos != w.primary.end()) {
                const int row = int(pos - w.primary.begin()) + 1;
                p.each([row, &plan](ListStore *s) { emit s->item_changed(row, plan.identity + 1); });
            }
        }
    }
    if (reset_flag)
        reset_update();
    return 1;
}

// Deleted slots are freed and the delete buffer emptied. Written rows in both buffers are settled,
// so their values become their originals. Rows still New keep that status and stay out of the
// database, and item_changed(row, 0) fires only for settled primary rows.
int ListStore::reset_update()
{
    ListData &rd = d->rows();
    for (int s : rd.deleted)
        rd.free_slot(s);
    rd.deleted.clear();
    // A row inserted but never given a value was not written and stays new.
    auto written = [&rd](int s) {
        const ItemStatus st = rd.row_status(s);
        return st == ItemStatus::DataModified || st == ItemStatus::NewModified;
    };
    std::vector<int> touched;
    for (size_t i = 0; i < rd.primary.size(); ++i)
        if (written(rd.primary[i])) {
            rd.settle(rd.primary[i]);
            touched.push_back(int(i) + 1);
        }
    for (int s : rd.filtered)
        if (written(s))
            rd.settle(s);
    // Column marks left on rows that count as unchanged go too.
    for (auto it = rd.extra.begin(); it != rd.extra.end();)
        it = rd.row_status(it->first) == ItemStatus::NotModified ? rd.extra.erase(it) : std::next(it);
    rd.changed();
    for (int row : touched)
        d->each([row](ListStore *st) { emit st->item_changed(row, 0); });
    return 1;
}
