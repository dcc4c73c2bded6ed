/*
 * Turns a loading's written, left-out and absent lists into message lines, one-line summaries and
 * merged outcomes. Code lists show up to `shown` codes and count the rest. Left-out lines in
 * messages show up to ten, one a line.
 */
#include "ratesheet/LoadingOutcome.h"

namespace tavorin {

namespace {

// A message lists the first currencies left out, one a line, so that its button stays on the screen.
constexpr int kLeftOutShown = 10;

} // namespace

void LoadingOutcome::merge(const LoadingOutcome& other) {
    written << other.written;
    leftOut << other.leftOut;
    // Absent is replaced rather than appended. A non-empty list from `other` wins, and an empty
    // one keeps the current list.
    absent = other.absent.isEmpty() ? absent : other.absent;
}

QString codeList(const QStringList& codes, int shown) {
    // With shown 30, a list of 32 codes gives the first 30 followed by " et 2 autres".
    if (codes.size() <= shown) return codes.join(QStringLiteral(", "));
    return QStringList(codes.mid(0, shown)).join(QStringLiteral(", ")) +
           QStringLiteral(" et %1 autres").arg(codes.size() - shown);
}

QStringList outcomeLines(const LoadingOutcome& outcome, const QString& from) {
    QStringList lines;
    const qsizetype n = outcome.written.size();
    // Singular or plural wording; no line at all when no currency was written.
    if (n == 1) lines << QStringLiteral("1 devise mise à jour : %1.").arg(codeList(outcome.written));
    if (n > 1) lines << QStringLiteral("%1 devises mises à jour : %2.").arg(n).arg(codeList(outcome.written));
    if (!outcome.leftOut.isEmpty()) {
        lines << QStringLiteral("Non mises à jour, leurs prix restent :");
        // Each left-out entry keeps its reason. With 13 entries, ten are shown and then "… et 3
        // autres".
        lines << outcome.leftOut.mid(0, kLeftOutShown);
        if (outcome.leftOut.size() > kLeftOutShown)
            lines << QStringLiteral("… et %1 autres (voir le journal)")
                         .arg(outcome.leftOut.size() - kLeftOutShown);
    }
    if (!outcome.absent.isEmpty())
        lines << QStringLiteral("Absentes %1, leurs prix restent : %2.").arg(from, codeList(outcome.absent));
    return lines;
}

QString succeededText(const QString& day, const LoadingOutcome& outcome, const QString& from,
                      const QString& keptFile) {
    QStringList lines{QStringLiteral("Cours du ") + day + QStringLiteral(" actualisé avec succès")};
    lines << outcomeLines(outcome, from);
    if (!keptFile.isEmpty()) lines << QStringLiteral("Le fichier %1 est gardé.").arg(keptFile);
    return lines.join(QLatin1Char('\n'));
}

QString nothingWrittenText(const QString& why, const QStringList& leftOut, const QString& keptFile) {
    QStringList lines{QStringLiteral("Aucun cours n'a été mis à jour : ") + why + QLatin1Char('.')};
    // Only left-out lines can appear here, since written and absent are empty, so the empty `from`
    // is never used.
    lines << outcomeLines(LoadingOutcome{{}, leftOut, {}}, QString());
    if (!keptFile.isEmpty()) lines << QStringLiteral("Le fichier %1 est gardé.").arg(keptFile);
    return lines.join(QLatin1Char('\n'));
}

QString outcomeSummary(const LoadingOutcome& outcome, const QString& from) {
    QStringList parts;
    // The count is always given, even 0; the codes follow only when there are some.
    parts << QStringLiteral("%1 devise(s) écrite(s)").arg(outcome.written.size()) +
                 (outcome.written.isEmpty() ? QString() : QStringLiteral(" : ") + codeList(outcome.written));
    if (!outcome.leftOut.isEmpty()) {
        QStringList codes;
        for (const QString& line : outcome.leftOut)
            codes << line.section(QStringLiteral(" : "), 0, 0);
        parts << QStringLiteral("non écrite(s) : ") + codeList(codes);
    }
    if (!outcome.absent.isEmpty())
        parts << QStringLiteral("absente(s) %1 : %2").arg(from, codeList(outcome.absent));
    return parts.join(QStringLiteral(" ; "));
}

} // namespace tavorin
