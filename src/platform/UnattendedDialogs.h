#pragma once

#include "platform/Dialogs.h"

#include <QString>
#include <QStringList>

namespace tavorin {

// The dialogs of a loading that no one watches (a morning timer): nothing is shown, every question is
// answered as the office decided beforehand, and what would have been shown is kept so that a failure
// can say why.
//
// The day asked for is `day` (the default text when empty). The question with "Yes", "No" and "Cancel"
// is the offer of a manual import: "Yes" when `importFile` names a file, which the file chooser then
// takes, otherwise "No". Any other yes-or-no question is answered "No": no one said yes. Any other box
// takes its first button, or "Cancel" where there is one.
class UnattendedDialogs final : public Dialogs {
public:
    UnattendedDialogs(QString day, QString importFile)
        : day_(std::move(day)), importFile_(std::move(importFile)) {}

    // "TITLE: TEXT" of every box, in order; `warnings` only those with a critical or exclamation icon.
    const QStringList& shown() const { return shown_; }
    const QStringList& warnings() const { return warnings_; }

    Answer message(const MessageRequest& request) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& defaultText) override;
    std::optional<QString> chooseFile(const FileRequest& request) override;
    std::optional<Color> chooseColor(Color) override { return std::nullopt; }
    void showModal(ModalWindow&) override {}
    void setClipboardText(const QString&) override {}
    bool hasPerson() const override { return false; }

private:
    QString day_;
    QString importFile_;
    QStringList shown_;
    QStringList warnings_;
};

} // namespace tavorin
