#pragma once

#include "ratesheet/RateWindow.h"
#include "ui/PictureStore.h"
#include "ui/QtDialogs.h"
#include "ui/QtReportOutput.h"

#include <QDialog>

#include <functional>
#include <map>

class QComboBox;
class QKeyEvent;
class QLabel;
class QTableWidget;

namespace tavorin {

class TransferStrip;

// A rate management window on screen: one widget per control of the window's design, named after it
// (`tac`, `Combo1`, `Command7`...), bound to the window's presenter. Typed keys go through the
// presenter's key filter; each event of the window calls its operation and the widgets then show what
// the presenter holds. The buttons every rate window has are wired here; a window's own buttons come
// as actions by name.
class RateWindowView : public QDialog {
public:
    using Actions = std::map<QString, std::function<void()>>;

    ~RateWindowView() override;

    // Whether a picture file can be shown: it decodes as an image.
    static bool canShowPicture(const QString& localPath);

protected:
    RateWindowView(RateWindow& window, PictureStore& pictures, QWidget* parent, Actions ownButtons);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QWidget* create(const CoursgmControl& control, QWidget* parent);
    QWidget* createGrid(QWidget* parent);
    bool filterKey(QObject* watched, QKeyEvent* event);
    bool pictureEvent(QEvent* event);
    void buttonClicked(const QString& name);
    void showWindow();
    void showCombo();
    void showGrid();
    void showPicture();
    int px(int twips) const;

    RateWindow& window_;
    PictureStore& pictures_;
    QtReportOutput reports_; // where "&Imprimer" prints and previews
    Actions buttons_;        // by the button's name
    std::map<QString, QWidget*> widgets_;
    QComboBox* combo_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QLabel* picture_ = nullptr;
    bool showing_ = false; // the widgets are being set from the window: no edits to report
    bool busy_ = false;    // a button's action is under way (it may wait on the network)
    TransferStrip* transferStrip_ = nullptr;
    double scale_; // of the screen the window opens on
};

// Shows the windows of a form with their view, modally.
template <class View, class Window>
void registerRateWindowView(QtDialogs& dialogs, PictureStore& pictures, const QString& formName) {
    dialogs.registerView(formName, [&pictures](ModalWindow& modal, QWidget* parent) {
        auto* window = dynamic_cast<Window*>(&modal);
        if (!window) return;
        View view(*window, pictures, parent);
        view.exec();
    });
}

} // namespace tavorin
