#include "market/MarketPricing.h"

#include "market/QuoteTime.h"
#include "platform/ShortText.h"
#include "startup/StartupSettings.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/Recordset.h"

#include <map>
#include <memory>
#include <stdexcept>

namespace tavorin {

namespace {

// The dirham's basket: euro and dollar weights with their reference rates.
constexpr double kEuroWeight = 0.6, kEuroReference = 10.672;
constexpr double kDollarWeight = 0.4, kDollarReference = 10.0574;

// A quote is taken within four days of its own time (a weekend with a holiday on either side), and up
// to a day ahead of the board's clock (the service may date its quotes in another time zone).
constexpr qint64 kMaxQuoteAgeSeconds = qint64(kMaxQuoteAgeDays) * 24 * 3600;
constexpr qint64 kMaxQuoteAheadSeconds = 24 * 3600;

class PricingError : public std::runtime_error {
public:
    explicit PricingError(const QString& why) : std::runtime_error(why.toStdString()), why(why) {}
    QString why;
};

std::optional<double> percent(const QString& line, QChar separator) {
    if (line.trimmed().isEmpty()) return 0.0; // an empty or missing line counts as 0
    for (QChar sep : {separator, QChar(QLatin1Char('.'))})
        if (auto value = Money::parse(line, sep)) return value->toDouble();
    return std::nullopt;
}

double number(const Recordset& row, const char* column) {
    const auto v = row.value(QLatin1String(column)).toDouble();
    if (!v)
        throw PricingError(QStringLiteral("%1 : colonne %2 vide")
                               .arg(row.value(QStringLiteral("devise")).toText(), QLatin1String(column)));
    return *v;
}

// A price the quote lacks reads as zero: it, or a price of zero or less, would be stored as a price
// of nothing (or, through the basket, make the dollar wrong). Such a quote list is incomplete. The
// day's low and high are stored too, as the bank's rates the rate windows show and compute from,
// whichever price the configuration takes.
double positive(const MarketQuote& q, const Money& price, const char* key) {
    if (price <= Money())
        throw PricingError(QStringLiteral("cotation %1 incomplète : « %2 » absent, nul ou négatif")
                               .arg(q.s, QLatin1String(key)));
    return price.toDouble();
}

// The day's low and high are stored as the bank's buying and selling rates: out of order, they are
// no quote.
void inOrder(const MarketQuote& q) {
    if (q.l > q.h && q.h > Money())
        throw PricingError(QStringLiteral("cotation %1 illisible : plus bas %2 au-dessus du plus haut %3")
                               .arg(q.s, q.l.plainText(QLatin1Char('.')), q.h.plainText(QLatin1Char('.'))));
}

bool asked(const MarketQuote& q, MarketPricing::Basket basket) {
    return basketPairs(basket).contains(q.s, Qt::CaseInsensitive);
}

double rateOf(const MarketQuote& q, MarketPricing::Choice choice) {
    inOrder(q);
    if (choice == MarketPricing::Choice::Mean) return (positive(q, q.h, "h") + positive(q, q.l, "l")) / 2;
    return positive(q, q.c, "c");
}

// When each quote was made, checked against the refresh's time: a quote of days ago is no price of
// today's, whatever it says. A response's quotes share a few times, and a local time costs a conversion
// through the time zone each time it is compared (two thousand quotes took longer to date than to
// price): each distinct time is read and converted once.
class QuoteTimes {
public:
    explicit QuoteTimes(const QDateTime& now) : now_(now), nowMs_(now.toMSecsSinceEpoch()) {}

    QDateTime of(const MarketQuote& q) {
        if (q.tm != lastText_ || !last_.isValid()) {
            const QDateTime when = quoteTimeOf(q.tm);
            if (!when.isValid())
                throw PricingError(QStringLiteral("%1 : date de cotation illisible « %2 »")
                                       .arg(shortText(q.s), shortText(q.tm)));
            lastText_ = q.tm;
            last_ = when;
            lastMs_ = when.toMSecsSinceEpoch();
        }
        const QString at = QStringLiteral("dd/MM/yyyy HH:mm");
        if ((nowMs_ - lastMs_) / 1000 > kMaxQuoteAgeSeconds)
            throw PricingError(QStringLiteral("cotation %1 périmée : du %2, plus de %3 jours avant le %4")
                                   .arg(shortText(q.s), last_.toString(at))
                                   .arg(kMaxQuoteAgeDays)
                                   .arg(now_.toString(at)));
        if ((lastMs_ - nowMs_) / 1000 > kMaxQuoteAheadSeconds)
            throw PricingError(QStringLiteral("cotation %1 datée du %2, plus d'un jour après le %3")
                                   .arg(shortText(q.s), last_.toString(at), now_.toString(at)));
        return last_;
    }

private:
    const QDateTime& now_;
    const qint64 nowMs_;
    QString lastText_;
    QDateTime last_;
    qint64 lastMs_ = 0;
};

// The rows of one refresh, read once and written once: a currency quoted many times takes each quote
// in turn in memory (each new reference price pushing the previous one into prix_c), and only its
// last state is stored when the refresh commits.
class Pricer {
public:
    Pricer(Database& db, const MarketPricing& p) : db_(db), p_(p) {}

