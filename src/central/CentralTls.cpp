#include "central/CentralTls.h"

#include "central/PgConnection.h"

#include <QStringList>

#include <algorithm>

namespace tavorin {

namespace {

bool onThisMachine(const QString& host) {
    // No host: libpq's default Unix socket; a path or '@' (abstract namespace): a Unix socket too.
    if (host.isEmpty() || host.startsWith(QLatin1Char('/')) || host.startsWith(QLatin1Char('@'))) return true;
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || host == QLatin1String("::1"))
        return true;
    const QStringList parts = host.split(QLatin1Char('.'));
    return parts.size() == 4 && parts.front() == QLatin1String("127");
}

} // namespace

QString unverifiedServer(const PgConnection& db) {
    const QString mode = db.setting("sslmode");
    if (mode == QLatin1String("verify-full") || mode == QLatin1String("verify-ca")) return {};
    // Several hosts are tried in turn: each must stay here. Where hostaddr is given, the connection goes
    // there whatever the host's name.
    const QStringList hosts = db.setting("host").split(QLatin1Char(','));
    const QStringList addresses = db.setting("hostaddr").split(QLatin1Char(','));
    for (int i = 0; i < std::max(hosts.size(), addresses.size()); ++i) {
        const QString address = addresses.value(i).trimmed();
        const QString host = address.isEmpty() ? hosts.value(i).trimmed() : address;
        if (!onThisMachine(host))
            return QStringLiteral(
                       "base centrale refusée : la connexion à « %1 » ne vérifie pas le serveur "
                       "(sslmode=%2) ; mettre sslmode=verify-full et sslrootcert dans central_url, "
                       "ou central_tls=insecure dans site.ini")
                .arg(host, mode.isEmpty() ? QStringLiteral("prefer") : mode);
    }
    return {};
}

} // namespace tavorin
