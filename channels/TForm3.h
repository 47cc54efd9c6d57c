#pragma once
// The subscriber binding window: a small tool window that stays on top, with an indicator and
// the operator's instructions while a subscriber is being bound. Created once and hidden when
// closed; what its events do lives in SubscriberBinding.

#include "ui/LedPictures.h"
#include "ui/PictureButton.h"

#include <QFrame>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

namespace channels {

class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(const ui::LedPictures& pictures, QWidget* parent = nullptr);

    QFrame* Panel1;
    ui::PictureButton* SBStatusSave;
    QTextEdit* RichEdit1;
    QTimer* Timer1; // 1000 ms, off until the window is shown

    // Replaces the instructions with these lines.
    void ShowLines(const QStringList& lines);

signals:
    // FormShow: the window became visible (not when shown while already visible).
    void Shown();
    // FormClose: the operator closed the window; it is hidden afterwards.
    void Closing();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};

} // namespace channels
