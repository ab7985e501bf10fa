// Retrieve: the definition's SELECT with its arguments bound by name, read into the rows.

#include "list_data.h"

#include "transaction.h"

#include <QMetaMethod>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>

namespace {

// Argument names are made of letters, digits and underscores.
bool is_name_char(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// "yyyy-mm-dd" date literal between '#' characters, as older SQL texts write dates.
bool hash_date_at(const QString &sql, int i, int *end, QString *iso)
{
    // Matched only at offset i. Month and day take one or two digits, and either '-' or '/' may
    // separate the parts; an impossible month or day is rejected, and the '#' is then copied as it
    // stands.
    static const QRegularExpression re(QStringLiteral("#(\\d{4})[-/](\\d{1,2})[-/](\\d{1,2})#"));
    const auto m = re.match(sql, i, QRegularExpression::NormalMatch,
                            QRegularExpression::AnchorAtOffsetMatchOption);
    if (!m.hasMatch())
        return false;
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!d.isValid())
        return false;
    *end = m.capturedEnd();
    *iso = d.toString(Qt::ISODate);
    return true;
}

} // namespace

// The SELECT with every ":name" of an argument replaced by "?" and the matching values in
// `binds`, in the order they stand; quoted text is left alone. Dates and date-times are
// bound as the ISO text the columns hold.
QString bind_select(const QString &sql, const QVector<ListArgument> &args,
                    const QVariantList &values, QVariantList *binds)
{
    QString out;
    out.reserve(sql.size());
    QChar quote;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar ch = sql.at(i);
        // Inside quotes every character is copied until the same quote character comes back, so
        // ":name" and "#...#" there stay as written. A doubled quote closes and reopens, which
        // gives the same text.
        if (!quote.isNull()) {
            out += ch;
            if (ch == quote)
                quote = QChar();
            continue;
        }
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) {
            quote = ch;
            out += ch;
            continue;
        }
        int end = 0;
        QString iso;
        if (ch == QLatin1Char('#') && hash_date_at(sql, i, &end, &iso)) {
            // A hash date becomes a quoted ISO literal in the SQL text itself, not a bind.
            out += QLatin1Char('\'') + iso + QLatin1Char('\'');
            i = end - 1;
            continue;
        }
        // A colon counts only when a name character follows and none comes before it, so "a:b" is
        // left alone.
        if (ch == QLatin1Char(':') && i + 1 < sql.size() && is_name_char(sql.at(i + 1))
            && (i == 0 || !is_name_char(sql.at(i - 1)))) {
            int j = i + 1;
            while (j < sql.size() && is_name_char(sql.at(j)))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1);
            int a = 0;
            // Names match arguments without regard to case; a name that matches no argument is
            // copied through as text.
            while (a < args.size() && args[a].name.compare(name, Qt::CaseInsensitive) != 0)
                ++a;
            if (a < args.size()) {
                // values.value(a) gives an invalid QVariant when fewer values than arguments were
                // passed. Each occurrence appends its own bind, so a name used twice binds twice.
                const QVariant v = to_column_type(values.value(a), args[a].type);
                binds->append(to_storage(v, args[a].type));
                out += QLatin1Char('?');
                i = j - 1;
                continue;
            }
        }
        out += ch;
    }
    return out;
}

namespace {

// Any character other than an ASCII digit gives -1, and -1 as hour, minute, second, month or day
// makes the date or time invalid.
int digits(const QChar *p, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        const int d = p[i].unicode() - '0';
        if (d < 0 || d > 9)
            return -1;
        v = v * 10 + d;
    }
    return v;
}

