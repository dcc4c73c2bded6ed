/*
 * Checks parseJetSelect, which turns one SELECT text into a JetSelect tree without running it. One
 * parameterised suite feeds it statements it must refuse and compares the DbError number thrown.
 * Another parses two spellings of a statement and requires the same plain-text account from the
 * account overloads, which walk operands, the condition tree and the select. The remaining tests
 * read the tree directly for parameter numbering, literal kinds and bracketed names.
 */
#include "store/JetSql.h"
#include "store/DbError.h"

#include <gtest/gtest.h>

namespace tavorin {
namespace {

struct Refused {
    const char* name; // for the test's name: ctest lists break on brackets and semicolons
    const char* sql;
    // DbError number the parser must throw for this statement.
    int error;
};

void PrintTo(const Refused& r, std::ostream* os) {
    *os << r.name;
}

class JetSqlRefuses : public testing::TestWithParam<Refused> {};

TEST_P(JetSqlRefuses, WithTheEnginesNumber) {
    try {
        parseJetSelect(QString::fromUtf8(GetParam().sql));
        FAIL() << "accepted";
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), GetParam().error) << e.description().toStdString();
        EXPECT_FALSE(e.description().isEmpty());
    }
}

// Anything other than one SELECT is refused as an invalid statement. Anything after a complete
// statement, including a second statement after a semicolon, is text after the statement. Every
// malformed SELECT gives 3075; keyword_as_table shows that a bare keyword cannot name a table,
// though brackets allow it.
INSTANTIATE_TEST_SUITE_P(
    Statements, JetSqlRefuses,
    testing::Values(Refused{"update", "update cours set Prix_Achat=1", dberr::InvalidStatement},
                    Refused{"delete", "delete from cours", dberr::InvalidStatement},
                    Refused{"empty", "", dberr::InvalidStatement},
                    Refused{"second_statement", "select * from cours; delete from cours",
                            dberr::TextAfterStatement},
                    Refused{"word_after_the_end", "select * from cours where devise<>'MAD' extra",
                            dberr::TextAfterStatement},
                    Refused{"word_after_order_by", "select * from cours order by id desc, nombreTC asc x",
                            dberr::TextAfterStatement},
                    Refused{"no_from", "select * cours", 3075}, Refused{"no_table", "select * from", 3075},
                    Refused{"no_columns", "select from cours", 3075},
                    Refused{"comma_before_from", "select devise, from cours", 3075},
                    Refused{"where_without_condition", "select * from cours where", 3075},
                    Refused{"unclosed_quote", "select * from cours where devise='MAD", 3075},
                    Refused{"unclosed_bracket", "select * from [cours", 3075},
                    Refused{"empty_brackets", "select * from []", 3075},
                    Refused{"not_before_equals", "select * from cours where devise not = 'MAD'", 3075},
                    Refused{"in_without_list", "select * from cours where devise in 'MAD'", 3075},
                    Refused{"in_list_unclosed", "select * from cours where devise in ('MAD'", 3075},
                    Refused{"parenthesis_unclosed", "select * from cours where (devise='MAD'", 3075},
                    Refused{"is_before_a_value", "select * from cours where devise is 'MAD'", 3075},
                    Refused{"double_equals", "select * from cours where devise == 'MAD'", 3075},
                    Refused{"order_without_by", "select * from cours order nombreTC", 3075},
                    Refused{"number_glued_to_name", "select * from cours where id=12abc", 3075},
                    Refused{"named_parameter", "select * from cours where devise=@code", 3075},
                    Refused{"keyword_as_table", "select * from where", 3075}));

// Two statements that the parser must take the same way, whatever their spelling.
struct Spellings {
    const char* name;
    const char* a;
    const char* b;
};

void PrintTo(const Spellings& s, std::ostream* os) {
    *os << s.name;
}

// A plain account of what was parsed, to compare two spellings.
QString account(const JetOperand& o) {
    // Columns are lowercased so that spellings differing only in case give the same account; a
    // parameter shows its number.
    switch (o.kind) {
    case JetOperand::Kind::Column:
        return QStringLiteral("col:") + o.column.toLower();
    case JetOperand::Kind::Parameter:
        return QStringLiteral("?%1").arg(o.parameter);
    case JetOperand::Kind::Literal:
        break;
    }
    // A literal shows the index of its variant alternative as well as its text, so a number and a
    // text that print alike still differ; the quote pair, for instance, needs both sides to yield
    // the text l'euro.
    return QStringLiteral("lit:%1:%2").arg(o.literal.variant().index()).arg(o.literal.toText());
}

QString account(const JetCondition* c) {
    // An absent condition, as with no WHERE or an unused branch, prints as a dash.
    if (!c) return QStringLiteral("-");
    // Each condition prints its kind, comparison, negation flag, both operands, any IN list, then
    // its subconditions a and b recursively. The account therefore shows how AND, OR and NOT
    // group, and brackets leave no trace unless they change that grouping.
    QString s = QStringLiteral("(%1 %2 %3 %4 ").arg(int(c->kind)).arg(int(c->comparison)).arg(c->negated);
    s += account(c->left) + QLatin1Char(' ') + account(c->right);
    for (const JetOperand& o : c->list)
        s += QLatin1Char(' ') + account(o);
    return s + QLatin1Char(' ') + account(c->a.get()) + QLatin1Char(' ') + account(c->b.get()) +
           QLatin1Char(')');
}

