// `--keys`, a person's input written on the command line. A list is read whole or refused naming an
// entry; what is read comes in time order, each moment within what the clock can reach, and each entry
// read alone is the same action.
#include "FuzzCheck.h"
#include "FuzzInput.h"

#include "startup/CommandLine.h"
#include "ui/ScriptedKeys.h"

using namespace tavorin;

namespace {

bool same(const ScriptedAction& a, const ScriptedAction& b) {
    return a.atMs == b.atMs && a.kind == b.kind && a.key == b.key && a.modifiers == b.modifiers &&
           a.text == b.text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const QString list = input.takeByte() & 1 ? input.restAsUtf16() : QString::fromUtf8(input.rest());
    const ScriptedKeys keys = parseScriptedKeys(list);
    if (!keys.error.isEmpty()) {
        FUZZ_CHECK(keys.actions.empty());
        return 0;
    }
    const std::optional<qint64> reach = virtualMoment(QStringLiteral("0"));
    FUZZ_CHECK(reach.has_value());
    for (std::size_t i = 0; i < keys.actions.size(); ++i) {
        const ScriptedAction& a = keys.actions[i];
        FUZZ_CHECK(a.atMs >= 0);
        FUZZ_CHECK(virtualMoment(QString::number(a.atMs)).has_value());
        if (i > 0) FUZZ_CHECK(keys.actions[i - 1].atMs <= a.atMs);
        const ScriptedKeys alone = parseScriptedKeys(a.source);
        if (!alone.error.isEmpty() || alone.actions.size() != 1) fuzz::show("entry", a.source);
        FUZZ_CHECK(alone.error.isEmpty() && alone.actions.size() == 1);
        FUZZ_CHECK(same(alone.actions.front(), a));
    }
    return 0;
}
