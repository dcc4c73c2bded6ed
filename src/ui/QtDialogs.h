#pragma once

#include "platform/Dialogs.h"

#include <QString>

#include <functional>
#include <map>

class QWidget;

namespace tavorin {

// The staff's dialogs as Qt widgets. Modal windows are shown by the view registered for their form
// name; a window with no view yet is not shown.
class QtDialogs final : public Dialogs {
public:
    using ViewFactory = std::function<void(ModalWindow&, QWidget* parent)>;

    void setParent(QWidget* parent) { parent_ = parent; }
    void registerView(const QString& formName, ViewFactory factory) { views_[formName] = std::move(factory); }

    Answer message(const MessageRequest& request) override;
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText) override;
    std::optional<QString> chooseFile(const FileRequest& request) override;
    std::optional<Color> chooseColor(Color initial) override;
    void showModal(ModalWindow& window) override;
    void setClipboardText(const QString& text) override;

private:
    QWidget* parent_ = nullptr;
    std::map<QString, ViewFactory> views_;
};

} // namespace tavorin
