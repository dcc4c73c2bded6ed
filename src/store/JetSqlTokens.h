#pragma once

#include "store/DbError.h"
#include "store/FieldValue.h"

#include <QString>

#include <vector>

namespace tavorin {

struct JetToken {
    enum class Kind {
        Word,      // a keyword or a name as written
        Name,      // a [bracketed] name: never a keyword
        Text,      // 'text' or "text", quotes undone
        Number,    // 12 or 1.5
        Symbol,    // = <> != < > <= >= ( ) , * ; -
        Parameter, // ?
        End,
    };
    Kind kind = Kind::End;
    QString text; // the word, name, text or symbol
    FieldValue number;
    qsizetype position = 0; // in the statement
};

// The statement's tokens, ending with an End token. Throws DbError 3075 (syntaxError) for an unclosed
// quote or bracket and for a character that has no place in a statement.
std::vector<JetToken> tokenizeJetSql(const QString& sql);

// The engine's "syntax error" (3075), pointing at the statement's text from `position`.
DbError jetSyntaxError(const QString& sql, qsizetype position);

} // namespace tavorin
