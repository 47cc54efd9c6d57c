#pragma once
// What a reconnection watch shows of its offer: a caption that a click takes, with a tool tip
// that says what the click does. The main window's status bar shows it as a button
// (OfferButton); the watch never reaches the widget.

#include <QAbstractButton>
#include <QString>

namespace app {

class OfferView {
public:
    virtual ~OfferView() = default;
    virtual void ShowOffer(const QString& caption, const QString& toolTip) = 0;
    virtual void HideOffer() = 0;
};

// The offer as a button of the status bar.
class OfferButton : public OfferView {
public:
    explicit OfferButton(QAbstractButton& button) : button_(button) {}

    void ShowOffer(const QString& caption, const QString& toolTip) override {
        button_.setText(caption);
        button_.setToolTip(toolTip);
        button_.show();
    }
    void HideOffer() override { button_.hide(); }

private:
    QAbstractButton& button_;
};

} // namespace app