    // Sets the row's new reference price, then the client prices from it, the market's low and high
    // and the date. `price` reads the row's multipliers. False when the currency has no row.
    template <typename Price> bool update(const QString& code, Price price, const FieldValue& date) {
        Row* row = find(code);
        if (!row) return false;
        const auto [reference, low, high] = price(*row->rs);
        row->prixC = row->prix;
        row->prix = Money::fromDouble(reference);
        // The client prices read the reference price as it will be stored.
        row->achat = Money::fromDouble(row->prix.toDouble() * (1 - p_.buyPercent / 100) + row->tauxA / 100);
        row->vente = Money::fromDouble(row->prix.toDouble() * (1 + p_.sellPercent / 100) - row->tauxV / 100);
        row->low = Money::fromDouble(low);
        row->high = Money::fromDouble(high);
        row->date = date;
        row->touched = true;
        return true;
    }

    void gibraltarFollowsSterling() {
        Row* gip = find(QStringLiteral("GIP"));
        Row* gbp = gip ? find(QStringLiteral("GBP")) : nullptr;
        if (!gip || !gbp) return;
        gip->prix = gbp->prix;
        gip->prixC = gbp->prixC;
        gip->achat = gbp->achat;
        gip->vente = gbp->vente;
        gip->low = gbp->low;
        gip->high = gbp->high;
        gip->date = gbp->date;
        gip->touched = true;
    }

    void store() {
        for (auto& [code, row] : rows_) {
            if (!row || !row->touched) continue;
            Recordset& rs = *row->rs;
            rs.edit();
            rs.setValue(QStringLiteral("prix_c"), row->prixC);
            rs.setValue(QStringLiteral("prix"), row->prix);
            rs.setValue(QStringLiteral("Prix_Achat"), row->achat);
            rs.setValue(QStringLiteral("Prix_Vente"), row->vente);
            rs.setValue(QStringLiteral("Prix_A"), row->low);
            rs.setValue(QStringLiteral("Prix_V"), row->high);
            rs.setValue(QStringLiteral("Date_MAJ"), row->date);
            rs.update();
        }
    }

private:
    struct Row {
        std::unique_ptr<Recordset> rs;
        Money prix, prixC, achat, vente, low, high;
        FieldValue date;
        double tauxA = 0, tauxV = 0;
        bool touched = false;
    };

    Row* find(const QString& code) {
        auto it = rows_.find(code);
        if (it == rows_.end()) {
            auto rs = db_.openRecordset(QStringLiteral("select * from cours where devise=?"), {code});
            std::unique_ptr<Row> row;
            if (!rs->eof()) {
                row = std::make_unique<Row>();
                const auto money = [&](const char* column) {
                    return rs->value(QLatin1String(column)).toMoney().value_or(Money());
                };
                row->prix = money("prix");
                row->prixC = money("prix_c");
                row->achat = money("Prix_Achat");
                row->vente = money("Prix_Vente");
                row->low = money("Prix_A");
                row->high = money("Prix_V");
                row->date = rs->value(QStringLiteral("Date_MAJ"));
                row->tauxA = number(*rs, "taux_a");
                row->tauxV = number(*rs, "taux_v");
                row->rs = std::move(rs);
            }
            it = rows_.emplace(code, std::move(row)).first;
        }
        return it->second.get();
    }

