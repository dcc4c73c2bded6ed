#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace tavorin {

class Form2;

// The display settings dialog bound to its presenter; widgets carry the controls' names.
class Form2View final : public QDialog {
public:
    Form2View(Form2& presenter, bool fullBuild, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPresenter();
    void takeTexts();
    void paintSwatch(int index);

    Form2& presenter_;
    QLineEdit *t1_, *t2_, *t3_, *t4_, *t5_;
    QPlainTextEdit* t44_;
    std::array<QLabel*, 9> swatches_{};
};

} // namespace tavorin
