#pragma once

#include "boards/BilingualTable.h"
#include "boards/BoardLayout.h"
#include "boards/HistoryUpkeep.h"
#include "boards/ScreenCare.h"
#include "boards/SyncSteps.h"
#include "platform/Form.h"

#include <QDateTime>
#include <QJsonObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace tavorin {

struct AppContext;
struct RateRow;
struct DisplayShared;
class CentralLink;

// Key codes as a form receives them.
namespace keys {
constexpr int Escape = 27;
constexpr int F5 = 116;
constexpr int F6 = 117;
constexpr int F7 = 118;
} // namespace keys

// The modal windows a board opens; they arrive one by one, so a board asks and may get none.
class BoardWindows {
public:
    virtual ~BoardWindows() = default;
    virtual void showSettings(BoardEngine& board) = 0;   // F5
    virtual void showRateWindow(BoardEngine& board) = 0; // F6, when the layout allows it
};

// One rate board: a form, its display cycle (highlight walk, spotlight, message blink, clock,
// automatic reload, update banner), its keys and the steps that fill its rows. The layout decides the
// design and the order of the steps.
class BoardEngine {
public:
    BoardEngine(AppContext& ctx, std::unique_ptr<BoardLayout> layout, BoardWindows* windows = nullptr);
    ~BoardEngine();

    Form& form() { return *form_; }
    const Form& form() const { return *form_; }
    AppContext& context() const { return ctx_; }
    const BoardLayout& layout() const { return *layout_; }

    // Events of the form.
    void load();
    void refreshBoard() { layout_->refreshBoard(*this); }
    void keyDown(int keyCode);
    // The window's close box: ends the program on the layouts that say so.
    void closeWindow();
    // Esc ends the program through this callback (after closing the parameter database).
    void setOnEnd(std::function<void()> onEnd) { onEnd_ = std::move(onEnd); }
    bool ended() const { return ended_; }

    // --- Steps that layouts compose ---------------------------------------------------------------
    struct SettingsOptions {
        bool hideTrendMarkers = false; // field 8 hides Shape1(1..15)
        bool sideBars = false;         // field 12 shows and colours Shape2 and Shape3
        int colouredRows = 15;         // field 8 colours indices 1 to this (16: the header shadows too)
        std::optional<int> whiteSeparators = std::nullopt; // Line1(0) to this - 1 turn white; unset: colouredRows
        // The kept row colour when the table has no row; unset keeps the current copy.
        std::optional<Color> rowColorWithoutRecord = std::nullopt;
    };
    // Reads the settings record and applies fields 1 to 14 in the order the boards use.
    void applySettingsRecord(const SettingsOptions& options);
    void writeTitle(const QString& prefix);
    void importRateFile(PriceWrite write = PriceWrite::Plain);
    // Opens the back-office database of the database mode ("L" local, "R" the server share, "A" in the
    // folder of configuration line 2 on the layouts that know it) into the shared handle and copies from
    // it; any other mode has no back office to read, a failure.
    void copyFromBackOffice(PriceWrite write = PriceWrite::Plain, UnitCopy unit = UnitCopy::None);
    // Mode "R" with site key central_url: the prices come from the chain's central database instead of
    // the share, and a publish there reloads the board at once.
    bool readsCentral() const;
    bool withdrawn(const QString& devise) const { return withdrawn_.count(devise.toUpper()) > 0; }
    CentralLink* centralLink() const { return central_.get(); }

    // The text of a row's code: `ta1` before the code when it is not 1; "100 " before the codes quoted
    // per hundred; the dinar units `coupure` or `unite` before the code.
    enum class CodeText { WithQuantity, PerHundred, WithCoupure, WithUnite };
    // Where a row's flag comes from: the flag folder of configuration line 3 and the code, or the full
    // path kept in the row's `signe`.
    enum class FlagSource { FlagFolder, RowPath };
    struct RowOptions {
        CodeText code = CodeText::WithQuantity;
        FlagSource flag = FlagSource::FlagFolder;
        bool hideTrendMarkers = false;
        bool colourTrendMarkers = false;
    };
    // Fills rows 1 to 15 from the parameter database, in the layout's row order; rows after the last
    // currency keep their texts.
    void loadRows(const RowOptions& options);
    void setLogo(const QString& logoSwitch);
    // Loads a picture control from a file; a missing file is a failure like any other.
    void loadPicture(Control& control, const QString& systemPath, const QString& what);
    // Timer5 of the boards that reload themselves: the update banner blinks during the last minute,
    // then RefreshBoard runs and the rows are loaded a second time with `secondLoad`.
    void automaticReloadTick(const RowOptions& secondLoad);

