#include "store/SqlRewrite.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace tavorin {
namespace {

TEST(DynasetQuery, AddsTheRowidToASelectOverOneTable) {
    // Each pair holds the statement and the table name it should report, with the case kept as
    // written. The cases vary the letter case, the spacing, the line breaks, the where and order
    // clauses, and a subquery.
    const std::pair<const char*, const char*> updatable[] = {
        {"select * from cours", "cours"},
        {"SELECT  *  FROM  Cours  ", "Cours"},
        {"select * from cours where devise=?", "cours"},
        {"select *\nfrom param\norder by num", "param"},
        {"select * from cours where devise<>'MAD' order by nombreTC", "cours"},
        {"Select * From cours Where devise In (select devise from cours)", "cours"},
    };
    for (const auto& [sql, table] : updatable) {
        const auto q = dynasetQuery(QString::fromUtf8(sql));
        ASSERT_TRUE(q) << sql;
        EXPECT_EQ(q->table, QString::fromUtf8(table));
        // The statement itself is unchanged but for the rowid in front of the columns.
        QString back = q->sqlWithRowid;
        // Removing the inserted text must give back the input exactly, so nothing else may change.
        // For example, "SELECT  *  FROM  Cours  " becomes "SELECT rowid,  *  FROM  Cours  ".
        EXPECT_EQ(back.remove(QStringLiteral(" rowid,")), QString::fromUtf8(sql));
        // The removal check alone would pass if rowid went into the subquery's select. Anchoring
        // at the start of the text pins it to the leading select, case-insensitively.
        EXPECT_TRUE(q->sqlWithRowid.contains(QRegularExpression(QStringLiteral("^\\s*select rowid, +\\*"),
                                                                QRegularExpression::CaseInsensitiveOption)))
            << q->sqlWithRowid.toStdString();
    }
}

TEST(DynasetQuery, LeavesOtherSelectsReadOnly) {
    for (const char* sql :
         {"select devise from cours", "select *, 1 from cours", "select * from cours, param",
          "select * from cours c join param p on c.num = p.num", "select * from cours group by devise",
          "select * from [cours]", "select distinct * from cours", "pragma user_version",
          "select * from 1cours"})
        EXPECT_FALSE(dynasetQuery(QString::fromUtf8(sql))) << sql;
}

TEST(Identifier, IsLettersDigitsAndUnderscores) {
    for (const char* name : {"cours", "Prix_Achat", "_x", "t2"})
        EXPECT_TRUE(isIdentifier(QString::fromUtf8(name)));
    for (const char* name : {"", "2t", "cours;", "a b", "a\"b", "cöurs", "a-b"})
        EXPECT_FALSE(isIdentifier(QString::fromUtf8(name))) << name;
    // An embedded double quote is doubled and the whole name is wrapped in double quotes: a"b
    // becomes "a""b".
    EXPECT_EQ(quoteIdentifier(u"a\"b"), QStringLiteral("\"a\"\"b\""));
}

} // namespace
} // namespace tavorin
