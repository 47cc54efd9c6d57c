// Captions placed by hand follow their text and font; captions a layout places are left to it.

#include "ui/FormControls.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <gtest/gtest.h>

#include <functional>

namespace {

// One way in which a label's needed size grows after it was made. Each change must make the label
// wider, since the test compares its width before and after.
struct Change {
    const char* name;
    std::function<void(QWidget& window, QLabel& label)> change;
};

// The window font case never touches the label itself: the label inherits the font from its
// parent, so it has to notice a change that reaches it from outside.
const Change kChanges[] = {
    {"text set while shown",
     [](QWidget&, QLabel& label) { label.setText("Абонент №0004321, версія ПЗ - 004"); }},
    {"text set while hidden, then shown",
     [](QWidget& window, QLabel& label) {
         // The text changes while nothing is visible, so the new size must still be right once the
         // window is shown again.
         window.hide();
         label.setText("Абонент №0004321, версія ПЗ - 004");
         window.show();
     }},
    {"window font settles larger",
     [](QWidget& window, QLabel&) { window.setFont(QFont("Tahoma", 14)); }},
    {"label font made bold",
     [](QWidget&, QLabel& label) {
         QFont font = label.font();
         font.setBold(true);
         font.setPointSize(16);
         label.setFont(font);
     }},
};

TEST(TextFit, ALabelPlacedByHandFollowsItsTextAndFont) {
    for (const Change& change : kChanges) {
        SCOPED_TRACE(change.name);
        QWidget window;
        // Set before the label is made, so that the first fit is measured with the small font.
        window.setFont(QFont("Tahoma", 8));
        window.resize(600, 200);
        QLabel* label = ui::MakeLabel(&window, "Label8", "Абонент №");
        label->move(40, 5);
        EXPECT_EQ(label->size(), label->sizeHint()) << "fitted when made";
        window.show();
        const QSize before = label->size();

        change.change(window, *label);
        // Qt posts layout requests instead of handling them at once. Sending them here lets a
        // refit that waits for them finish before the size is checked.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(label->size(), label->sizeHint());
        EXPECT_GT(label->width(), before.width());
        EXPECT_EQ(label->pos(), QPoint(40, 5)) << "it grows to the right and down";
    }
}

TEST(TextFit, ACheckBoxAndARadioButtonFollowTheirTextsToo) {
    QWidget window;
    QCheckBox* box = ui::MakeCheckBox(&window, "CheckBox1", "M");
    QRadioButton* radio = ui::MakeRadio(&window, "RB_ANT1", "1");
    window.show();
    box->setText("Змінювати автоматично");
    radio->setText("Керування антенами");
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(box->size(), box->sizeHint());
    EXPECT_EQ(radio->size(), radio->sizeHint());
}

TEST(TextFit, ALayoutKeepsPlacingItsLabels) {
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    QLabel* label = ui::MakeLabel(&window, "Label7", "Частоти");
    // The only item in the row, with a stretch of 1, so it gets nearly all of the 400 pixels. A
    // label that shrank to its text here would fail the last check.
    row->addWidget(label, 1);
    window.resize(400, 40);
    window.show();
    label->setText("Службові канали");
    QCoreApplication::sendPostedEvents();
    EXPECT_GT(label->width(), label->sizeHint().width() + 100) << "stretched by its layout";
}

} // namespace
