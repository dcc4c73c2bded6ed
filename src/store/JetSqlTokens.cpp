/*
 * Splits a statement into tokens in one pass, each tagged with the position where it starts so
 * that errors can point into the text, and builds that syntax error itself. Whitespace separates
 * tokens and is dropped; the first character decides whether a quoted text, a bracketed name, a
 * number, a word, a '?' or a symbol follows. A final End token at the statement's length always
 * closes the list.
 */
#include "store/JetSqlTokens.h"

#include <QLocale>

namespace tavorin {

namespace {

constexpr int kSyntaxError = 3075;

bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Digits without a point become a whole number; with a point, or too many digits for 64 bits, a
// double read in the C locale so that '.' is the separator whatever the system locale: "12" gives
// 12, "1.5" gives 1.5.
FieldValue numberValue(const QString& text) {
    bool ok = false;
    if (!text.contains(QLatin1Char('.'))) {
        const qlonglong whole = text.toLongLong(&ok);
        if (ok) return FieldValue(std::int64_t(whole));
    }
    return FieldValue(QLocale::c().toDouble(text, &ok));
}

} // namespace

DbError jetSyntaxError(const QString& sql, qsizetype position) {
    // When nothing but spaces follows the position, as for the End token, the message speaks of an
    // unexpected end; otherwise it quotes up to 40 characters from there.
    const QString near = sql.mid(position).trimmed();
    return DbError(
        kSyntaxError,
        near.isEmpty()
            ? QStringLiteral("Erreur de syntaxe : fin inattendue de « %1 ».").arg(sql)
            : QStringLiteral("Erreur de syntaxe près de « %1 » dans « %2 ».").arg(near.left(40), sql));
}

std::vector<JetToken> tokenizeJetSql(const QString& sql) {
    std::vector<JetToken> tokens;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        JetToken token;
        token.position = i;
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // The quote doubled stands for itself.
            token.kind = JetToken::Kind::Text;
            // Running out of text before the same quote closes is an error at the opening quote;
            // the other kind of quote inside is plain text, and 'it''s' gives it's.
            for (++i;; ++i) {
                if (i >= n) throw jetSyntaxError(sql, token.position);
                if (sql[i] == c) {
                    if (i + 1 < n && sql[i + 1] == c) {
                        token.text += c;
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                token.text += sql[i];
            }
        } else if (c == QLatin1Char('[')) {
            const qsizetype close = sql.indexOf(QLatin1Char(']'), i + 1);
            // An unclosed bracket or an empty [] is refused; the name is everything in between,
            // spaces included, with no nesting.
            if (close < 0 || close == i + 1) throw jetSyntaxError(sql, i);
            token.kind = JetToken::Kind::Name;
            token.text = sql.mid(i + 1, close - i - 1);
            i = close + 1;
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && sql[i + 1].isDigit())) {
            qsizetype end = i;
            bool point = false;
            // Takes at most one point, so a number may start with one, as .5.
            while (end < n && (sql[end].isDigit() || (!point && sql[end] == QLatin1Char('.')))) {
                point = point || sql[end] == QLatin1Char('.');
                ++end;
            }
            // Digits run straight into a letter or underscore, as in 12abc, are refused rather
            // than split into a number and a word.
            if (end < n && isNameChar(sql[end])) throw jetSyntaxError(sql, i);
            token.kind = JetToken::Kind::Number;
            token.text = sql.mid(i, end - i);
            token.number = numberValue(token.text);
            i = end;
        } else if (isNameChar(c)) {
            qsizetype end = i;
            while (end < n && isNameChar(sql[end]))
                ++end;
            token.kind = JetToken::Kind::Word;
            token.text = sql.mid(i, end - i);
            i = end;
        } else if (c == QLatin1Char('?')) {
            token.kind = JetToken::Kind::Parameter;
            token.text = c;
            ++i;
        } else {
            static const QLatin1String twoChars[] = {QLatin1String("<>"), QLatin1String("<="),
                                                     QLatin1String(">="), QLatin1String("!=")};
            token.kind = JetToken::Kind::Symbol;
            for (const QLatin1String& symbol : twoChars)
                if (QStringView(sql).mid(i, 2) == symbol) token.text = symbol;
            if (token.text.isEmpty()) {
                // Any other character, such as '+', is a syntax error at its own position.
                if (!QStringLiteral("=<>(),*;-").contains(c)) throw jetSyntaxError(sql, i);
                token.text = c;
            }
            i += token.text.size();
        }
        tokens.push_back(std::move(token));
    }
    JetToken end;
    // At the statement's length, so an error on End reports an unexpected end.
    end.position = n;
    tokens.push_back(end);
    return tokens;
}

} // namespace tavorin
