// Update: the store's changes written back as one statement per row, by key.

#include "list_data.h"

#include "transaction.h"

#include <QSqlError>

#include <algorithm>

namespace {

struct UpdateColumn {
    int index = 0;          // 0-based column
    QString name;           // in the update table
    const ListColumnInfo *info = nullptr;
};

// A column belongs to the update table when its database name names no other table.
bool in_table(const ListColumnInfo &c, const QString &table, QString *name)
{
    const int dot = c.dbname.lastIndexOf(QLatin1Char('.'));
    const QString prefix = dot < 0 ? QString() : c.dbname.left(dot).trimmed();
    *name = (dot < 0 ? c.dbname : c.dbname.mid(dot + 1)).trimmed();
    if (name->isEmpty())
        return false;
    return prefix.isEmpty() || prefix.compare(table, Qt::CaseInsensitive) == 0;
}

QVariant bind_value(const ListData &rd, int slot, const UpdateColumn &c, bool original)
{
    QVariant v = original ? rd.original(slot, c.index) : rd.value(slot, c.index);
    if (c.info->type == HostType::Decimal && !v.isNull())
        v = round_half_up(v.toDouble(), c.info->scale);
    return to_storage(v, c.info->type);
}

struct Statement {
    QString sql;
    QVariantList binds;
    ListBuffer buffer = ListBuffer::Primary;
    int row = 0;            // in its buffer
    int slot = -1;
    bool insert = false;
    bool must_touch = true; // no row affected is a failure
};

class Planner {
public:
    Planner(const ListDef &def, const ListData &rd) : def(def), rd(rd)
    {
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

    void where(Statement &st, const QVector<UpdateColumn> &extra) const
    {
        QString w;
        for (const UpdateColumn &k : keys) {
            w += (w.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + k.name
                 + QStringLiteral(" = ?");
            st.binds << bind_value(rd, st.slot, k, true);
        }
        for (const UpdateColumn &c : extra) {
            if (c.info->key)
                continue;
            // IS: an original NULL must match a NULL in the table.
            w += QStringLiteral(" AND ") + c.name + QStringLiteral(" IS ?");
            st.binds << bind_value(rd, st.slot, c, true);
        }
        st.sql += w;
    }

    Statement remove(int slot, int row) const
    {
        Statement st;
        st.slot = slot;
        st.row = row;
        st.buffer = ListBuffer::Delete;
        st.sql = QStringLiteral("DELETE FROM ") + def.update_table;
        where(st, def.where_rule == WhereRule::KeyAndUpdatable ? updatable
                                                               : QVector<UpdateColumn>());
        // A row someone else already deleted is gone as asked, unless the list checks
        // the values it read.
        st.must_touch = def.where_rule != WhereRule::Key;
        return st;
    }

    Statement insert(int slot, int row, ListBuffer buffer) const
    {
        Statement st;
        st.slot = slot;
        st.row = row;
        st.buffer = buffer;
        st.insert = true;
        QString cols, marks;
        for (const UpdateColumn &c : updatable) {
            if (c.index == identity && rd.value(slot, c.index).isNull())
                continue;
            cols += (cols.isEmpty() ? QString() : QStringLiteral(", ")) + c.name;
            marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
            st.binds << bind_value(rd, slot, c, false);
        }
        st.sql = cols.isEmpty()
                     ? QStringLiteral("INSERT INTO ") + def.update_table + QStringLiteral(" DEFAULT VALUES")
                     : QStringLiteral("INSERT INTO ") + def.update_table + QStringLiteral(" (") + cols
                           + QStringLiteral(") VALUES (") + marks + QLatin1Char(')');
        return st;
    }

    // False when the row changes no updatable column.
    bool change(int slot, int row, ListBuffer buffer, Statement *out) const
    {
        Statement st;
        st.slot = slot;
        st.row = row;
        st.buffer = buffer;
        QVector<UpdateColumn> set;
        for (const UpdateColumn &c : updatable)
            if (rd.column_modified(slot, c.index))
                set.append(c);
        // A row marked changed as a whole writes every updatable column.
        if (set.isEmpty())
            set = updatable;
        if (set.isEmpty())
            return false;
        st.sql = QStringLiteral("UPDATE ") + def.update_table + QStringLiteral(" SET ");
        for (int i = 0; i < set.size(); ++i) {
            st.sql += (i ? QStringLiteral(", ") : QString()) + set[i].name + QStringLiteral(" = ?");
            st.binds << bind_value(rd, slot, set[i], false);
        }
        switch (def.where_rule) {
        case WhereRule::Key: where(st, {}); break;
        case WhereRule::KeyAndUpdatable: where(st, updatable); break;
        case WhereRule::KeyAndModified: where(st, set); break;
        }
        *out = st;
        return true;
    }

    const ListDef &def;
    const ListData &rd;
    QVector<UpdateColumn> keys;
    QVector<UpdateColumn> updatable;
    int identity = -1;
};

} // namespace

int ListStore::update(bool accept, bool reset_flag)
{
    Q_UNUSED(accept); // the visual list accepts its pending edit before it calls here
    Private &p = *d;
    const ListData &rd = p.rows();

    const bool any_delete = !rd.deleted.empty();
    if (!any_delete && modified_count() == 0) {
        if (reset_flag)
            reset_update();
        return 1;
    }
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
    int changed_rows = 0;
    for (const std::vector<int> *b : {&rd.primary, &rd.filtered})
        for (int s : *b)
            changed_rows += rd.row_status(s) == ItemStatus::DataModified;
    if (plan.keys.isEmpty() && (any_delete || changed_rows > 0))
        return fail(QStringLiteral("该列表没有主键，不能更改或删除行"), QString(), ListBuffer::Primary, 0);

    std::vector<Statement> work;
    for (size_t i = 0; i < rd.deleted.size(); ++i)
        work.push_back(plan.remove(rd.deleted[i], int(i) + 1));
    for (ListBuffer b : {ListBuffer::Primary, ListBuffer::Filter}) {
        const std::vector<int> &rows = rd.buffer(b);
        for (size_t i = 0; i < rows.size(); ++i) {
            const int s = rows[i];
            const ItemStatus st = rd.row_status(s);
            if (st == ItemStatus::NewModified) {
                work.push_back(plan.insert(s, int(i) + 1, b));
            } else if (st == ItemStatus::DataModified) {
                Statement u;
                if (plan.change(s, int(i) + 1, b, &u))
                    work.push_back(u);
            }
        }
    }

    if (p.stmt_connection != p.trans->connection_name()) {
        p.stmts.clear();
        p.stmt_connection = p.trans->connection_name();
    }
    // Its own unit: outside any action the update is all or nothing; inside one it is a
    // savepoint whose failure the action sees.
    UnitOfWork unit(*p.trans);
    if (!unit.started()) {
        unit.finish();
        return fail(p.trans->SQLErrText, QString(), ListBuffer::Primary, 0);
    }
    std::vector<std::pair<int, QVariant>> assigned;   // counter keys, applied on success
    long affected = 0;
    for (const Statement &st : work) {
        emit sql_preview(st.sql, st.binds);
        auto it = p.stmts.find(st.sql);
        if (it == p.stmts.end()) {
            QSqlQuery q(p.trans->db());
            if (!q.prepare(st.sql)) {
                const QSqlError e = q.lastError();
                unit.fail();
                unit.finish();
                return fail(e.databaseText().isEmpty() ? e.text() : e.databaseText(), st.sql,
                            st.buffer, st.row);
            }
            it = p.stmts.insert(st.sql, q);
        }
        QSqlQuery &q = it.value();
        for (int i = 0; i < st.binds.size(); ++i)
            q.bindValue(i, st.binds.at(i));
        if (!q.exec()) {
            const QSqlError e = q.lastError();
            q.finish();
            unit.fail();
            unit.finish();
            return fail(e.databaseText().isEmpty() ? e.text() : e.databaseText(), st.sql,
                        st.buffer, st.row);
        }
        const int n = q.numRowsAffected();
        if (st.insert && plan.identity >= 0 && rd.value(st.slot, plan.identity).isNull())
            assigned.emplace_back(st.slot, q.lastInsertId());
        q.finish();
        if (n == 0 && st.must_touch && !st.insert) {
            unit.fail();
            unit.finish();
            return fail(QStringLiteral("该行已被其他操作更改或删除"), st.sql, st.buffer, st.row);
        }
        affected += n;
    }
    if (!unit.finish())
        return fail(p.trans->SQLErrText, QString(), ListBuffer::Primary, 0);
    p.trans->set_status(0, QString(), affected);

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

int ListStore::reset_update()
{
    ListData &rd = d->rows();
    for (int s : rd.deleted)
        rd.free_slot(s);
    rd.deleted.clear();
    std::vector<int> touched;
    for (size_t i = 0; i < rd.primary.size(); ++i) {
        const int s = rd.primary[i];
        const ItemStatus st = rd.row_status(s);
        // A row inserted but never given a value was not written and stays new.
        if (st == ItemStatus::New)
            continue;
        if (st != ItemStatus::NotModified || rd.extra.count(s)) {
            rd.settle(s);
            touched.push_back(int(i) + 1);
        }
    }
    for (int s : rd.filtered)
        if (rd.row_status(s) != ItemStatus::New)
            rd.settle(s);
    rd.changed();
    for (int row : touched)
        d->each([row](ListStore *st) { emit st->item_changed(row, 0); });
    return 1;
}
