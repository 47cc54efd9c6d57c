/*
 * Builds the windows' controls: each factory creates a child of the given widget, sets its object
 * name and applies the settings that kind of control needs. A non-null parent owns the result
 * through Qt's object tree, so callers do not delete it. Two helpers stand beside them: one
 * recolours an edit's text, the other lists numbers as strings.
 */
#include "ui/FormControls.h"

#include "ui/TextFit.h"

#include <QApplication>

namespace ui {

namespace {

// Only what the style asks for: the rest (family, size) follows the window's font, also when
// that changes after the control was made.
QFont AskedFont(TextStyle style) {
    // A default QFont marks no attribute as set; each setter marks its own, and the widget
    // inherits the unmarked ones.
    QFont font;
    if (style.bold)
        font.setBold(true);
    if (style.italic)
        font.setItalic(true);
    if (style.points > 0)
        font.setPointSize(style.points);
    return font;
}

} // namespace

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, TextStyle style) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(AskedFont(style));
    KeepFittedToText(*label);
    return label;
}

QCheckBox* MakeCheckBox(QWidget* parent, const QString& name, const QString& caption, bool bold) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setFont(AskedFont({bold}));
    KeepFittedToText(*box);
    return box;
}

QRadioButton* MakeRadio(QWidget* parent, const QString& name, const QString& caption) {
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(name);
    KeepFittedToText(*button);
    return button;
}

QLineEdit* MakeReadOnlyEdit(QWidget* parent, const QString& name, const QString& text) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    return edit;
}

QComboBox* MakeDropDown(QWidget* parent, const QString& name, const QStringList& items,
                        int visibleItems) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(false);
    combo->addItems(items);
    combo->setMaxVisibleItems(visibleItems);
    return combo;
}

SpeedButton* MakeSpeedButton(QWidget* parent, const QString& name, const QString& caption,
                             const QString& hint) {
    auto* button = new SpeedButton(caption, parent);
    button->setObjectName(name);
    if (!hint.isEmpty())
        button->setToolTip(hint);
    return button;
}

PictureButton* MakePictureButton(QWidget* parent, const LedPictures& pictures, const QString& name,
                                 bool latching, LedPicture designed, const QString& hint) {
    auto* button = new PictureButton(pictures, latching, designed, parent);
    button->setObjectName(name);
    button->setFixedSize(30, 30);
    if (!hint.isEmpty())
        button->setToolTip(hint);
    return button;
}

QSlider* MakeTrackBar(QWidget* parent, const QString& name, int position) {
    auto* slider = new QSlider(Qt::Vertical, parent);
    slider->setObjectName(name);
    slider->setRange(0, 7);
    // One notch per page key; Qt's default step of 10 would jump the whole range.
    slider->setPageStep(1);
    slider->setInvertedAppearance(true); // position 0 at the top
    // Matches the flipped scale: the Up key lowers the value, so the handle still moves up.
    slider->setInvertedControls(true);
    slider->setTickPosition(QSlider::TicksBothSides);
    slider->setTickInterval(1);
    // QSlider clamps to the range: 9 becomes 7.
    slider->setValue(position);
    return slider;
}

LabeledEdit* MakeLabeledEdit(QWidget* parent, const QString& name, const QString& caption,
                             const QString& text) {
    auto* edit = new LabeledEdit(name, caption, text, parent);
    // The edit inside already has the plain name; the suffix keeps a lookup by name from finding
    // the frame.
    edit->setObjectName(name + QStringLiteral("Frame"));
    return edit;
}

void SetTextColour(QLineEdit& edit, const QColor& colour) {
    QPalette palette = edit.palette();
    // Black is taken from the application palette, not the edit's own, which may still hold an
    // earlier colour such as red.
    palette.setColor(QPalette::Text, colour == QColor(Qt::black)
                                         ? QApplication::palette(&edit).color(QPalette::Text)
                                         : colour);
    edit.setPalette(palette);
}

QStringList NumberItems(int from, int to, int step) {
    QStringList items;
    // A zero step would never reach the end of the loop.
    if (step == 0)
        return items;
    // The sign of step picks the end test: 7 to 1 by -2 gives 7, 5, 3, 1, and 1 to 6 by 2 gives 1,
    // 3, 5. A step pointing away from the end gives an empty list.
    for (int value = from; step > 0 ? value <= to : value >= to; value += step)
        items << QString::number(value);
    return items;
}

} // namespace ui