// Dates come back as the ISO text they were stored as; reading them by hand into the
// stored form keeps a retrieve of many rows quick. False when the text is not ISO.
bool iso_when(const QVariant &v, HostType type, qint64 *out)
{
    if (v.typeId() != QMetaType::QString)
        return false;
    const QString &s = *static_cast<const QString *>(v.constData());
    const QChar *p = s.constData();
    const int n = s.size();
    // A time needs hh:mm:ss at the start, and anything after it is ignored; the value is
    // milliseconds since midnight.
    if (type == HostType::Time) {
        if (n < 8 || p[2] != QLatin1Char(':') || p[5] != QLatin1Char(':'))
            return false;
        const QTime t(digits(p, 2), digits(p + 3, 2), digits(p + 6, 2));
        *out = t.msecsSinceStartOfDay();
        return t.isValid();
    }
    if (n < 10 || p[4] != QLatin1Char('-') || p[7] != QLatin1Char('-'))
        return false;
    const QDate d(digits(p, 4), digits(p + 5, 2), digits(p + 8, 2));
    if (!d.isValid())
        return false;
    if (type == HostType::Date) {
        *out = d.toJulianDay();
        return true;
    }
    // A date-time is exactly yyyy-mm-dd, or that plus a space or 'T' and hh:mm:ss with anything
    // after ignored. The value is the Julian day times 86,400,000 plus the milliseconds into the
    // day; 12:00:00 adds 43,200,000. A date alone stores just the Julian day.
    int ms = 0;
    if (n >= 19 && (p[10] == QLatin1Char(' ') || p[10] == QLatin1Char('T'))) {
        const QTime t(digits(p + 11, 2), digits(p + 14, 2), digits(p + 17, 2));
        if (!t.isValid())
            return false;
        ms = t.msecsSinceStartOfDay();
    } else if (n != 10) {
        return false;
    }
    *out = d.toJulianDay() * 86400000 + ms;
    return true;
}

} // namespace

