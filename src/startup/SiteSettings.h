#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace tavorin {

class DriveMap;

// What the installation leaves to the site, from C:\tavorin\site.ini: "key=value" lines, '#' starts a
// comment line, blanks around keys and values are ignored, later lines win. Read once at start.
//
//   decimal_separator   the office decimal separator, a punctuation mark other than "-" (default ",")
//   time_format         the system time format of the clock (default "HH:mm:ss")
//   server              host of the share \\HOST\changes in database mode "R"
//   http_timeout_s      connect and total time-out of a download or request (20)
//   market_url          scheme and host of the market-rate service (no default)
//   bct_url             scheme and host of the Tunisian central bank's rate pages
//                       (default https://www.bct.gov.tn)
//   bam_url             scheme and host of Bank Al-Maghrib's site (default http://www.bkam.ma)
//   bam_banknote_key    32-hex-digit key of the bank's banknote rate export (no default)
//   bam_banknote_block  its block identifier (default 98a86bd3205c8223897bbd8d87e3788d)
//   bam_reference_key   32-hex-digit key of the reference rate export
//                       (default 5312b6def4ad0a94c5a992522868ac0a)
//   bam_reference_block its block identifier (default cc51b5ce6878a3dc655dae26c47fddf8)
//   kiosk_browser       the browser of the kiosk page, or "none" to start nothing
//   busy_timeout_ms     how long a database step waits for a file another program holds (5000)
//   statement_timeout_s how long one database step may run, waits for a lock not counted (5; a
//                       decimal point allows fractions)
//   show_rate_age       "yes": the boards show the time of their oldest price (off)
//   stale_after_hours   a board whose oldest price is older shows the mark and journals it (off)
//   max_move_percent    a price moving further is held for a person's yes (off)
//   history_days        price history kept, in days (400)
//   central_url         the chain's central database (postgresql://...): mode "R" reads its prices
//                       there instead of the share (no default)
//   board_name          the board's name in the central heartbeats (default: the host name)
//   central_forget_after_days  `central boards` removes boards silent for longer (30; 0: never)
//   central_publish_after_load  "yes": `velmora load` publishes the office's prices to central_url
//                       once its loading has written them (the head office; off)
//   central_tls         "insecure": a board may reach a central server elsewhere without verifying
//                       its certificate (off: it must, unless the server is this machine)
//   load_import_file    the file an unattended loading imports when its download fails (no default)
//   board_languages     "fr,ar": the Arabic names and headings beside the French (languages/BoardLanguages)
//   screen_care, dim_from, dim_to, dim_percent  the board's slow shift and night dimming
//                       (boards/ScreenCare)
//   share.HOST.SHARE    local folder that stands for \\HOST\SHARE
//   drive.X             local folder that stands for drive X: (C: is the program root)
class SiteSettings {
public:
    static SiteSettings parse(const QString& text);
    // The office's C:\tavorin\site.ini (UTF-8 when it is, else Windows-1252); none gives the defaults.
    static SiteSettings read(const DriveMap& drives);

    QString value(const QString& key, const QString& fallback = {}) const;
    bool contains(const QString& key) const { return values_.contains(key); }

    QChar decimalSeparator() const;
    QString timeFormat() const { return value(QStringLiteral("time_format"), QStringLiteral("HH:mm:ss")); }
    QString server() const { return value(QStringLiteral("server")); }
    QString centralUrl() const { return value(QStringLiteral("central_url")); }
    int busyTimeoutMs() const;
    int statementTimeoutMs() const;    // statement_timeout_s, default 5 s
    int httpTimeoutSeconds() const;    // http_timeout_s, default 20
    QString bctUrl() const;            // bct_url, default https://www.bct.gov.tn
    QString bamUrl() const;            // bam_url, default http://www.bkam.ma
    QString bamBanknoteKey() const;    // bam_banknote_key, no default
    QString bamBanknoteBlock() const;  // bam_banknote_block
    QString bamReferenceKey() const;   // bam_reference_key
    QString bamReferenceBlock() const; // bam_reference_block

    bool showRateAge() const;                     // show_rate_age=yes
    bool centralTlsInsecure() const;              // central_tls=insecure
    bool centralPublishAfterLoad() const;          // central_publish_after_load=yes
    int centralForgetAfterDays() const;            // central_forget_after_days, default 30, 0 never
    std::optional<double> staleAfterHours() const; // stale_after_hours, none when unset
    std::optional<double> maxMovePercent() const;  // max_move_percent, none when unset
    int historyDays() const;                       // history_days, default 400

    // Adds the drives and shares named here to the map.
    void applyTo(DriveMap& drives) const;

private:
    QHash<QString, QString> values_; // keys in lower case
};

} // namespace tavorin
