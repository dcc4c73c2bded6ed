#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace tavorin {

// The options both programs take:
//   [init|demo|migrate] [--root DIR] [--after MS] [--dump FILE] [--screenshot FILE]
struct CommandLine {
    enum class Command { Run, Init, Demo, Migrate, Help };
    Command command = Command::Run;
    QString root; // the folder that stands for C:
    std::optional<std::int64_t> afterMs;
    QString dumpFile;
    QString screenshotFile;
    QString error; // set when the arguments make no sense

    // A run in virtual time with no window: --after, --dump or --screenshot.
    bool headless() const { return afterMs || !dumpFile.isEmpty() || !screenshotFile.isEmpty(); }
};

// `arguments` without the program name. `environmentRoot` is $TAVORIN_ROOT, `defaultRoot` the per-user
// data folder; they apply in that order when --root is not given.
CommandLine parseCommandLine(const QStringList& arguments, const QString& environmentRoot,
                             const QString& defaultRoot);

QString usageText(const QString& program);

} // namespace tavorin
