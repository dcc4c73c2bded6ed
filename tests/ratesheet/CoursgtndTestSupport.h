#pragma once

#include "BctPageSupport.h"
#include "RateTestSupport.h"

#include "ratesheet/Coursgtnd.h"
#include "startup/StartProcedure.h"
#include "startup/SystemPaths.h"
#include "store/Database.h"
#include "store/Recordset.h"
#include "support/OfficeFixture.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tavorin::test {

// A dinar office (layout 5) started in a database mode, with its rate management window loaded.
struct CoursgtndOffice {
    explicit CoursgtndOffice(Edition edition = Edition::Quenlo, const char* mode = "N") : office(edition) {
        office.writeStandardConfig(5, QLatin1String(mode));
        start();
    }

    // Starts the program again (site settings, config, parameter database) and opens a new window.
    Coursgtnd& start() {
        window.reset();
        AppContext& ctx = office.newContext();
        startUp(ctx);
        window = std::make_unique<Coursgtnd>(ctx);
        window->load();
        return *window;
    }

    Coursgtnd& w() { return *window; }

    std::unique_ptr<Database> openDinar() const {
        return openDatabase(office.drives.resolve(paths::paramDinar));
    }
    // A column of a currency's row as stored, read on a connection of its own.
    FieldValue stored(const char* devise, const char* column) const {
        auto rs = openDinar()->openRecordset(QStringLiteral("select * from cours where devise=?"),
                                             {QString::fromLatin1(devise)}, RecordsetKind::Snapshot);
        EXPECT_FALSE(rs->eof()) << devise;
        return rs->eof() ? FieldValue() : rs->value(QString::fromLatin1(column));
    }
    std::optional<Money> storedMoney(const char* devise, const char* column) const {
        return stored(devise, column).toMoney();
    }
    void setColumn(const char* devise, const char* column, const FieldValue& value) {
        openDinar()->execute(
            QStringLiteral("update cours set %1=? where devise=?").arg(QLatin1String(column)),
            {value, QString::fromLatin1(devise)});
    }
    // The margins of a currency in percent.
    void setMargins(const char* devise, const char* buy, const char* sell, const char* cession) {
        setColumn(devise, "taux_a", amount(buy));
        setColumn(devise, "taux_v", amount(sell));
        setColumn(devise, "taux_bq", amount(cession));
    }
    QStringList messages() const {
        QStringList texts;
        for (const MessageRequest& m : office.dialogs.messages())
            texts << m.text;
        return texts;
    }

    OfficeFixture office;
    std::unique_ptr<Coursgtnd> window;
};

// Types keys one by one at the end of a field, through the window's key filter.
inline void typeInto(Coursgtnd& window, const char* field, QStringView keys) {
    const QString name = QString::fromLatin1(field);
    for (QChar key : keys)
        if (const std::optional<QChar> kept = window.keyPress(name, key))
            window.setText(name, window.text(name) + *kept);
}

// The Tunisian central bank's site, played on 127.0.0.1: answers the rate-table path with the status
// and page set, and remembers the targets asked for.
class BctServer {
public:
    BctServer() {
        server_.Get("/bct/siteprod/cours_archiv_xls1.jsp",
                    [this](const httplib::Request& req, httplib::Response& res) {
                        std::lock_guard lock(mutex_);
                        targets_.push_back(req.target);
                        res.status = status_;
                        res.set_content(page_, "application/vnd.ms-excel");
                    });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::yield();
    }
    ~BctServer() {
        server_.stop();
        thread_.join();
    }

    void answer(int status, std::string page) {
        std::lock_guard lock(mutex_);
        status_ = status;
        page_ = std::move(page);
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }
    QStringList targets() const {
        std::lock_guard lock(mutex_);
        QStringList list;
        for (const std::string& t : targets_)
            list << QString::fromStdString(t);
        return list;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    int status_ = 200;
    std::string page_;
    std::vector<std::string> targets_;
};

} // namespace tavorin::test