QString account(const JetSelect& s) {
    // Names and table are lowercased and each order key spells out asc or desc, so ORDER BY
    // NombreTC ASC and order by nombreTC give the same text; the parameter count closes the
    // account.
    QString text = s.columns.join(QLatin1Char(',')).toLower() + QLatin1Char('|') + s.table.toLower() +
                   QLatin1Char('|') + account(s.where.get()) + QLatin1Char('|');
    for (const JetOrderKey& k : s.orderBy)
        text += k.column.toLower() + (k.descending ? QLatin1String(" desc,") : QLatin1String(" asc,"));
    return text + QString::number(s.parameterCount);
}

class JetSqlSpellings : public testing::TestWithParam<Spellings> {};

TEST_P(JetSqlSpellings, MeanTheSame) {
    EXPECT_EQ(account(parseJetSelect(QString::fromUtf8(GetParam().a))).toStdString(),
              account(parseJetSelect(QString::fromUtf8(GetParam().b))).toStdString());
}

// The first pair shows that double quotes delimit text like single ones, that a trailing semicolon
// is accepted and that ascending is the default; the precedence pairs need AND to bind tighter
// than OR, and NOT tighter than AND.
INSTANTIATE_TEST_SUITE_P(
    Statements, JetSqlSpellings,
    testing::Values(Spellings{"case_quotes_and_spaces",
                              "select * from cours where devise<>'MAD' order by nombreTC",
                              "SELECT  *  FROM  Cours\n WHERE Devise <> \"MAD\"  ORDER BY NombreTC ASC ;"},
                    Spellings{"brackets_and_bang_equals", "select * from cours where devise<>'MAD'",
                              "select * from [cours] where [devise] != 'MAD'"},
                    Spellings{"and_binds_tighter_than_or", "select * from cours where a=1 or b=2 and c=3",
                              "select * from cours where a=1 or (b=2 and c=3)"},
                    Spellings{"not_binds_tighter_than_and", "select * from cours where not a=1 and b=2",
                              "select * from cours where (not a=1) and b=2"},
                    Spellings{"not_in_spacing", "select * from cours where devise not in ('A','B')",
                              "select * from cours where devise NOT IN ( 'A' , 'B' )"},
                    Spellings{"quote_doubled_or_other_quote", "select * from cours where nom_dev='l''euro'",
                              "select * from cours where nom_dev=\"l'euro\""}));

TEST(JetSql, ParametersAreNumberedInTheOrderWritten) {
    const JetSelect s =
        parseJetSelect(QStringLiteral("select * from cours where devise<>? and id in (?, 3, ?)"));
    // Placeholders are counted across the whole statement in written order, and the literal 3
    // between them takes no number. where is an AND whose a is devise<>? and whose b is the IN
    // list, so that list's entries 0 and 2 are parameters 1 and 2.
    EXPECT_EQ(s.parameterCount, 3);
    ASSERT_TRUE(s.where && s.where->a && s.where->b);
    EXPECT_EQ(s.where->a->right.parameter, 0);
    EXPECT_EQ(s.where->b->list.at(0).parameter, 1);
    EXPECT_EQ(s.where->b->list.at(2).parameter, 2);
}

TEST(JetSql, LiteralsKeepTheirKind) {
    const JetSelect s = parseJetSelect(
        QStringLiteral("select * from t where a in (12, -7, 1.25, -0.5, 'x', null, true, false)"));
    ASSERT_TRUE(s.where);
    // Whole numbers stay integers and decimals become doubles, with the minus sign folded into the
    // literal; null is an empty FieldValue, true reads as -1 and false as 0.
    const std::vector<FieldValue> expected{FieldValue(12),   FieldValue(-7),  FieldValue(1.25),
                                           FieldValue(-0.5), FieldValue("x"), FieldValue(),
                                           FieldValue(-1),   FieldValue(0)};
    ASSERT_EQ(s.where->list.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(s.where->list[i].literal, expected[i]) << i;
}

// Brackets keep a space, a slash or the keyword order inside a name and are dropped from the
// stored name.
TEST(JetSql, BracketsAllowNamesWithSpacesAndKeywords) {
    const JetSelect s =
        parseJetSelect(QStringLiteral("select [Vit A], [order] from [Muffin/Bread] order by [Vit A] desc"));
    EXPECT_EQ(s.columns, (QStringList{QStringLiteral("Vit A"), QStringLiteral("order")}));
    EXPECT_EQ(s.table, QStringLiteral("Muffin/Bread"));
    ASSERT_EQ(s.orderBy.size(), 1u);
    EXPECT_TRUE(s.orderBy[0].descending);
}

} // namespace
} // namespace tavorin
