#pragma once

#include "ratesheet/Coursgtnd.h"
#include "ui/PictureStore.h"
#include "ui/QtReportOutput.h"

#include <QDialog>

#include <map>

class QComboBox;
class QKeyEvent;
class QLabel;
class QTableWidget;

namespace tavorin {

class QtDialogs;

// The dinar rate management window on screen: one widget per control of the window's design, named
// after it (`tvbank`, `Text1`, `Command12`...), bound to the window's presenter. Typed keys go through
// the presenter's key filter; each event of the window calls its operation and the widgets then show
// what the presenter holds.
class CoursgtndView final : public QDialog {
public:
    CoursgtndView(Coursgtnd& window, PictureStore& pictures, QWidget* parent = nullptr);
    ~CoursgtndView() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QWidget* create(const CoursgmControl& control, QWidget* parent);
    QWidget* createGrid(QWidget* parent);
    bool filterKey(QObject* watched, QKeyEvent* event);
    void buttonClicked(const QString& name);
    void showWindow();
    void showCombo();
    void showGrid();
    void showPicture();

    Coursgtnd& window_;
    PictureStore& pictures_;
    QtReportOutput reports_; // where "&Imprimer" previews
    std::map<QString, QWidget*> widgets_;
    QComboBox* combo_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QLabel* picture_ = nullptr;
    bool showing_ = false; // the widgets are being set from the window: no edits to report
};

// Shows the windows named "coursgtnd" with this view.
void registerCoursgtndView(QtDialogs& dialogs, PictureStore& pictures);

} // namespace tavorin
