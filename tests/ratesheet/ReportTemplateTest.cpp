// Laying a report file out from the report table.
#include "RateTestSupport.h"

#include "ratesheet/ReportTemplate.h"
#include "store/Recordset.h"

namespace tavorin::test {
namespace {

// Builds a recordset in memory with the report table's ten columns, all typed TEXT, at positions 0
// to 9 in this order. Every row id is zero.
Recordset table(std::vector<std::vector<FieldValue>> rows) {
    std::vector<Recordset::Column> columns;
    for (const char* name : {"num", "devise", "nom_dev", "Prix_Achat", "Achat_Int", "Cession_ou_Vente_Int",
                             "Prix_Vente", "nombreTC", "Libelle", "prix"})
        columns.push_back({QString::fromLatin1(name), QStringLiteral("TEXT")});
    std::vector<std::int64_t> rowids(rows.size(), 0);
    return Recordset(columns, std::move(rows), rowids, nullptr, QString());
}

// The office name holds <, > and &, which must come out HTML-escaped in the heading.
const ReportHeading kHeading{QStringLiteral("CHANGE <ATLAS> & FILS"), QStringLiteral("14/12/2026"),
                             QStringLiteral("09:00:00")};
const OfficeFormats kFormats;

struct TemplateCase {
    const char* name;
    QString templ;
    QString html;  // when laid out
    QString error; // otherwise, the start of the reason
};

TEST(ReportTemplate, FieldsByPositionAndNameWithTheirFormatsOnceARow) {
    // The first row has no value at position 5 and the second has no prix, so null cells can be
    // seen laid out as empty text.
    Recordset rows = table({
        {1, "SEK", "100 COURONNES", amount("97,4"), amount("96,03"), FieldValue(), amount("100,2"), 14,
         "100 SEK", amount("97,1")},
        {2, "EUR", "1 EURO", amount("10,6995"), amount("10,395"), amount("10,6"), amount("11,025"), 1, "EUR",
         FieldValue()},
    });
    // In the first case, {{3:0.000}} pads 97,4 to 97,400 and rounds 10,6995 to 10,700. Spaces
    // inside braces are ignored. The section between the markers repeats once per row, and the
    // markers themselves are dropped.
    const TemplateCase cases[] = {
        {"positions and formats",
         QStringLiteral(
             "<h1>{{office}}</h1><p>{{ date }} {{time}}</p><table><!--ligne--><tr><td>{{8}}</td><td>"
             "{{3:0.000}}</td><td>{{5:0.0000}}</td><td>{{ prix }}</td></tr><!--/ligne--></table>"),
         QStringLiteral("<h1>CHANGE &lt;ATLAS&gt; &amp; FILS</h1><p>14/12/2026 09:00:00</p><table>"
                        "<tr><td>100 SEK</td><td>97,400</td><td></td><td>97,1</td></tr>"
                        "<tr><td>EUR</td><td>10,700</td><td>10,6000</td><td></td></tr></table>"),
         QString()},
        {"names without regard to case, numbers plain, comments left out",
         QStringLiteral(
             "<!-- {{N}} is a column -->x<!--ligne-->[{{libelle}}|{{NOMBRETC}}|{{Achat_Int}}]<!-- - -->"
             "<!--/ligne-->y"),
         QStringLiteral("x[100 SEK|14|96,03][EUR|1|10,395]y"), QString()},
        {"no row section", QStringLiteral("<p>{{office}}</p>"), QString(),
         QStringLiteral("la section des lignes")},
        {"an unknown column", QStringLiteral("<!--ligne-->{{taux}}<!--/ligne-->"), QString(),
         QStringLiteral("champ inconnu : {{taux}}")},
        {"a column beyond the last", QStringLiteral("<!--ligne-->{{10}}<!--/ligne-->"), QString(),
         QStringLiteral("champ inconnu")},
        {"a heading field in the rows", QStringLiteral("<!--ligne-->{{office}}<!--/ligne-->"), QString(),
         QStringLiteral("champ inconnu")},
        {"a format that is none", QStringLiteral("<!--ligne-->{{3:0,00}}<!--/ligne-->"), QString(),
         QStringLiteral("champ inconnu")},
    };
    for (const TemplateCase& c : cases) {
        // The failing cases each break one rule. {{10}} is past positions 0 to 9, {{office}} is a
        // heading field and is unknown inside rows, and "0,00" with a comma is not read as a
        // format.
        const LaidOutReport report = layOutReport(c.templ, kHeading, rows, kFormats);
        EXPECT_EQ(report.html, c.html) << c.name;
        EXPECT_TRUE(c.error.isEmpty() ? report.error.isEmpty() : report.error.startsWith(c.error))
            << c.name << ": " << report.error.toStdString();
        // templateProblem is empty exactly when the template has a row section, so templates with
        // unknown fields still pass it. Those fields fail only when laid out.
        EXPECT_EQ(templateProblem(c.templ).isEmpty(), c.templ.contains(QLatin1String("<!--ligne-->")))
            << c.name;
    }
}

} // namespace
} // namespace tavorin::test
