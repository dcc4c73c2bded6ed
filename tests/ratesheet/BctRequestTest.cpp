// The day asked for before a loading of the bank's rates, and where that day's table is asked for and
// kept.
#include "RateTestSupport.h"

#include "platform/ScriptedDialogs.h"
#include "ratesheet/BctRequest.h"
#include "ratesheet/RateDayQuestion.h"

namespace tavorin::test {
namespace {

// The day enters the query as select=yyyy-MM-dd with an empty langue. A site written with or
// without its final slash gives a single slash before "bct". The file goes to C:\BCT with the day
// as ddMMyyyy, for example CBBET15032024.xls.
TEST(BctRequest, TheDayGoesIntoTheQueryAsYearMonthDayAndIntoTheFileNameAsDayMonthYear) {
    const QDate day(2024, 3, 15);
    EXPECT_EQ(bctUrl(QStringLiteral("https://www.bct.gov.tn"), day),
              "https://www.bct.gov.tn/bct/siteprod/cours_archiv_xls1.jsp?select=2024-03-15&langue=");
    EXPECT_EQ(bctUrl(QStringLiteral("http://127.0.0.1:8080/"), QDate(2026, 1, 2)),
              "http://127.0.0.1:8080/bct/siteprod/cours_archiv_xls1.jsp?select=2026-01-02&langue=")
        << "a site written with its final slash";
    EXPECT_EQ(bctFilePath(day), "C:\\BCT\\CBBET15032024.xls");
}

// Pairs what the staff type with the day expected from it.
struct AnswerCase {
    const char* answer;
    QDate day; // invalid: no day
};

class DayOfAnswer : public testing::TestWithParam<AnswerCase> {};

TEST_P(DayOfAnswer, ReadsTheDaysTheStaffTypeAndNothingElse) {
    const AnswerCase& c = GetParam();
    const std::optional<QDate> day = dayOfAnswer(QString::fromUtf8(c.answer));
    if (c.day.isValid())
        EXPECT_EQ(day, c.day);
    else
        EXPECT_EQ(day, std::nullopt);
}

// Accepted answers may use "/", "-" or "." as separators, trimmed blanks, one-digit day and month,
// and two-digit years (24 gives 2024, 99 gives 1999). An ISO yyyy-MM-dd answer is also accepted.
// Rejected answers include empty text, words, 31/02, mixed separators, trailing characters and
// 30/12/1899.
INSTANTIATE_TEST_SUITE_P(
    Cases, DayOfAnswer,
    testing::Values(AnswerCase{"15/03/2024", QDate(2024, 3, 15)}, AnswerCase{" 5/3/2024 ", QDate(2024, 3, 5)},
                    AnswerCase{"15-03-24", QDate(2024, 3, 15)}, AnswerCase{"15.03.99", QDate(1999, 3, 15)},
                    AnswerCase{"2024-03-15", QDate(2024, 3, 15)}, AnswerCase{"", QDate()},
                    AnswerCase{"demain", QDate()}, AnswerCase{"31/02/2024", QDate()},
                    AnswerCase{"15/03-2024", QDate()}, AnswerCase{"30/12/1899", QDate()},
                    AnswerCase{"15/03/2024x", QDate()}));

// The queued nullopt plays a cancel, so the first question gives no day, and the log records the
// title and prompt. The second question has nothing queued and returns its default, which is the
// "today" passed in.
TEST(RateDayQuestion, AsksWithTodayAsDefaultAndCancelGivesNoDay) {
    ScriptedDialogs dialogs;
    dialogs.queueInput(std::nullopt);
    EXPECT_EQ(askRateDay(dialogs, QDate(2026, 12, 14)), std::nullopt);
    EXPECT_EQ(dialogs.log(), QStringList{"OBRAVEN / Cours de change: Cours de la journée de : "});
    EXPECT_EQ(askRateDay(dialogs, QDate(2026, 12, 14)), QDate(2026, 12, 14)) << "the default answer is today";
}

} // namespace
} // namespace tavorin::test
