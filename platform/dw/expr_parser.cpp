/*
 * Turns expression text into an ExprTree by recursive descent, one token ahead. next() reads one
 * token into tok, and each parse_ method from parse_or down to parse_primary handles one
 * precedence level, returning a node index or -1 once fail has recorded the first error. Nodes are
 * appended to the tree's vector after their children. A parallel heights vector caps how tall the
 * tree grows, and Nest caps how deep the recursion goes. Function names are checked against the
 * function table, two-argument max and min are turned into their plain forms, and aggregates are
 * flagged on the tree and refused inside one another.
 */
#include "expr_parser.h"

#include <algorithm>
#include <cmath>

namespace {

// ColumnNo is a '#' followed by digits, such as #3; the other kinds name single tokens, and Ne, Le
// and Ge are two characters each.
enum class Tok {
    End, Number, String, Ident, ColumnNo,
    LParen, RParen, Comma,
    Plus, Minus, Star, Slash, Caret,
    Eq, Ne, Lt, Gt, Le, Ge,
};

struct Token {
    Tok kind = Tok::End;
    int pos = 0;      // 0-based offset in the text
    QString text;     // Ident, ColumnNo: as written; String: the value
    double number = 0;
    int places = -1;  // Number: places after the point; -1 with an exponent (a double)
};

// Nesting beyond these is refused rather than risking the stack: no real expression
// comes near them.
constexpr int max_nesting = 200;
// A chain such as 1+1+1+… builds height through the loops in parse_add and its siblings, which
// Nest does not count, so height is capped on its own.
constexpr int max_height = 1000;

bool ident_start(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
// '$', '#', '%' and '.' may continue a name, so amt# or a.b reads as one identifier; '#' only
// starts a ColumnNo token when it comes first and a digit follows it.
bool ident_part(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$')
           || c == QLatin1Char('#') || c == QLatin1Char('%') || c == QLatin1Char('.');
}

class Parser {
public:
    Parser(const QString &text, ExprTree *tree) : s(text), t(tree) {}

    // next() must run once before parsing to prime tok. A parse that succeeds but leaves a token
    // unread fails with that token's position. error may be null.
    bool run(QString *error)
    {
        if (next()) {
            const int root = parse_or();
            if (root >= 0 && tok.kind != Tok::End)
                fail(tok.pos, QStringLiteral("多余的内容"));
            // This is stored even when it is -1, so the tree's root never points at a half-built
            // node.
            t->root = root;
        }
        if (!err.isEmpty()) {
            if (error)
                *error = err;
            return false;
        }
        if (error)
            error->clear();
        return true;
    }

private:
    const QString &s;
    ExprTree *t;
    int at = 0;
    Token tok;
    QString err;
    int nesting = 0;
    bool in_aggregate = false;
    std::vector<int> heights;

    // Only the first message is kept, because later failures are knock-on effects of it. The
    // position is shown 1-based, and the return of -1 lets callers write return fail(...).
    int fail(int pos, const QString &what)
    {
        if (err.isEmpty())
            err = QStringLiteral("表达式错误（第%1个字符）：%2").arg(pos + 1).arg(what);
        return -1;
    }

    bool keyword(const char *word) const
    {
        return tok.kind == Tok::Ident && tok.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    // Reads the next token into `tok`; false (with the error set) on a bad character.
    bool next()
    {
        const int n = s.size();
        while (at < n && s.at(at).isSpace())
            ++at;
        tok = Token();
        tok.pos = at;
        if (at >= n)
            return true;
        const QChar c = s.at(at);
        const ushort u = c.unicode();
        // A number may start with '.' only when a digit follows, as in .5; a lone '.' falls to the
        // default case and is refused.
        if ((u >= '0' && u <= '9') || (u == '.' && at + 1 < n && s.at(at + 1).isDigit()))
            return read_number();
        if (u == '\'' || u == '"')
            return read_string(c);
        if (ident_start(c)) {
            const int start = at;
            while (at < n && ident_part(s.at(at)))
                ++at;
            tok.kind = Tok::Ident;
            tok.text = s.mid(start, at - start);
            return true;
        }
        if (u == '#' && at + 1 < n && s.at(at + 1).isDigit()) {
            const int start = at++;
            while (at < n && s.at(at).isDigit())
                ++at;
            tok.kind = Tok::ColumnNo;
            tok.text = s.mid(start, at - start);
            return true;
        }
        // The one-character token is consumed before the switch, while tok.pos still holds its
        // start for error messages.
        ++at;
        switch (u) {
        case '(': tok.kind = Tok::LParen; return true;
        case ')': tok.kind = Tok::RParen; return true;
        case ',': tok.kind = Tok::Comma; return true;
        case '+': tok.kind = Tok::Plus; return true;
        case '-': tok.kind = Tok::Minus; return true;
        case '*': tok.kind = Tok::Star; return true;
        case '/': tok.kind = Tok::Slash; return true;
        case '^': tok.kind = Tok::Caret; return true;
        case '=': tok.kind = Tok::Eq; return true;
        case '<':
            if (at < n && s.at(at) == QLatin1Char('>')) {
                ++at;
                tok.kind = Tok::Ne;
            } else if (at < n && s.at(at) == QLatin1Char('=')) {
                ++at;
                tok.kind = Tok::Le;
            } else {
                tok.kind = Tok::Lt;
            }
            return true;
        case '>':
            if (at < n && s.at(at) == QLatin1Char('=')) {
                ++at;
                tok.kind = Tok::Ge;
            } else {
                tok.kind = Tok::Gt;
            }
            return true;
        default:
            fail(tok.pos, QStringLiteral("无法识别的字符“%1”").arg(c));
            return false;
        }
    }

    // For example, "12.50" gives places 2 and "1.5e3" gives -1. An 'e' counts as an exponent only
    // when a digit follows it, after an optional sign. So in "2ex" the number is 2 and "ex" is
    // read next as an identifier.
    bool read_number()
    {
        const int n = s.size();
        const int start = at;
        while (at < n && s.at(at).isDigit())
            ++at;
        int places = 0;
        if (at < n && s.at(at) == QLatin1Char('.')) {
            ++at;
            const int point = at;
            while (at < n && s.at(at).isDigit())
                ++at;
            places = at - point;
        }
        if (at + 1 < n && (s.at(at) == QLatin1Char('e') || s.at(at) == QLatin1Char('E'))) {
            int e = at + 1;
            if (e < n && (s.at(e) == QLatin1Char('+') || s.at(e) == QLatin1Char('-')))
                ++e;
            if (e < n && s.at(e).isDigit()) {
                at = e;
                while (at < n && s.at(at).isDigit())
                    ++at;
                places = -1;
            }
        }
        // 0.1 is the decimal a user wrote; 1e-1 a double.
        tok.places = places <= expr_max_places ? places : -1;
        // The digits, point and exponent from start to at are converted together. Text such as
        // 1e999 overflows to a value that is not finite and is refused.
        bool ok = false;
        tok.kind = Tok::Number;
        tok.number = QStringView(s).mid(start, at - start).toDouble(&ok);
        if (!ok || !std::isfinite(tok.number)) {
            fail(start, QStringLiteral("数字超出范围"));
            return false;
        }
        return true;
    }

    // A quoted text; the tilde escapes the quote, itself and a few control characters.
    bool read_string(QChar quote)
    {
        const int n = s.size();
        // start keeps the opening quote's position for the unterminated-string error.
        const int start = at++;
        QString v;
        while (at < n && s.at(at) != quote) {
            QChar c = s.at(at++);
            // A tilde at the very end of the text is kept as itself, and the missing quote is then
            // reported.
            if (c == QLatin1Char('~') && at < n) {
                c = s.at(at++);
                switch (c.unicode()) {
                case 'n': case 'N': c = QLatin1Char('\n'); break;
                case 't': case 'T': c = QLatin1Char('\t'); break;
                case 'r': case 'R': c = QLatin1Char('\r'); break;
                case 'f': case 'F': c = QLatin1Char('\f'); break;
                case 'v': case 'V': c = QLatin1Char('\v'); break;
                case 'b': case 'B': c = QLatin1Char('\b'); break;
                default: break;  // ~' ~" ~~ and anything else: the character itself
                }
            }
            v.append(c);
        }
        if (at >= n) {
            fail(start, QStringLiteral("字符串缺少结束引号"));
            return false;
        }
        // Skips the closing quote.
        ++at;
        tok.kind = Tok::String;
        tok.text = v;
        return true;
    }

    // Every node passes through here, so heights[i] always belongs to nodes[i].
    int add(ExprNode node, int height)
    {
        if (height > max_height)
            return fail(tok.pos, QStringLiteral("表达式太长"));
        t->nodes.push_back(std::move(node));
        heights.push_back(height);
        return int(t->nodes.size()) - 1;
    }
    // A failed child (-1) counts as height 0; the callers check for -1 before building.
    int height(int node) const { return node >= 0 ? heights[node] : 0; }

    // A failed child makes the parent fail too, without adding a node, so an error unwinds all the
    // way up as -1.
    int unary(ExprOp op, int child)
    {
        if (child < 0)
            return -1;
        ExprNode n;
        n.op = op;
        n.a = child;
        return add(std::move(n), height(child) + 1);
    }
    int binary(ExprOp op, int left, int right)
    {
        if (left < 0 || right < 0)
            return -1;
        ExprNode n;
        n.op = op;
        n.a = left;
        n.b = right;
        return add(std::move(n), std::max(height(left), height(right)) + 1);
    }
    int literal(const ExprValue &v)
    {
        ExprNode n;
        n.op = ExprOp::Literal;
        n.literal = v;
        return add(std::move(n), 1);
    }

    // This counter is raised by each recursive construct: not, a unary sign, parentheses and
    // calls. The destructor lowers it on every return path, including early failures.
    struct Nest {
        Parser &p;
        bool ok;
        explicit Nest(Parser &parser) : p(parser), ok(++p.nesting <= max_nesting)
        {
            if (!ok)
                p.fail(p.tok.pos, QStringLiteral("括号或运算嵌套太深"));
        }
        ~Nest() { --p.nesting; }
    };

    // Precedence runs from lowest to highest: or, and, not, comparisons, + and -, * and /, ^,
    // unary sign, then primary. Each binary level folds to the left.
    int parse_or()
    {
        int left = parse_and();
        while (left >= 0 && keyword("or")) {
            if (!next())
                return -1;
            left = binary(ExprOp::Or, left, parse_and());
        }
        return left;
    }
    int parse_and()
    {
        int left = parse_not();
        while (left >= 0 && keyword("and")) {
            if (!next())
                return -1;
            left = binary(ExprOp::And, left, parse_not());
        }
        return left;
    }
    int parse_not()
    {
        if (!keyword("not"))
            return parse_compare();
        Nest nest(*this);
        if (!nest.ok || !next())
            return -1;
        // The recursion lets not not x parse, and Nest bounds how long such a chain can be.
        return unary(ExprOp::Not, parse_not());
    }
    int parse_compare()
    {
        int left = parse_add();
        // Comparisons chain to the left: a < b = c compares the result of a < b with c.
        while (left >= 0) {
            ExprOp op;
            switch (tok.kind) {
            case Tok::Eq: op = ExprOp::Eq; break;
            case Tok::Ne: op = ExprOp::Ne; break;
            case Tok::Lt: op = ExprOp::Lt; break;
            case Tok::Gt: op = ExprOp::Gt; break;
            case Tok::Le: op = ExprOp::Le; break;
            case Tok::Ge: op = ExprOp::Ge; break;
            default: return left;
            }
            if (!next())
                return -1;
            left = binary(op, left, parse_add());
        }
        return left;
    }
    int parse_add()
    {
        int left = parse_mul();
        while (left >= 0 && (tok.kind == Tok::Plus || tok.kind == Tok::Minus)) {
            const ExprOp op = tok.kind == Tok::Plus ? ExprOp::Add : ExprOp::Sub;
            if (!next())
                return -1;
            left = binary(op, left, parse_mul());
        }
        return left;
    }
    int parse_mul()
    {
        int left = parse_pow();
        while (left >= 0 && (tok.kind == Tok::Star || tok.kind == Tok::Slash)) {
            const ExprOp op = tok.kind == Tok::Star ? ExprOp::Mul : ExprOp::Div;
            if (!next())
                return -1;
            left = binary(op, left, parse_pow());
        }
        return left;
    }
    // Both operands come from parse_unary, so the sign binds tighter than ^. For example, -2^2 is
    // (-2)^2 = 4, and 2^3^2 is (2^3)^2 = 64.
    int parse_pow()
    {
        int left = parse_unary();
        while (left >= 0 && tok.kind == Tok::Caret) {
            if (!next())
                return -1;
            left = binary(ExprOp::Pow, left, parse_unary());
        }
        return left;
    }
    int parse_unary()
    {
        if (tok.kind != Tok::Minus && tok.kind != Tok::Plus)
            return parse_primary();
        const bool minus = tok.kind == Tok::Minus;
        Nest nest(*this);
        if (!nest.ok || !next())
            return -1;
        const int operand = parse_unary();
        // A unary plus adds no node and returns the operand unchanged.
        if (operand < 0 || !minus)
            return operand;
        // A minus applied to a number literal is folded into that literal, keeping its places. So
        // -5, and also -(5), become a single Literal node holding -5.
        ExprNode &n = t->nodes[operand];
        if (n.op == ExprOp::Literal && n.literal.kind == ExprValue::Number) {
            n.literal.num = -n.literal.num;
            return operand;
        }
        return unary(ExprOp::Neg, operand);
    }

    int parse_primary()
    {
        // The token is copied because next() overwrites tok before the literal or call is built.
        const Token here = tok;
        switch (here.kind) {
        case Tok::Number:
            return next() ? literal(ExprValue::number(here.number, here.places)) : -1;
        case Tok::String: {
            // The literal stays a String. When the text reads as an ISO date, its kind and stamp
            // are also recorded in iso and ms for later comparisons with dates.
            ExprValue v = ExprValue::string(here.text);
            ExprValue stamp;
            if (expr_parse_iso(here.text, &stamp)) {  // parsed once, not for every row
                v.iso = stamp.kind;
                v.ms = stamp.ms;
            }
            return next() ? literal(v) : -1;
        }
        case Tok::LParen: {
            Nest nest(*this);
            if (!nest.ok || !next())
                return -1;
            const int inner = parse_or();
            if (inner < 0)
                return -1;
            if (tok.kind != Tok::RParen)
                return fail(tok.pos, QStringLiteral("缺少右括号"));
            return next() ? inner : -1;
        }
        case Tok::ColumnNo:
            return next() ? column(here.text) : -1;
        case Tok::Ident: {
            // true and false are matched without regard to case and become Bool literals.
            if (keyword("true") || keyword("false")) {
                const bool v = keyword("true");
                return next() ? literal(ExprValue::boolean(v)) : -1;
            }
            // These words are reserved and can never be read as column names.
            if (keyword("and") || keyword("or") || keyword("not") || keyword("for"))
                return fail(here.pos, QStringLiteral("此处应为值"));
            if (!next())
                return -1;
            // A name followed by '(' is a call. Any other name becomes a Column node kept by name,
            // with its column index still -1.
            if (tok.kind == Tok::LParen)
                return call(here);
            return column(here.text);
        }
        case Tok::End:
            return fail(here.pos, QStringLiteral("表达式不完整"));
        default:
            return fail(here.pos, QStringLiteral("此处应为值"));
        }
    }

    int column(const QString &name)
    {
        ExprNode n;
        n.op = ExprOp::Column;
        n.name = name;
        return add(std::move(n), 1);
    }

    // At the '(' after a function name.
    int call(const Token &name)
    {
        // Unknown names are refused at the name's position, before the '(' is consumed.
        const ExprFunctionInfo *info = expr_find_function(name.text);
        if (!info)
            return fail(name.pos, QStringLiteral("未知的函数 %1").arg(name.text));
        Nest nest(*this);
        if (!nest.ok || !next())
            return -1;
        const bool can_aggregate = expr_is_aggregate(info->fn);
        // in_aggregate is true only while the arguments of an aggregate are parsed, and it is
        // restored after each one. So sum(sum(x)) is refused at the inner call, while its sibling
        // arguments and later text are unaffected.
        const bool outer_aggregate = in_aggregate;
        std::vector<int> args;
        bool for_all = false;
        if (tok.kind != Tok::RParen) {
            for (;;) {
                if (can_aggregate)
                    in_aggregate = true;
                const int arg = parse_or();
                in_aggregate = outer_aggregate;
                if (arg < 0)
                    return -1;
                args.push_back(arg);
                // for all is accepted only after an aggregate's first argument, and it ends the
                // argument list: sum(x for all).
                if (can_aggregate && args.size() == 1 && keyword("for")) {
                    if (!next())
                        return -1;
                    if (!keyword("all"))
                        return fail(tok.pos, QStringLiteral("只支持 for all"));
                    if (!next())
                        return -1;
                    for_all = true;
                    break;
                }
                if (tok.kind != Tok::Comma)
                    break;
                if (!next())
                    return -1;
            }
        }
        if (tok.kind != Tok::RParen)
            return fail(tok.pos, QStringLiteral("缺少右括号"));
        if (!next())
            return -1;

        const int argc = int(args.size());
        ExprFn fn = info->fn;
        // max(a, b) is turned into the plain two-value function and skips the count check, while
        // max(x) stays an aggregate.
        if ((fn == ExprFn::Max || fn == ExprFn::Min) && argc == 2 && !for_all)
            fn = fn == ExprFn::Max ? ExprFn::Max2 : ExprFn::Min2;  // the larger of two values
        else if (argc < info->min_args || argc > info->max_args)
            return fail(name.pos, QStringLiteral("函数 %1 的参数个数不对").arg(name.text));

        // Only the first argument becomes the aggregate's child a.
        if (expr_is_aggregate(fn)) {
            if (in_aggregate)
                return fail(name.pos, QStringLiteral("聚合函数不能嵌套"));
            t->has_aggregate = true;
            ExprNode n;
            n.op = ExprOp::Aggregate;
            n.fn = fn;
            n.a = args[0];
            return add(std::move(n), height(args[0]) + 1);
        }
        // The first argument of LookupDisplay must be a bare column node, not any expression that
        // yields a value.
        if (fn == ExprFn::LookupDisplay && t->nodes[args[0]].op != ExprOp::Column)
            return fail(name.pos, QStringLiteral("LookupDisplay 的参数应为列名"));
        int h = 0;
        for (int a : args)
            h = std::max(h, height(a));
        ExprNode n;
        n.op = ExprOp::Call;
        n.fn = fn;
        // Call arguments sit in one shared vector. For example, if args already holds 3 indices, a
        // call with 2 arguments gets a = 3 and b = 2, covering args[3] and args[4].
        n.a = int(t->args.size());
        n.b = argc;
        t->args.insert(t->args.end(), args.begin(), args.end());
        return add(std::move(n), h + 1);
    }
};

} // namespace

// The tree is reset first. After a failure it keeps the nodes built before the error, and root may
// be -1.
bool expr_parse(const QString &text, ExprTree *tree, QString *error)
{
    *tree = ExprTree();
    Parser p(text, tree);
    return p.run(error);
}
