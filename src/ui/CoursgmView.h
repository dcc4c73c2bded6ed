#pragma once

#include "ratesheet/Coursgm.h"
#include "ui/PictureStore.h"
#include "ui/QtReportOutput.h"

#include <QDialog>

#include <map>

class QComboBox;
class QLabel;
class QTableWidget;

namespace tavorin {

class QtDialogs;

// The dirham rate management window on screen: one widget per control of the window's design, named
// after it (`tac`, `Combo1`, `Command7`...), bound to the window's presenter. Typed keys go through
// the presenter's key filter; each event of the window calls its operation and the widgets then show
// what the presenter holds.
class CoursgmView final : public QDialog {
public:
    CoursgmView(Coursgm& window, PictureStore& pictures, QWidget* parent = nullptr);
    ~CoursgmView() override;

    // Whether a picture file can be shown: it decodes as an image.
    static bool canShowPicture(const QString& localPath);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QWidget* create(const CoursgmControl& control, QWidget* parent);
    QWidget* createGrid(const CoursgmControl& control, QWidget* parent);
    bool filterKey(QObject* watched, QKeyEvent* event);
    void buttonClicked(const QString& name);
    void showWindow();
    void showCombo();
    void showGrid();
    void showPicture();

    Coursgm& window_;
    PictureStore& pictures_;
    QtReportOutput reports_; // where "&Imprimer" prints and previews
    std::map<QString, QWidget*> widgets_;
    QComboBox* combo_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QLabel* picture_ = nullptr;
    bool showing_ = false; // the widgets are being set from the window: no edits to report
};

// Shows the windows named "coursgm" with this view.
void registerCoursgmView(QtDialogs& dialogs, PictureStore& pictures);

} // namespace tavorin
