/*
 * Downloads a URL into a local file through httpGet, streaming each received piece into a
 * QSaveFile so that the target changes only after a complete transfer with a 2xx status.
 * downloadToFile first rejects the targets that replaceRefusal names, then opens the save file and
 * runs the request. It then checks the transport failure, the HTTP status and the final commit, in
 * that order, cancelling the save file on each earlier failure. noResponseReason turns a transport
 * failure into a French message for the staff, naming the server through serverOf.
 */
#include "platform/Download.h"

#include "platform/FileReplace.h"

#include <QSaveFile>
#include <QUrl>

namespace tavorin {

namespace {

QString serverOf(const QString& url) {
    const QUrl address(url);
    return address.port() > 0 ? QStringLiteral("%1:%2").arg(address.host()).arg(address.port())
                              : address.host();
}

// SinkRefused is worded by the caller, which holds the write error. None and Other fall back to
// the client's own error text.
QString noResponseReason(const HttpResponse& response, const QString& url, const HttpOptions& options) {
    switch (response.failure) {
    case HttpFailure::BadAddress:
        return QStringLiteral("Adresse de téléchargement invalide : %1").arg(url);
    case HttpFailure::NameNotFound:
        return QStringLiteral("Serveur introuvable : %1").arg(serverOf(url));
    case HttpFailure::Connect:
        return QStringLiteral("Le serveur %1 ne répond pas (connexion impossible)").arg(serverOf(url));
    case HttpFailure::Timeout:
        return QStringLiteral("Délai dépassé : le serveur %1 n'a pas tout envoyé en %2 s")
            .arg(serverOf(url))
            .arg(options.timeoutSeconds);
    case HttpFailure::Certificate:
        return QStringLiteral("Certificat du serveur %1 refusé (%2)").arg(serverOf(url), response.error);
    case HttpFailure::Interrupted:
        return QStringLiteral("Connexion interrompue avant la fin du fichier");
    case HttpFailure::TooManyRedirects:
        return QStringLiteral("Trop de redirections depuis %1").arg(url);
    case HttpFailure::Unavailable:
        return QStringLiteral("Client HTTP indisponible");
    case HttpFailure::Cancelled:
        return QStringLiteral("Téléchargement annulé");
    case HttpFailure::TooLong:
        return QStringLiteral("Réponse trop longue : plus de %1 octets, téléchargement abandonné")
            .arg(options.maxBodyBytes);
    case HttpFailure::None:
    case HttpFailure::SinkRefused:
    case HttpFailure::Other:
        break;
    }
    return QStringLiteral("Échec du téléchargement : %1").arg(response.error);
}

} // namespace

DownloadResult downloadToFile(const QString& url, const QString& localPath, const HttpOptions& options) {
    DownloadResult result;
    // QSaveFile writes beside the target and renames over it only on commit; without one, the
    // temporary file is removed.
    // A link or a device in the file's place is not written through, nor replaced.
    if (const QString refused = replaceRefusal(localPath); !refused.isEmpty()) {
        result.reason = QStringLiteral("Impossible d'écrire le fichier %1 : %2").arg(localPath, refused);
        return result;
    }
    QSaveFile file(localPath);
    if (!file.open(QIODevice::WriteOnly)) {
        result.reason =
            QStringLiteral("Impossible d'écrire le fichier %1 : %2").arg(localPath, file.errorString());
        return result;
    }
    QString writeError;
    // A short write keeps the file's error and refuses the piece. The SinkRefused branch below
    // then reports this saved text rather than a transport message.
    const HttpResponse response = httpGet(url, options, [&](QByteArrayView piece) {
        if (file.write(piece.data(), piece.size()) == piece.size()) return true;
        writeError = file.errorString();
        return false;
    });
    result.status = response.status;
    // The transport failure is tested before the status, so the status of a failed request is
    // never read as the server's answer.
    if (!response.ok) {
        file.cancelWriting();
        result.reason =
            response.failure == HttpFailure::SinkRefused
                ? QStringLiteral("Impossible d'écrire le fichier %1 : %2").arg(localPath, writeError)
                : noResponseReason(response, url, options);
        return result;
    }
    // A complete body with a status outside 2xx, such as a 404 page, is discarded and the old
    // target is left as it was.
    if (response.status < 200 || response.status > 299) {
        file.cancelWriting();
        result.reason =
            QStringLiteral("Le serveur a répondu %1 %2").arg(response.status).arg(response.statusText);
        // Removes the trailing blank left when the status text is empty, as in "Le serveur a
        // répondu 404 ".
        result.reason = result.reason.trimmed();
        return result;
    }
    // Only here does the target change; a failed commit is reported with the file's own error.
    if (!file.commit()) {
        result.reason =
            QStringLiteral("Impossible d'écrire le fichier %1 : %2").arg(localPath, file.errorString());
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace tavorin
