#pragma once
// The subscriber binding window: instructions while a subscriber is being bound.

#include <QWidget>

namespace channels {

class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);
};

} // namespace channels
