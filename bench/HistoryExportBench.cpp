// `velmora history --csv` over a history of 1.25, 2.5 and 5 million changes, run as a person runs it:
// its peak resident memory (target: under 100 MB at 5 million, whatever the rows) and its time per row
// from one size to the next (target: linear, at most 1.5x the smallest's).
#include "ChildProcess.h"
#include "FigureTable.h"

#include "store/Database.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

using namespace tavorin;

namespace {

constexpr double kTargetMb = 100;
constexpr double kLinearRatio = 1.5;

// A demo office whose history holds `rows` changes of twenty currencies, spread over the last 300 days
// (within the 400 kept, so the start prunes nothing).
bool fillHistory(const QString& root, qint64 rows) {
    auto db = openDatabase(root + QStringLiteral("/tavorin/PARAM.mdb"));
    const QDateTime base = QDateTime::currentDateTime().addDays(-300);
    const double step = 300.0 * 86400.0 / double(rows);
    db->execute(QStringLiteral("DELETE FROM cours_history"));
    db->execute(QStringLiteral(
                    "INSERT INTO cours_history (time, devise, old_buy, new_buy, old_sell, new_sell, source) "
                    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?1) "
                    "SELECT strftime('%Y-%m-%dT%H:%M:%S', ?2, '+' || CAST(i * ?3 AS INTEGER) || ' seconds'), "
                    "'C' || (i % 20), 100000 + i % 977, 100000 + (i + 1) % 977, 101000 + i % 977, "
                    "101000 + (i + 1) % 977, 'fichier' FROM n"),
                {FieldValue(std::int64_t(rows)), base.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), FieldValue(step)});
    return true;
}

struct Run {
    double seconds = 0;
    double peakMb = 0;
    bool ok = false;
};

Run exportCsv(const std::string& velmora, const QString& root) {
    const std::string csv = (root + QStringLiteral("/history.csv")).toStdString();
    const auto start = std::chrono::steady_clock::now();
    bench::ChildProcess child({velmora, "history", "--root", root.toStdString(), "--csv", csv}, false);
    const bench::ChildProcess::End end = child.wait();
    Run run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakMb = double(end.peakResidentKb) / 1024.0;
    run.ok = end.status == 0 && QFile(QString::fromStdString(csv)).size() > 0;
    QFile::remove(QString::fromStdString(csv));
    return run;
}

} // namespace

int main(int argc, char** argv) {
    std::string velmora;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--velmora") velmora = argv[i + 1];
    if (velmora.empty()) {
        std::fprintf(stderr, "usage: history_bench --velmora PATH\n");
        return 2;
    }
    QTemporaryDir dir;
    QProcess demo;
    demo.start(QString::fromStdString(velmora), {QStringLiteral("demo"), QStringLiteral("--root"), dir.path()});
    if (!demo.waitForFinished(120000) || demo.exitCode() != 0) {
        std::fprintf(stderr, "history_bench: no demo office\n");
        return 1;
    }
    double smallestPerRow = 0;
    for (const qint64 rows : {1'250'000LL, 2'500'000LL, 5'000'000LL}) {
        fillHistory(dir.path(), rows);
        const Run run = exportCsv(velmora, dir.path());
        const double perRowUs = run.seconds * 1e6 / double(rows);
        if (smallestPerRow == 0) smallestPerRow = perRowUs;
        const std::string size = std::to_string(rows / 1000) + "k";
        bench::printFigure({"history --csv, " + size + " rows: peak memory", run.peakMb, std::nullopt, "MB",
                            "< 100 MB", run.ok && run.peakMb < kTargetMb});
        bench::printFigure({"history --csv, " + size + " rows: time per row", perRowUs, smallestPerRow, "µs",
                            "linear (<= 1.5x the smallest's)",
                            run.ok && perRowUs <= kLinearRatio * smallestPerRow});
    }
    return 0;
}
