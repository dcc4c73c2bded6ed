#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace tavorin::test {

// One of the two programs, as built.
struct Program {
    const char* name; // "velmora", "quenlo"
    QString path;
};
const Program& velmora();
const Program& quenlo();

// What a run of a program left: its exit status, what it printed, and its dump when one was asked.
struct RunResult {
    int status = -1;
    QString out;
    QString err;
    QJsonObject dump;

    // The open windows of the dump, by name; an empty object when it is not open.
    QJsonObject window(const QString& name) const;
    QStringList windowNames() const;
    // A control of an open window; an empty object when there is none.
    QJsonObject control(const QString& window, const QString& name) const;
    QString text(const QString& window, const QString& name) const;
    // The captions of the board's controls.
    QStringList boardCaptions() const;
    QString endedBy() const;
    qint64 endedAtMs() const;
};

// Runs a program (offscreen, no $TAVORIN_ROOT) to its end; with `dumpFile`, reads the dump it wrote.
// `platform` replaces the plain offscreen platform (a screen of another size).
RunResult runCommand(const QString& path, const QStringList& arguments, const QString& dumpFile = {},
                     const QString& platform = QStringLiteral("offscreen"));

// A demo office made by the program's own `demo`, once per program and run, copied for each test so
// that every test starts from the same office and may change it freely.
class DemoOffice {
public:
    explicit DemoOffice(const Program& program, int layout = 1);

    const QString& root() const { return root_; }
    QString file(const QString& relative) const { return root_ + QLatin1Char('/') + relative; }
    // Replaces line `number` (from 1) of config.ini.
    void setConfigLine(int number, const QString& text) const;
    void appendSite(const QString& lines) const;
    // The programs run on an offscreen screen of this size (the platform's own is 800x600).
    void setScreen(QSize size);
    QString journal() const;

    // Runs the program on this office: --root, then `arguments`, a dump of the end written and read.
    RunResult run(const QStringList& arguments) const;
    // A run in virtual time of `afterMs` with the person's keys and the answers to the questions.
    RunResult drive(const QString& keys, qint64 afterMs, const QStringList& answers = {},
                    const QStringList& files = {}) const;

private:
    const Program& program_;
    std::unique_ptr<QTemporaryDir> dir_;
    QString root_;
    QString platform_ = QStringLiteral("offscreen");
};

} // namespace tavorin::test
