#include "ui/TextFit.h"

#include <QEvent>
#include <QLayout>

namespace ui {

namespace {

bool Manages(const QLayout& layout, const QWidget& widget) {
    for (int i = 0; i < layout.count(); ++i) {
        QLayoutItem* item = layout.itemAt(i);
        if (item->widget() == &widget || (item->layout() && Manages(*item->layout(), widget)))
            return true;
    }
    return false;
}

// Watches the control and its parent. A changed text reaches no event of the control itself:
// Qt posts a layout request to the parent instead (while the parent is visible). A text
// changed while the window is hidden is caught when the control is shown.
class TextFitter : public QObject {
public:
    explicit TextFitter(QWidget& control) : QObject(&control), control_(control) {
        control.installEventFilter(this);
        WatchParent();
        Fit();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::LayoutRequest:
            if (watched == parent_)
                Fit();
            break;
        case QEvent::Show:
        case QEvent::FontChange:
        case QEvent::StyleChange:
            if (watched == &control_)
                Fit();
            break;
        case QEvent::ParentChange:
            if (watched == &control_) {
                WatchParent();
                Fit();
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    void WatchParent() {
        if (parent_)
            parent_->removeEventFilter(this);
        parent_ = control_.parentWidget();
        if (parent_)
            parent_->installEventFilter(this);
    }

    void Fit() {
        if (control_.isWindow() || fitting_)
            return;
        const QLayout* layout = parent_ ? parent_->layout() : nullptr;
        if (layout && Manages(*layout, control_))
            return;
        fitting_ = true;
        control_.adjustSize();
        fitting_ = false;
    }

    QWidget& control_;
    QWidget* parent_ = nullptr;
    bool fitting_ = false;
};

} // namespace

void KeepFittedToText(QWidget& control) {
    new TextFitter(control);
}

} // namespace ui
