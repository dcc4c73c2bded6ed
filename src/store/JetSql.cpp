/*
 * Turns a select statement's text into a JetSelect by recursive descent over the tokens from
 * tokenizeJetSql. The Parser holds the token vector and a cursor; each grammar rule reads the
 * token under the cursor, advances only past tokens it accepts, and otherwise throws a syntax
 * error pointing at that token's position. Conditions nest by precedence, with OR above AND above
 * NOT and parentheses above single predicates, so `a = 1 OR b = 2 AND c = 3` groups the AND first.
 * Each '?' is numbered in the order it is read. The End token that closes the list never matches a
 * rule, so the cursor never moves past it.
 */
#include "store/JetSql.h"

#include "store/DbError.h"
#include "store/JetSqlTokens.h"

namespace tavorin {

namespace {

using Kind = JetToken::Kind;

// Words that name() refuses as bare names, compared without regard to case; a bracketed name may
// still spell one of them.
const QLatin1String kKeywords[] = {
    QLatin1String("select"), QLatin1String("from"), QLatin1String("where"), QLatin1String("order"),
    QLatin1String("by"),     QLatin1String("and"),  QLatin1String("or"),    QLatin1String("not"),
    QLatin1String("in"),     QLatin1String("is"),   QLatin1String("null"),  QLatin1String("asc"),
    QLatin1String("desc"),   QLatin1String("true"), QLatin1String("false"),
};

bool isKeyword(const QString& word) {
    for (const QLatin1String& keyword : kKeywords)
        if (word.compare(keyword, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Builds an And, Or or Not node that owns its operands; a Not node leaves b empty.
std::unique_ptr<JetCondition> combine(JetCondition::Kind kind, std::unique_ptr<JetCondition> a,
                                      std::unique_ptr<JetCondition> b = {}) {
    auto c = std::make_unique<JetCondition>();
    c->kind = kind;
    c->a = std::move(a);
    c->b = std::move(b);
    return c;
}

class Parser {
public:
    // Keeps only a reference to the statement, so the Parser must not outlive it. Tokenizing
    // happens here, so an unclosed quote throws before parse() runs.
    explicit Parser(const QString& sql) : sql_(sql), tokens_(tokenizeJetSql(sql)) {}

    JetSelect parse() {
        // Any other first token, including an empty statement's End, gets the invalid-statement
        // error rather than a syntax error.
        if (!isWord("select"))
            throw DbError(dberr::InvalidStatement,
                          QStringLiteral("Instruction SQL non valide ; 'DELETE', 'INSERT', 'PROCEDURE', "
                                         "'SELECT' ou 'UPDATE' attendu."));
        ++at_;
        JetSelect select;
        // '*' leaves columns empty, which the select reads as every column.
        if (isSymbol("*")) {
            ++at_;
        } else {
            do
                select.columns << name();
            while (acceptSymbol(","));
        }
        expectWord("from");
        select.table = name();
        if (acceptWord("where")) select.where = anyOf();
        if (acceptWord("order")) {
            expectWord("by");
            do {
                // Ascending unless DESC follows; an explicit ASC is accepted and changes nothing.
                JetOrderKey key{name()};
                if (acceptWord("desc"))
                    key.descending = true;
                else
                    acceptWord("asc");
                select.orderBy.push_back(key);
            } while (acceptSymbol(","));
        }
        // Any number of trailing semicolons is allowed; any other token left before End is text
        // after the statement.
        while (acceptSymbol(";")) {
        }
        if (current().kind != Kind::End)
            throw DbError(dberr::TextAfterStatement,
                          QStringLiteral("Caractères trouvés après la fin de l'instruction SQL."));
        // The count of every '?' read anywhere in the statement.
        select.parameterCount = parameters_;
        return select;
    }

private:
    const JetToken& current() const { return tokens_[at_]; }
    // Being noreturn lets name() and comparison() end in fail() without a return value.
    [[noreturn]] void fail() const { throw jetSyntaxError(sql_, current().position); }

    bool isWord(const char* word) const {
        // Words match without regard to case; symbols must match exactly.
        return current().kind == Kind::Word &&
               current().text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(const char* symbol) const {
        return current().kind == Kind::Symbol && current().text == QLatin1String(symbol);
    }
    bool acceptWord(const char* word) {
        if (!isWord(word)) return false;
        ++at_;
        return true;
    }
    bool acceptSymbol(const char* symbol) {
        if (!isSymbol(symbol)) return false;
        ++at_;
        return true;
    }
    void expectWord(const char* word) {
        if (!acceptWord(word)) fail();
    }
    void expectSymbol(const char* symbol) {
        if (!acceptSymbol(symbol)) fail();
    }

    QString name() {
        const JetToken& t = current();
        // A bracketed Name is taken even when it spells a keyword; a bare word only when it is not
        // one, so `SELECT from FROM t` fails at the first from.
        if (t.kind == Kind::Name || (t.kind == Kind::Word && !isKeyword(t.text))) {
            ++at_;
            // t still refers to the same token after ++at_, since tokens_ never changes once
            // built.
            return t.text;
        }
        fail();
    }

    std::unique_ptr<JetCondition> anyOf() {
        auto left = allOf();
        // Left-associative: `a OR b OR c` builds Or(Or(a, b), c).
        while (acceptWord("or"))
            left = combine(JetCondition::Kind::Or, std::move(left), allOf());
        return left;
    }

    std::unique_ptr<JetCondition> allOf() {
        auto left = negation();
        while (acceptWord("and"))
            left = combine(JetCondition::Kind::And, std::move(left), negation());
        return left;
    }

    std::unique_ptr<JetCondition> negation() {
        // NOT binds tighter than AND, so `NOT a = 1 AND b = 2` is And(Not(a = 1), b = 2); the
        // recursion allows NOT NOT.
        if (acceptWord("not")) return combine(JetCondition::Kind::Not, negation());
        // A parenthesis here always opens a condition and never an operand, so `(a) = 1` fails at
        // the ')'.
        if (acceptSymbol("(")) {
            auto inner = anyOf();
            expectSymbol(")");
            return inner;
        }
        return predicate();
    }

    std::unique_ptr<JetCondition> predicate() {
        auto c = std::make_unique<JetCondition>();
        c->left = operand();
        if (acceptWord("is")) {
            c->kind = JetCondition::Kind::IsNull;
            c->negated = acceptWord("not");
            expectWord("null");
            return c;
        }
        // A NOT after the left operand can only start NOT IN; `a NOT = 1` fails at '='.
        if (acceptWord("not")) {
            c->negated = true;
            if (!isWord("in")) fail();
        }
        if (acceptWord("in")) {
            c->kind = JetCondition::Kind::In;
            expectSymbol("(");
            do
                c->list.push_back(operand());
            while (acceptSymbol(","));
            expectSymbol(")");
            return c;
        }
        c->kind = JetCondition::Kind::Compare;
        c->comparison = comparison();
        c->right = operand();
        return c;
    }

    JetCondition::Comparison comparison() {
        using C = JetCondition::Comparison;
        // The tokenizer already delivers "<=" and the like as one symbol, so the order of this
        // table does not decide between "<" and "<=".
        static const std::pair<const char*, C> symbols[] = {
            {"=", C::Equal},        {"<>", C::NotEqual}, {"!=", C::NotEqual},       {"<", C::Less},
            {"<=", C::LessOrEqual}, {">", C::Greater},   {">=", C::GreaterOrEqual},
        };
        for (const auto& [symbol, comparison] : symbols)
            if (acceptSymbol(symbol)) return comparison;
        fail();
    }

    JetOperand operand() {
        JetOperand o;
        const JetToken& t = current();
        if (t.kind == Kind::Parameter) {
            o.kind = JetOperand::Kind::Parameter;
            // Numbered from 0 in reading order: `a = ? OR b IN (?, ?)` gives 0, 1 and 2.
            o.parameter = parameters_++;
        } else if (t.kind == Kind::Text) {
            // The kind stays Literal, its default, for every branch up to the column case.
            o.literal = FieldValue(t.text);
        } else if (t.kind == Kind::Number) {
            o.literal = t.number;
        } else if (isSymbol("-") && tokens_[at_ + 1].kind == Kind::Number) {
            ++at_;
            const FieldValue& n = current().number;
            if (const auto* whole = std::get_if<std::int64_t>(&n.variant()))
                o.literal = FieldValue(-*whole);
            else
                o.literal = FieldValue(-n.toDouble().value_or(0));
        } else if (isWord("null")) {
            o.literal = FieldValue();
        } else if (isWord("true") || isWord("false")) {
            // TRUE is the whole number -1 and FALSE 0, the values the engine gives a Yes/No
            // column.
            o.literal = FieldValue(std::int64_t(isWord("true") ? -1 : 0));
        } else {
            o.kind = JetOperand::Kind::Column;
            o.column = name();
            return o;
        }
        // Consumes the one token each literal or parameter branch inspected; for a signed number
        // that is the number after the minus.
        ++at_;
        return o;
    }

    const QString& sql_;
    std::vector<JetToken> tokens_;
    std::size_t at_ = 0;
    int parameters_ = 0;
};

} // namespace

JetSelect parseJetSelect(const QString& sql) {
    return Parser(sql).parse();
}

} // namespace tavorin