    Database& db_;
    const MarketPricing& p_;
    std::map<QString, std::unique_ptr<Row>> rows_; // null: the currency has no row
};

struct Prices {
    double reference, low, high;
};

double applyLibre(Pricer& pricer, const MarketQuotes& quotes, const MarketPricing& p, const QDateTime& now) {
    QuoteTimes times(now);
    double rate = 0;
    bool any = false;
    for (const MarketQuote& q : quotes) {
        if (!asked(q, p.basket)) continue;
        any = true;
        rate = rateOf(q, p.choice);
        pricer.update(
            q.s.left(3),
            [&](const Recordset& row) {
                const double ta1 = number(row, "ta1");
                return Prices{ta1 * rate, ta1 * positive(q, q.l, "l"), ta1 * positive(q, q.h, "h")};
            },
            times.of(q));
    }
    if (!any) throw PricingError(QStringLiteral("réponse sans aucune des paires demandées"));
    return rate;
}

double applyPanier(Pricer& pricer, const MarketQuotes& quotes, const MarketPricing& p, const QDateTime& now) {
    QuoteTimes times(now);
    double rate = 0;
    std::optional<double> euroClose;
    for (const MarketQuote& q : quotes) {
        // EUR/GBP or EUR/JPY is no euro in dollars.
        if (q.s.compare(QLatin1String("EUR/USD"), Qt::CaseInsensitive) == 0) {
            inOrder(q);
            euroClose = positive(q, q.c, "c"); // the close, whatever the price choice
            break;
        }
    }
    if (!euroClose) throw PricingError(QStringLiteral("panier sans cotation de l'euro"));
    const double dollar = 1 / (kEuroWeight * *euroClose / kEuroReference + kDollarWeight / kDollarReference) *
                          (1 - p.pricePercent / 100);
    const double u = Money::fromDouble(dollar).toDouble(); // the dollar as stored
    // The dollar is dated by the time of day alone, on the zero date, as the office's files have it.
    const QDateTime timeOfDay(QDate(1899, 12, 30), now.time());
    if (!pricer.update(
            QStringLiteral("USD"),
            [&](const Recordset&) {
                return Prices{dollar, u, u};
            },
            timeOfDay))
        throw PricingError(QStringLiteral("panier sans ligne USD"));
    for (const MarketQuote& q : quotes) {
        const QString code = q.s.left(3);
        if (!asked(q, p.basket)) continue;
        rate = rateOf(q, p.choice);
        pricer.update(
            code,
            [&](const Recordset& row) {
                const double ta2 = number(row, "ta2");
                return Prices{ta2 * (u * rate), ta2 * (u * positive(q, q.l, "l")),
                              ta2 * (u * positive(q, q.h, "h"))};
            },
            times.of(q));
    }
    return rate;
}

} // namespace

const QStringList& basketPairs(MarketPricing::Basket basket) {
    static const QStringList panier = QStringLiteral("EUR/USD,CAD/USD,GBP/USD,SAR/USD,CHF/USD,AED/USD,SEK/USD,"
                                                     "JPY/USD,QAR/USD,KWD/USD,OMR/USD,BHD/USD")
                                          .split(QLatin1Char(','));
    static const QStringList libre = QStringLiteral("EUR/MAD,CAD/MAD,GBP/MAD,SAR/MAD,CHF/MAD,AED/MAD,SEK/MAD,"
                                                    "JPY/MAD,QAR/MAD,KWD/MAD,OMR/MAD,USD/MAD,BHD/MAD")
                                         .split(QLatin1Char(','));
    return basket == MarketPricing::Basket::Panier ? panier : libre;
}

std::optional<MarketPricing> pricingFromSettings(const StartupSettings& s, QChar decimalSeparator,
                                                 QString* error) {
    MarketPricing p;
    const auto fail = [&](const QString& why) {
        if (error) *error = why;
        return std::nullopt;
    };
    if (s.basketMode == QLatin1String("PANIER"))
        p.basket = MarketPricing::Basket::Panier;
    else if (s.basketMode == QLatin1String("LIBRE"))
        p.basket = MarketPricing::Basket::Libre;
    else
        return fail(
            QStringLiteral("mode de panier « %1 » inconnu (ligne 10 : PANIER ou LIBRE)").arg(s.basketMode));
    if (s.marketPriceChoice == QLatin1String("m"))
        p.choice = MarketPricing::Choice::Mean;
    else if (s.marketPriceChoice == QLatin1String("c"))
        p.choice = MarketPricing::Choice::Close;
    else
        return fail(
            QStringLiteral("choix de prix « %1 » inconnu (ligne 9 : m ou c)").arg(s.marketPriceChoice));
    const std::pair<const QString*, double*> lines[] = {
        {&s.pricePercent, &p.pricePercent}, {&s.buyPercent, &p.buyPercent}, {&s.sellPercent, &p.sellPercent}};
    int lineNumber = 11;
    for (const auto& [text, into] : lines) {
        const auto value = percent(*text, decimalSeparator);
        if (!value)
            return fail(
                QStringLiteral("ligne %1 : pourcentage non numérique « %2 »").arg(lineNumber).arg(*text));
        *into = *value;
        ++lineNumber;
    }
    return p;
}

QStringList ApplyMarketRates(Database& param, const MarketQuotes& quotes, const MarketPricing& pricing,
                             MarketState& state, const PriceStamp& stamp) {
    try {
        PriceChange change(param, stamp);
        const QDateTime& now = stamp.time;
        Pricer pricer(param, pricing);
        const double rate = pricing.basket == MarketPricing::Basket::Panier
                                ? applyPanier(pricer, quotes, pricing, now)
                                : applyLibre(pricer, quotes, pricing, now);
        pricer.gibraltarFollowsSterling();
        pricer.store();
        if (QStringList held = change.commitUnlessHeld(); !held.isEmpty()) return held;
        state.quoteRate = rate;
        return {};
    } catch (const PricingError& e) {
        return {e.why};
    } catch (const DbError& e) {
        return {QStringLiteral("erreur %1 : %2").arg(e.number()).arg(e.description())};
    }
}

} // namespace tavorin