int ListStore::retrieve(const QVariantList &args)
{
    Private &p = *d;
    // A list without a data source fails with -1 before any signal is sent.
    if (p.def.is_external()) {
        p.fire_dberror(-1, QStringLiteral("该列表没有数据源"), QString(), ListBuffer::Primary, 0);
        return -1;
    }
    if (!p.trans || !p.trans->connected()) {
        if (p.trans)
            p.trans->set_status(-1, QStringLiteral("数据库未连接"));
        p.fire_dberror(-1, QStringLiteral("数据库未连接"), p.def.select, ListBuffer::Primary, 0);
        return -1;
    }
    // Arguments given replace the remembered ones; an empty call on a list that declares arguments
    // reuses the last ones.
    if (!args.isEmpty() || p.def.arguments.isEmpty())
        p.last_args = args;
    QVariantList binds;
    const QString sql = bind_select(p.def.select, p.def.arguments, p.last_args, &binds);
    // Set before the query runs, so it stays true when the read fails.
    p.retrieved = true;

    emit retrieve_start();
    // Failing to start the read reports the transaction's SQL error text.
    FileRead read(*p.trans);
    if (!read.started()) {
        p.fire_dberror(-1, p.trans->SQLErrText, sql, ListBuffer::Primary, 0);
        emit retrieve_end(-1);
        return -1;
    }
    QSqlQuery q(p.trans->db());
    q.setForwardOnly(true);
    bool ok = q.prepare(sql);
    if (ok) {
        // Binds are positional, in the order bind_select met the ":name" marks.
        for (int i = 0; i < binds.size(); ++i)
            q.bindValue(i, binds.at(i));
        ok = q.exec();
    }
    if (!ok) {
        const QSqlError e = q.lastError();
        const QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
        p.trans->set_status(-1, text);
        p.fire_dberror(e.nativeErrorCode().toLong(), text, sql, ListBuffer::Primary, 0);
        emit retrieve_end(-1);
        return -1;
    }

    // The rows are rebuilt between begin_reset and end_reset, and each return path below calls
    // end_reset.
    p.begin_reset();
    ListData &rd = p.rows();
    rd.clear();
    const int ncols = rd.column_count();
    const int have = q.record().count();
    // Checked once, so no per-row signal is sent when no slot is connected.
    const bool per_row = isSignalConnected(QMetaMethod::fromSignal(&ListStore::retrieve_row));
    int n = 0;
    while (q.next()) {
        for (int c = 0; c < ncols; ++c) {
            ColumnCells &cells = rd.columns[size_t(c)];
            // Columns past the ones the query returned are filled as nulls.
            QVariant v = c < have ? q.value(c) : QVariant();
            const bool null = v.isNull();
            const int id = v.typeId();
            // A null still pushes a placeholder into the typed vector, so every vector of the
            // column stays aligned with the row count.
            cells.null.push_back(null);
            // The driver's own types are taken as they are; anything else is converted.
            switch (cells.type) {
            case HostType::String:
                if (null)
                    cells.text.emplace_back();
                else if (id == QMetaType::QString)
                    cells.text.push_back(std::move(*static_cast<QString *>(v.data())));
                else
                    cells.text.push_back(to_column_type(v, HostType::String).toString());
                break;
            case HostType::Long:
            case HostType::Decimal:
            case HostType::Number:
                if (null)
                    cells.num.push_back(0.0);
                else if (id == QMetaType::LongLong)
                    cells.num.push_back(double(*static_cast<const qlonglong *>(v.constData())));
                else if (id == QMetaType::Double)
                    cells.num.push_back(*static_cast<const double *>(v.constData()));
                else
                    cells.num.push_back(v.toDouble());
                break;
            default: {
                qint64 when = 0;
                // A zero is pushed first so the row exists in the vector; text that is not ISO is
                // converted and handed to cells.put for row n.
                cells.when.push_back(0);
                if (null)
                    break;
                if (iso_when(v, cells.type, &when))
                    cells.when.back() = when;
                else
                    cells.put(n, to_column_type(v, cells.type));
                break;
            }
            }
        }
        rd.status.push_back(quint8(ItemStatus::NotModified));
        rd.selected.push_back(0);
        // primary lists the storage indices in read order.
        rd.primary.push_back(n);
        ++n;
        if (per_row) {
            bool cancel = false;
            // n is already the 1-based count of rows read. A slot that sets cancel stops the read
            // after this row, which is kept.
            emit retrieve_row(n, &cancel);
            if (cancel)
                break;
        }
    }
    // A failure while stepping through the rows shows up here. It is reported below after
    // end_reset, and the rows read up to that point stay in place.
    const QSqlError e = q.lastError();
    q.finish();
    rd.changed();
    if (!e.isValid() && read.again()) {
        // Another program began writing the file while it was read as it stands: the rows may
        // mix two states of the file, so they are read again, through that program's log.
        p.end_reset();
        // The recursive call repeats the whole retrieve, retrieve_start included.
        return retrieve(args);
    }
    if (e.isValid()) {
        const QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
        p.trans->set_status(-1, text);
        p.end_reset();
        p.fire_dberror(e.nativeErrorCode().toLong(), text, sql, ListBuffer::Primary, 0);
        emit retrieve_end(-1);
        return -1;
    }
    read.finish();   // a child list's retrieve is a read of its own
    p.apply_filter();
    p.apply_sort(nullptr);
    p.end_reset();

    // Drop-down children that take no arguments come with their list.
    for (int c = 1; c <= ncols; ++c) {
        const ListObject *o = p.def.column(c);
        if (o->column.edit_style != EditStyle::DropDownChild)
            continue;
        if (ListStore *child = get_child(o->name)) {
            Private &cd = *child->d;
            // Only an empty child with a data source and no arguments is retrieved, so a child
            // that already has rows keeps them.
            if (child->row_count() == 0 && !cd.def.is_external() && cd.def.arguments.isEmpty())
                child->retrieve();
        }
    }
    // The status is 100 when no rows were read and 0 otherwise, with the count read. The result is
    // row_count() after filtering, which can be less than n.
    p.trans->set_status(n == 0 ? 100 : 0, QString(), n);
    const int rows = row_count();
    emit retrieve_end(rows);
    return rows;
}
