#pragma once

#include <QString>
#include <QStringList>

namespace tavorin {

// What a central bank's loading did, currency by currency: what the staff's message says, what the
// journal keeps and what `velmora load` exits with.
struct LoadingOutcome {
    QStringList written; // the office's codes whose rates were stored
    // The office's currencies the source gave that were not stored, each with why
    // ("USD : achat « n/a » n'est pas un nombre"); their prices stay.
    QStringList leftOut;
    QStringList absent; // the office's codes the source does not have; their prices stay

    bool wroteAll() const { return !written.isEmpty() && leftOut.isEmpty(); }
    void merge(const LoadingOutcome& other);
};

// "EUR, USD, DKK", the first `shown` codes of a long list and the others counted.
QString codeList(const QStringList& codes, int shown = 30);

// The lines under a loading's message: how many currencies were stored and which, those the source
// gave that were not stored and why, and those it does not have (`from`: "du fichier", "de la page").
QStringList outcomeLines(const LoadingOutcome& outcome, const QString& from);

// The message of a loading that wrote rates: "Cours du DAY actualisé avec succès" and the lines of its
// outcome; `keptFile`, when given, is said to be kept.
QString succeededText(const QString& day, const LoadingOutcome& outcome, const QString& from,
                      const QString& keptFile = QString());
// The message of a loading that wrote nothing: "Aucun cours n'a été mis à jour : WHY." with the
// currencies left out and why.
QString nothingWrittenText(const QString& why, const QStringList& leftOut,
                           const QString& keptFile = QString());

// The same on one line, for the journal and the standard output of `velmora load`: "3 devises écrites :
// EUR, USD, DKK ; non écrites : USD ; absentes du fichier : GBP, CHF".
QString outcomeSummary(const LoadingOutcome& outcome, const QString& from);

} // namespace tavorin
