#pragma once

#include "boards/BoardEngine.h"
#include "platform/Money.h"
#include "platform/OfficeFormats.h"
#include "startup/SystemPaths.h"
#include "support/OfficeFixture.h"

#include <QString>

#include <functional>

#include <map>
#include <memory>
#include <utility>

namespace tavorin::test {

// Prices by currency code: what the board shows (texts) or what a database stores (amounts).
using ShownPrices = std::map<QString, std::pair<QString, QString>>;
using StoredPrices = std::map<QString, std::pair<Money, Money>>;

// Prices of one "generation" of the back office's data: every currency priced apart from the others
// and from the other generations, in exact ten-thousandths.
std::pair<Money, Money> generationPrices(const QString& code, int generation);

// The texts the board should show for the codes in `shown`, when the prices are `price`.
ShownPrices expectedTexts(const ShownPrices& shown, const OfficeFormats& formats,
                          const std::function<std::pair<Money, Money>(const QString& code)>& price);

// A program folder with a keyed back-office file and a board started on it, and what a fault test
// compares before and after: the rows on screen, the prices stored, the status mark, the journal.
class ReliabilityOffice : public OfficeFixture {
public:
    explicit ReliabilityOffice(Edition edition = Edition::Velmora) : OfficeFixture(edition) {}

    QString backOfficeFile() const { return drives.resolve(paths::backOfficeLocal); }
    QString paramFile() const { return drives.resolve(paths::paramDirham); }

    // Makes the keyed back-office file with every currency of the office, each priced by `price`.
    void makeBackOffice(const std::function<std::pair<Money, Money>(const QString& code)>& price,
                        const QString& connect = paths::backOfficeConnect);

    // Starts the program as a real start does and loads the board it chose; `prepare` sees the new
    // context before the board loads.
    BoardEngine& startBoard(const std::function<void(AppContext&)>& prepare = {});
    BoardEngine& board() { return *board_; }

    ShownPrices shownPrices() const;
    StoredPrices storedPrices() const; // read on a connection of its own
    bool marked() const;               // the status mark in the corner
    // Journal lines from the `from`-th on.
    QStringList journalSince(qsizetype from) const { return journalLines().mid(from); }

private:
    std::unique_ptr<BoardEngine> board_;
};

} // namespace tavorin::test