    // Runs one step; a failure is journaled, shown by the status mark, and the board goes on.
    bool guard(const QString& what, const std::function<void()>& step);
    void report(const QString& what, const StepFailures& failures);
    // Starts a refresh: the status mark clears when it ends without failure.
    void beginRefresh();
    void endRefresh();

    // --- Display cycle state ----------------------------------------------------------------------
    std::uint8_t& blinkCounter() { return blink_; }
    std::uint8_t walkCounter() const { return walk_; }
    std::int16_t& reloadTicks() { return reloadTicks_; }
    DisplayShared& copies() const; // the spotlight count and message ticks the cycle uses
    void setFormHeldCopies(bool formHeld);

    // The form model and the cycle state, as `--dump` writes them.
    QJsonObject dump() const;

    // The Arabic beside the French (board_languages=fr,ar): how the two share the table, none on a
    // French board.
    const std::optional<bilingual::Fit>& bilingualFit() const { return bilingual_; }
    bool arabicShown() const { return arabicShown_; }
    // How often the languages take turns where they share a box.
    static constexpr int kLanguageTurnMs = 6000;

private:
    // The time of the oldest price shown (site key show_rate_age), kept for the stale mark.
    void showRateAge(const std::vector<RateRow>& rows);
    // The stale mark (stale_after_hours): whether the oldest price shown is too old, judged at each load
    // of the rows and by a timer of its own every minute, so that a board that never reloads (period 0,
    // layouts that load once) shows it too; journaled once each time the prices become stale.
    void judgeStale();
    // The status mark shows a failure of the last refresh, or prices too old.
    void showStatusMark();
    void onTimer1();
    void onTimer2();
    void onTimer3();
    void onTimer4();
    void onTimer6();
    void onTimer7();
    void setRowColors(int highlighted, Color color);
    // The colour of a label of the table and of its Arabic partner, when the board has one.
    void setLabelColor(const QString& name, int index, Color color);
    // Site keys of this board that were refused, journaled and shown by the mark once loaded.
    void reportSiteRefusals();
    void takeLanguageTurn();
    // Screen care: the next place of the board's slow round and the dimming of the moment.
    void careForScreen();
    // The back-office file of the database mode, or empty after reporting why there is none.
    QString backOfficePath();
    void end();
    void copyFromCentral(PriceWrite write);
    void reloadFromCentral();

    AppContext& ctx_;
    std::unique_ptr<BoardLayout> layout_;
    BoardWindows* windows_;
    std::unique_ptr<Form> form_;
    std::function<void()> onEnd_;
    bool ended_ = false;

    std::uint8_t blink_ = 0;
    std::uint8_t walk_ = 0;
    std::int16_t reloadTicks_ = 0;
    std::unique_ptr<DisplayShared> formCopies_; // set when the layout keeps its own copies

    int refreshDepth_ = 0;
    bool endRequested_ = false; // Esc during a refresh: the board ends when it has unwound
    bool refreshFailed_ = false;
    bool failureShown_ = false;   // a failure reported since the last clean refresh
    std::set<QString> journaled_; // failures already journaled since the last clean refresh

    std::unique_ptr<Timer> staleTimer_; // with stale_after_hours only
    std::optional<bilingual::Fit> bilingual_;
    bool arabicShown_ = false;
    std::unique_ptr<Timer> languageTimer_; // where the languages take turns
    ScreenCareSettings screenCare_;
    std::unique_ptr<Timer> screenCareTimer_; // with screen_care=yes only
    std::unique_ptr<HistoryUpkeep> historyUpkeep_; // when the start left the pruning to the board
    Timer* upkeepTimer() { return historyUpkeep_ ? &historyUpkeep_->timer() : nullptr; }
    int screenStep_ = 0;
    QStringList siteRefusals_;
    std::optional<QDateTime> oldestShown_;
    bool stale_ = false;
    QString staleText_;

    std::unique_ptr<CentralLink> central_;
    PriceWrite centralWrite_ = PriceWrite::Plain; // as the layout's own sync step writes
    bool centralRead_ = false;                    // within a reload that a publish started
    // Currencies head office no longer publishes (upper case): shown without prices, passed over by the
    // spotlight, until a publish names them again.
    std::set<QString> withdrawn_;
    QDateTime lastGoodRefresh_;
    QString lastFailure_;
};

} // namespace tavorin
